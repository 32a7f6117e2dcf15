/*
 * Reads an update manifest. It bounds the size, parses without exceptions and compares the
 * manifest version with the running one. Only when the manifest version is newer does it look up
 * this platform's entry and require an https URL and a signature. The variant holds text for a
 * refusal, an empty optional when nothing newer is offered, or an OfferedUpdate. describe_update
 * turns an OfferedUpdate into a JSON object together with the given rid and the running version.
 */
#include "core/update_manifest.hpp"

#include "core/semantic_version.hpp"

namespace tessaryn {

namespace {

constexpr size_t kMaxManifestBytes = 1 << 20;

// Points into object only at a field that is a string; a missing field and a field of another type
// both give nullptr.
const Json* text_field(const Json& object, std::string_view name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? &*found : nullptr;
}

// An absent or non-string field becomes JSON null, so a missing date or notes leaves that field
// null instead of refusing the manifest.
Json optional_text(const Json& object, std::string_view name) {
  const Json* found = text_field(object, name);
  return found ? *found : Json(nullptr);
}

}  // namespace

// Chosen at compile time from the target architecture; a build for any other architecture fails to
// compile.
std::string_view update_platform() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
#error "no update platform key for this architecture"
#endif
}

std::variant<std::optional<OfferedUpdate>, std::string> read_update_manifest(std::string_view text,
                                                                             std::string_view platform,
                                                                             std::string_view running_version) {
  if (text.size() > kMaxManifestBytes) return std::string("the update manifest is too large");
  // With false as the third argument, parse returns a discarded value on bad input instead of
  // throwing.
  Json manifest = Json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) return std::string("the update manifest is not JSON");
  const Json* version_text = text_field(manifest, "version");
  const auto version = version_text ? parse_semantic_version(version_text->get_ref<const std::string&>()) : std::nullopt;
  if (!version) return std::string("the update manifest has no valid version");
  const auto running = parse_semantic_version(running_version);
  if (!running) return "the running version " + std::string(running_version) + " is not a semantic version";
  // An equal or older version offers nothing. This is checked before platforms, so such a manifest
  // needs no entry for this platform.
  if (compare_versions(*version, *running) <= 0) return std::optional<OfferedUpdate>();

  const auto platforms = manifest.find("platforms");
  if (platforms == manifest.end() || !platforms->is_object()) return std::string("the update manifest lists no platforms");
  const auto entry = platforms->find(platform);
  if (entry == platforms->end() || !entry->is_object()) {
    return "the update manifest offers nothing for " + std::string(platform);
  }
  const Json* url = text_field(*entry, "url");
  const Json* signature = text_field(*entry, "signature");
  if (!url || !url->get_ref<const std::string&>().starts_with("https://")) {
    return "the update manifest names no HTTPS address for " + std::string(platform);
  }
  if (!signature) return "the update manifest has no signature for " + std::string(platform);
  // Designated initializers run in order, so version, url and signature are copied out of manifest
  // before raw moves it.
  return std::optional<OfferedUpdate>(OfferedUpdate{
      .version = version_text->get<std::string>(),
      .date = optional_text(manifest, "pub_date"),
      .notes = optional_text(manifest, "notes"),
      .url = url->get<std::string>(),
      .signature = signature->get<std::string>(),
      .raw = std::move(manifest),
  });
}

Json describe_update(const OfferedUpdate& update, std::string_view rid, std::string_view running_version) {
  return Json{{"rid", rid},
              {"currentVersion", running_version},
              {"version", update.version},
              {"date", update.date},
              {"body", update.notes},
              {"rawJson", update.raw}};
}

}  // namespace tessaryn
