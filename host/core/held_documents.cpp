#include "core/held_documents.hpp"

#include <array>
#include <cstdio>
#include <random>

namespace tessaryn {

namespace {

// 128 bits: no page, nor a frame inside one, can guess an address.
std::string random_token() {
  std::random_device source;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    std::array<char, 9> hex{};
    std::snprintf(hex.data(), hex.size(), "%08x", static_cast<unsigned>(source()));
    token += hex.data();
  }
  return token;
}

}  // namespace

std::string HeldDocuments::hold(std::string text) {
  std::string path = std::string(kHeldDocumentPath) + random_token();
  held_.insert_or_assign(path, std::move(text));
  return path;
}

std::optional<std::string> HeldDocuments::take(std::string_view path) {
  const auto found = held_.find(path);
  if (found == held_.end()) return std::nullopt;
  std::string text = std::move(found->second);
  held_.erase(found);
  return text;
}

}  // namespace tessaryn
