#pragma once
// Reading JSON text that came from a page. The page is untrusted: a deeply
// nested or huge message must be refused before it is turned into a tree,
// since copying, comparing or printing a tree recurses once per level.

#include "core/outcome.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

// Far deeper than any record the editor sends.
constexpr int kMaxPageJsonDepth = 64;
// Room for a sheet with many large images, or a long PDF as Base64.
constexpr std::size_t kMaxPageJsonBytes = std::size_t{256} << 20;

// The value, or the reason it was refused ("nested deeper than 64 levels").
std::variant<Json, std::string> parse_page_json(std::string_view text);

}  // namespace tessaryn
