#pragma once
// Where the cloud account lives: the project address and public key the
// build names, unless the user's configuration file names another project.
// The editor document receives them with a Content-Security-Policy that lets
// the page connect to that address alone.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaryn {

struct CloudSettings {
  std::string url;       // the project's origin, "" when no cloud is configured
  std::string anon_key;  // its public key, "" when no cloud is configured
};

inline constexpr std::string_view kCloudSettingsElementId = "tessaryn-cloud";

// The origin ("https://host[:port]") of a project address, or "" when the
// address is not a plain http(s) origin.
std::string cloud_origin(std::string_view url);

// The built-in settings, replaced by the file's "supabaseUrl" and
// "supabaseAnonKey" when it names both. Settings that do not check out count
// as no cloud; what was wrong goes to `problem`.
CloudSettings resolve_cloud_settings(const CloudSettings& built_in, const std::filesystem::path& config_file,
                                     std::string& problem);

// The served editor document: the settings as the JSON text of a hidden
// element, and their origin added to the policy's connect-src.
std::string with_cloud_settings(std::string_view html, const CloudSettings& settings);

}  // namespace tessaryn
