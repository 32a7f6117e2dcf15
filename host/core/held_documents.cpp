#include "core/held_documents.hpp"

#include "core/random_token.hpp"

namespace tessaryn {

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
