#pragma once
// At most `limit` events in any stretch of `period`: what a page may start
// outside itself (a browser, a mail program) stays a handful, however fast
// it asks. The caller passes the time, so the rule runs without a clock.

#include <chrono>
#include <cstddef>
#include <deque>

namespace tessaryn {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimit(std::size_t limit, Clock::duration period) : limit_(limit), period_(period) {}

  // Counts an event at `now` and returns true, or returns false without
  // counting it when `limit` events already fall within the last `period`.
  bool take(Clock::time_point now);

 private:
  std::size_t limit_;
  Clock::duration period_;
  std::deque<Clock::time_point> taken_;
};

}  // namespace tessaryn
