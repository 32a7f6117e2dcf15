#pragma once
// Turns the file: URLs the desktop hands over on "open with" into local paths.

#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

// The local path a URL names, or nullopt when it names none: another scheme,
// a host other than localhost, no absolute path, a bad or NUL escape. Bytes
// that are not UTF-8 become U+FFFD.
std::optional<std::string> file_url_to_path(std::string_view url);

}  // namespace tessaryn
