// Which release is newer, as semantic versioning orders them.

#include "core/semantic_version.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// Returns compare_versions' sign for two texts. A text that does not parse fails the test and
// gives 0.
int order(const char* a, const char* b) {
  const auto left = parse_semantic_version(a);
  const auto right = parse_semantic_version(b);
  EXPECT_TRUE(left && right) << a << " / " << b;
  return left && right ? compare_versions(*left, *right) : 0;
}

TEST(SemanticVersion, OrdersReleasesAndPreReleases) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  // Numbers compare as numbers. A pre-release is lower than its release but above any earlier
  // release. A numeric identifier is lower than a textual one. A shorter identifier list is lower
  // when it is a prefix of the longer one.
  for (const Case& c : std::initializer_list<Case>{
           {"0.4.2", "0.4.3"},
           {"0.4.2", "0.5.0"},
           {"0.9.9", "1.0.0"},
           {"0.4.9", "0.4.10"},  // numbers, not text
           {"0.5.0-beta.1", "0.5.0"},
           {"0.5.0-alpha", "0.5.0-alpha.1"},
           {"0.5.0-alpha.1", "0.5.0-alpha.beta"},
           {"0.5.0-beta.2", "0.5.0-beta.11"},
           {"0.5.0-rc.1", "0.5.0"},
           {"0.4.2", "0.5.0-rc.1"},
       }) {
    EXPECT_LT(order(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(order(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
  EXPECT_EQ(order("0.4.2", "0.4.2"), 0);
  // Build metadata after "+" is ignored.
  EXPECT_EQ(order("0.4.2+build.7", "0.4.2"), 0);
}

TEST(SemanticVersion, RefusesWhatIsNotAVersion) {
  // Refused: fewer or more than three numbers, a leading "v" or zero, non-numeric or negative
  // parts, and empty pre-release identifiers.
  for (const char* text : {"", "0.4", "0.4.2.1", "v0.4.2", "01.4.2", "0.4.x", "0.4.2-", "0.4.2-beta..1", "0.4.-2"}) {
    EXPECT_EQ(parse_semantic_version(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace tessaryn
