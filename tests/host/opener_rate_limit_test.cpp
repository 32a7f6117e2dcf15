/*
 * Tests RateLimit::take as a sliding window. A take at a given time succeeds only while fewer than
 * the limit of successful takes lie within the period before it. Each slot frees exactly one
 * period after the take that used it. Refused takes use no slot.
 */
#include "core/rate_limit.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

using std::chrono::seconds;

TEST(OpenerRateLimit, AllowsTheLimitWithinAnyPeriodAndFreesEachSlotAPeriodLater) {
  const RateLimit::Clock::time_point start{};
  RateLimit limit(3, seconds(60));
  struct Step {
    int at_seconds;
    bool allowed;
  };
  // Trace with a limit of 3: takes at 0, 0 and 10 fill it, and 10 and 59 are refused. At 60 both
  // slots from second 0 free up and are retaken. The slot from second 10 frees only at 70. By 200
  // all three are free again.
  const Step steps[] = {
      {0, true},  {0, true},   {10, true},  {10, false}, {59, false},  // a burst past the limit
      {60, true}, {60, true},  {60, false}, {69, false}, {70, true},  // each slot frees 60 s after it was taken
      {71, false}, {200, true}, {200, true}, {200, true}, {200, false},
  };
  for (const auto& [at, allowed] : steps) {
    EXPECT_EQ(limit.take(start + seconds(at)), allowed) << "at " << at << " s";
  }
}

TEST(OpenerRateLimit, RefusedAttemptsDoNotCount) {
  const RateLimit::Clock::time_point start{};
  RateLimit limit(1, seconds(60));
  ASSERT_TRUE(limit.take(start));
  // If refusals counted, a refusal at second 59 would hold a slot past 60.
  for (int at = 1; at < 60; ++at) ASSERT_FALSE(limit.take(start + seconds(at)));
  EXPECT_TRUE(limit.take(start + seconds(60)));
}

}  // namespace
}  // namespace tessaryn
