#pragma once
// Documents the host read for one page, each held until the page fetches it
// once from the app's scheme at an address made of a random token. Megabytes
// of text then reach the page as the bytes of a response: not escaped into a
// reply, not made into a string in the host's script context, not copied.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

inline constexpr std::string_view kHeldDocumentPath = "/document/";

class HeldDocuments {
 public:
  // Returns the address (a path under the app's origin) to fetch `text` from.
  std::string hold(std::string text);
  // The text held at `path`, once.
  std::optional<std::string> take(std::string_view path);

 private:
  std::map<std::string, std::string, std::less<>> held_;  // by path
};

}  // namespace tessaryn
