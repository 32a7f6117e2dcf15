#include "core/held_documents.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(HeldDocuments, EachDocumentIsTakenOnceWithItsOwnUnguessableTicket) {
  HeldDocuments held;
  const std::string first = held.hold("{\"name\":\"first\"}");
  const std::string second = held.hold("{\"name\":\"second\"}");
  EXPECT_EQ(first.size(), 32u);
  EXPECT_NE(first, second);

  EXPECT_EQ(held.take(second), "{\"name\":\"second\"}");
  EXPECT_EQ(held.take(second), std::nullopt) << "taken a second time";
  EXPECT_EQ(held.take("0"), std::nullopt);
  EXPECT_EQ(held.take(first), "{\"name\":\"first\"}");
}

}  // namespace
}  // namespace tessaryn
