/*
 * Tests RequestBudget, which bounds a window's unanswered requests by count and by total bytes.
 * admit(size) either reserves the request or returns a refusal text, and release(size) gives a
 * reservation back.
 */
#include "core/request_budget.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(RequestBudget, RefusesPastTheRequestsInFlightUntilOneIsAnswered) {
  RequestBudget budget(3, 1000);
  // Three 10-byte requests fill the count of 3; the fourth is refused until one release.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(budget.admit(10), std::nullopt) << i;
  EXPECT_EQ(budget.admit(10), "Refused: 3 requests of this window are still unanswered");
  budget.release(10);
  EXPECT_EQ(budget.admit(10), std::nullopt);
  EXPECT_NE(budget.admit(10), std::nullopt);
}

TEST(RequestBudget, RefusesARequestWhoseBytesWouldPassTheBound) {
  constexpr std::size_t mb = std::size_t{1} << 20;
  RequestBudget budget(10, 4 * mb);
  // 3 MB plus MB + 1 would exceed 4 MB, but exactly MB brings the total to the bound and passes.
  // After that even one byte is refused, and releasing 3 MB makes room again.
  ASSERT_EQ(budget.admit(3 * mb), std::nullopt);
  EXPECT_EQ(budget.admit(mb + 1), "Refused: this window's unanswered requests would hold more than 4 MB");
  EXPECT_EQ(budget.admit(mb), std::nullopt);  // exactly up to the bound
  EXPECT_NE(budget.admit(1), std::nullopt);
  budget.release(3 * mb);
  EXPECT_EQ(budget.admit(3 * mb), std::nullopt);
}

TEST(RequestBudget, ARefusalTakesNothing) {
  RequestBudget budget(1, 100);
  // A refused 101 bytes reserves neither a slot nor bytes, so a 100-byte request still fits the
  // single slot.
  ASSERT_NE(budget.admit(101), std::nullopt);
  EXPECT_EQ(budget.admit(100), std::nullopt);
}

}  // namespace
}  // namespace tessaryn
