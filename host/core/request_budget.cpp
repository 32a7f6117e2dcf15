/*
 * Counts admitted requests and their bytes against both bounds; release must be given the same
 * byte count that admit took.
 */
#include "core/request_budget.hpp"

namespace tessaryn {

std::optional<std::string> RequestBudget::admit(std::size_t bytes) {
  if (requests_ >= max_requests_) {
    return "Refused: " + std::to_string(max_requests_) + " requests of this window are still unanswered";
  }
  // Comparing with the room left keeps the sum from wrapping; max_bytes_ >> 20 states the bound in
  // MB, 512 by default.
  if (bytes > max_bytes_ - bytes_) {
    return "Refused: this window's unanswered requests would hold more than " + std::to_string(max_bytes_ >> 20) +
           " MB";
  }
  requests_ += 1;
  bytes_ += bytes;
  return std::nullopt;
}

void RequestBudget::release(std::size_t bytes) {
  requests_ -= 1;
  bytes_ -= bytes;
}

}  // namespace tessaryn
