#include "core/held_documents.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(HeldDocuments, EachDocumentIsFetchedOnceFromItsOwnUnguessableAddress) {
  HeldDocuments held;
  const std::string first = held.hold("{\"name\":\"first\"}");
  const std::string second = held.hold("{\"name\":\"second\"}");
  EXPECT_TRUE(first.starts_with(kHeldDocumentPath));
  EXPECT_EQ(first.size(), kHeldDocumentPath.size() + 32);
  EXPECT_NE(first, second);

  EXPECT_EQ(held.take(second), "{\"name\":\"second\"}");
  EXPECT_EQ(held.take(second), std::nullopt) << "a second fetch";
  EXPECT_EQ(held.take(std::string(kHeldDocumentPath) + "0"), std::nullopt);
  EXPECT_EQ(held.take(first), "{\"name\":\"first\"}");
}

}  // namespace
}  // namespace tessaryn
