/*
 * Holds texts in a map under fresh random tickets; take moves the text out and erases the entry,
 * so each ticket works only once.
 */
#include "core/held_documents.hpp"

#include "core/random_token.hpp"

namespace tessaryn {

std::string HeldDocuments::hold(SealedFile text) {
  std::string ticket = random_token();
  held_.insert_or_assign(ticket, std::move(text));
  return ticket;
}

std::optional<SealedFile> HeldDocuments::take(std::string_view ticket) {
  const auto found = held_.find(ticket);
  if (found == held_.end()) return std::nullopt;
  SealedFile text = std::move(found->second);
  held_.erase(found);
  return text;
}

}  // namespace tessaryn
