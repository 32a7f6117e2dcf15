/*
 * Chooses the cloud settings: a user config file that names both fields overrides the built-in
 * pair. Either source then passes through checked, which reduces the address to an origin and vets
 * the key, leaving both empty on any problem. with_cloud_settings embeds the pair as a hidden JSON
 * element and appends the origin to the page policy's connect-src.
 */
#include "core/cloud_settings.hpp"

#include "core/editor_document.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <stdexcept>

namespace tessaryn {

namespace {

constexpr std::string_view kConnectSrc = "connect-src ";
constexpr size_t kMaxConfigBytes = 64 * 1024;

bool plain_key(std::string_view key) {
  // Letters, digits, underscore, dot and dash, from 1 to 2048 of them; an empty key fails.
  static const std::regex pattern("[A-Za-z0-9_.-]{1,2048}");
  return std::regex_match(key.begin(), key.end(), pattern);
}

CloudSettings checked(const CloudSettings& settings, std::string& problem) {
  // Both empty means no cloud, which sets no problem. If only one is empty, the other goes on to
  // the checks and fails.
  if (settings.url.empty() && settings.anon_key.empty()) return {};
  const std::string origin = cloud_origin(settings.url);
  if (origin.empty()) {
    problem = "the cloud address is not an http(s) origin";
    return {};
  }
  if (!plain_key(settings.anon_key)) {
    problem = "the cloud key is missing or has characters a key does not have";
    return {};
  }
  return {origin, settings.anon_key};
}

std::string read_small_file(const std::filesystem::path& file, bool& found) {
  std::ifstream in(file, std::ios::binary);
  found = in.good();
  // Reads one byte past the cap, so the caller can tell a file of exactly 64 KB from a larger one
  // by the size it gets back.
  std::string text(kMaxConfigBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

std::string cloud_origin(std::string_view url) {
  static const std::regex pattern(R"((https?)://([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*|\[[0-9A-Fa-f:]+\])(:[0-9]{1,5})?/?)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_match(url.begin(), url.end(), match, pattern)) return "";
  std::string origin(url);
  if (origin.ends_with('/')) origin.pop_back();
  return origin;
}

CloudSettings resolve_cloud_settings(const CloudSettings& built_in, const std::filesystem::path& config_file,
                                     std::string& problem) {
  bool found = false;
  const std::string text = read_small_file(config_file, found);
  if (!found) return checked(built_in, problem);
  if (text.size() > kMaxConfigBytes) {
    problem = config_file.string() + " is too large";
    return {};
  }
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    problem = config_file.string() + " is not a JSON object";
    return {};
  }
  const auto url = json.find("supabaseUrl");
  const auto key = json.find("supabaseAnonKey");
  // A file that names neither key leaves the built-in settings in force; naming only one of them
  // is an error.
  if (url == json.end() && key == json.end()) return checked(built_in, problem);
  if (url == json.end() || key == json.end() || !url->is_string() || !key->is_string()) {
    problem = config_file.string() + " must name both supabaseUrl and supabaseAnonKey as texts";
    return {};
  }
  return checked({url->get<std::string>(), key->get<std::string>()}, problem);
}

std::string with_cloud_settings(std::string_view html, const CloudSettings& settings) {
  const nlohmann::json json = {{"supabaseUrl", settings.url}, {"supabaseAnonKey", settings.anon_key}};
  std::string out = with_hidden_text(html, kCloudSettingsElementId, json.dump());
  if (settings.url.empty()) return out;
  // The origin joins the directive's sources, whatever the build put there.
  const auto directive = out.find(kConnectSrc);
  if (directive == std::string::npos) throw std::runtime_error("the editor page's policy has no connect-src");
  const auto end = out.find_first_of(";\"", directive);
  out.insert(end == std::string::npos ? out.size() : end, " " + cloud_origin(settings.url));
  return out;
}

}  // namespace tessaryn
