#pragma once
// How much of one window's asking the host holds at a time: requests that
// have arrived and not yet been answered, and the bytes of their text. A
// page that asks faster than the host answers is refused past the bound
// instead of growing the host without end.

#include <cstddef>
#include <optional>
#include <string>

namespace tessaryn {

// The editor waits for each capture, panel or write before the next; this
// leaves room for a few at once and for one very large document.
constexpr std::size_t kMaxRequestsInFlight = 16;
constexpr std::size_t kMaxRequestBytesInFlight = std::size_t{512} << 20;

class RequestBudget {
 public:
  RequestBudget(std::size_t max_requests = kMaxRequestsInFlight, std::size_t max_bytes = kMaxRequestBytesInFlight)
      : max_requests_(max_requests), max_bytes_(max_bytes) {}

  // Takes room for one request of `bytes` until release(bytes), or returns
  // the refusal text and takes nothing.
  std::optional<std::string> admit(std::size_t bytes);
  void release(std::size_t bytes);

 private:
  std::size_t max_requests_;
  std::size_t max_bytes_;
  std::size_t requests_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace tessaryn
