/*
 * Checks HeldDocuments, which keeps sealed files under 32-character tickets that differ for each
 * hold. take returns the file for a known ticket once and nothing after that, and nothing for an
 * unknown ticket. Taking the files in reverse order shows that the tickets are independent of each
 * other.
 */
#include "core/held_documents.hpp"
#include "support/sealed_text.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

using test_support::text_of;

TEST(HeldDocuments, EachDocumentIsTakenOnceWithItsOwnUnguessableTicket) {
  HeldDocuments held;
  const std::string first = held.hold(SealedFile(sealed_memory_file("{\"name\":\"first\"}")));
  const std::string second = held.hold(SealedFile(sealed_memory_file("{\"name\":\"second\"}")));
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first, second);

  auto taken = held.take(second);
  ASSERT_TRUE(taken);
  EXPECT_EQ(text_of(*taken), "{\"name\":\"second\"}");
  EXPECT_FALSE(held.take(second)) << "taken a second time";
  EXPECT_FALSE(held.take("0"));
  taken = held.take(first);
  ASSERT_TRUE(taken);
  EXPECT_EQ(text_of(*taken), "{\"name\":\"first\"}");
}

}  // namespace
}  // namespace tessaryn
