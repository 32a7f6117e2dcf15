/*
 * Drops event times a full period old, then admits the new event only while fewer than limit
 * remain.
 */
#include "core/rate_limit.hpp"

namespace tessaryn {

bool RateLimit::take(Clock::time_point now) {
  while (!taken_.empty() && now - taken_.front() >= period_) taken_.pop_front();
  if (taken_.size() >= limit_) return false;
  taken_.push_back(now);
  return true;
}

}  // namespace tessaryn
