// Reading the release manifest: the entry for this platform when its
// version is newer than the running one, else none, else why not.

#include "core/update_manifest.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// The manifest has two platforms, so a read must pick the entry for the platform it is given.
constexpr const char* kManifest = R"({
  "version": "0.5.0",
  "notes": "Faster export",
  "pub_date": "2026-12-01T09:00:00Z",
  "platforms": {
    "linux-x86_64": { "url": "https://example.test/tessaryn-0.5.0.tar.gz", "signature": "sig text" },
    "linux-aarch64": { "url": "https://example.test/tessaryn-0.5.0-arm.tar.gz", "signature": "arm sig" }
  }
})";

using Read = std::variant<std::optional<OfferedUpdate>, std::string>;

// This gives the refusal text, or a placeholder when the read succeeded, for failure messages.
std::string refusal(const Read& read) {
  return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "(no refusal)";
}

TEST(UpdateManifest, OffersThisPlatformsEntryOfANewerVersion) {
  // 0.5.0 is newer than the running 0.4.2, so the x86_64 entry is offered.
  const Read read = read_update_manifest(kManifest, "linux-x86_64", "0.4.2");
  ASSERT_TRUE(std::holds_alternative<std::optional<OfferedUpdate>>(read)) << refusal(read);
  const auto& update = std::get<std::optional<OfferedUpdate>>(read);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->url, "https://example.test/tessaryn-0.5.0.tar.gz");
  EXPECT_EQ(update->signature, "sig text");
  // describe_update maps pub_date to date and notes to body, and carries the whole manifest as
  // rawJson.
  EXPECT_EQ(describe_update(*update, "update-1", "0.4.2"),
            (Json{{"rid", "update-1"},
                  {"currentVersion", "0.4.2"},
                  {"version", "0.5.0"},
                  {"date", "2026-12-01T09:00:00Z"},
                  {"body", "Faster export"},
                  {"rawJson", Json::parse(kManifest)}}));
}

TEST(UpdateManifest, OffersNothingUnlessTheVersionIsNewer) {
  // An equal or newer running version gives an empty optional, not a refusal.
  for (const char* running : {"0.5.0", "0.5.1", "1.0.0"}) {
    const Read read = read_update_manifest(kManifest, "linux-x86_64", running);
    ASSERT_TRUE(std::holds_alternative<std::optional<OfferedUpdate>>(read)) << refusal(read);
    EXPECT_FALSE(std::get<std::optional<OfferedUpdate>>(read)) << running;
  }
}

TEST(UpdateManifest, SaysWhyAManifestIsUnusable) {
  struct Case {
    std::string text;
    const char* why;
  };
  // Each of these is the sample manifest with one field changed, so its refusal comes from that
  // field alone.
  Json plain_http = Json::parse(kManifest);
  plain_http["platforms"]["linux-x86_64"]["url"] = "http://example.test/tessaryn-0.5.0.tar.gz";
  Json unsigned_entry = Json::parse(kManifest);
  unsigned_entry["platforms"]["linux-x86_64"].erase("signature");
  // A top-level array counts as not JSON too, and each platform-specific reason names the
  // platform.
  for (const Case& c : std::initializer_list<Case>{
           {"{\"version\": \"0.5.0\", ", "the update manifest is not JSON"},
           {"[]", "the update manifest is not JSON"},
           {R"({"version": "five", "platforms": {}})", "the update manifest has no valid version"},
           {R"({"version": "0.5.0", "platforms": {"windows-x86_64": {}}})",
            "the update manifest offers nothing for linux-x86_64"},
           {R"({"version": "0.5.0"})", "the update manifest lists no platforms"},
           {plain_http.dump(), "the update manifest names no HTTPS address for linux-x86_64"},
           {unsigned_entry.dump(), "the update manifest has no signature for linux-x86_64"},
       }) {
    // Every case runs as linux-x86_64 on 0.4.2, so only the text differs.
    EXPECT_EQ(refusal(read_update_manifest(c.text, "linux-x86_64", "0.4.2")), c.why) << c.text;
  }
}

}  // namespace
}  // namespace tessaryn
