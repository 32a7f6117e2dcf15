/*
 * Tests parse_page_json, which returns a Json value or a refusal text. It refuses nesting deeper
 * than kMaxPageJsonDepth, text longer than kMaxPageJsonBytes, and anything that is not JSON.
 */
#include "core/page_json.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// Each bracket pair is one level, e.g. 2 gives "[[]]".
std::string nested_arrays(int levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// Each level is an object with key "a", e.g. 2 gives {"a":{"a":1}}.
std::string nested_objects(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"a\":";
  return text + "1" + std::string(levels, '}');
}

TEST(PageJsonCaps, NestingUpToTheCapIsReadAndDeeperIsRefused) {
  struct Case {
    std::string text;
    bool read;
  };
  // Arrays and objects count toward the same depth: the mixed case is an array, an object, then
  // kMaxPageJsonDepth - 1 arrays, one level past the cap. The 100,000-level case must still give
  // the depth refusal.
  const Case cases[] = {
      {nested_arrays(kMaxPageJsonDepth), true},
      {nested_objects(kMaxPageJsonDepth), true},
      {nested_arrays(kMaxPageJsonDepth + 1), false},
      {nested_objects(kMaxPageJsonDepth + 1), false},
      {"[1,{\"a\":" + nested_arrays(kMaxPageJsonDepth - 1) + "}]", false},
      {nested_arrays(100'000), false},
  };
  for (const auto& [text, read] : cases) {
    const auto parsed = parse_page_json(text);
    const std::string head = text.substr(0, 80);
    if (read) {
      ASSERT_TRUE(std::holds_alternative<Json>(parsed)) << head;
      // These inputs have no whitespace, so a compact dump must reproduce them exactly.
      EXPECT_EQ(std::get<Json>(parsed).dump(), text) << head;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << head;
      EXPECT_EQ(std::get<std::string>(parsed), "nested deeper than 64 levels") << head;
    }
  }
}

TEST(PageJsonCaps, TextUpToTheSizeCapIsReadAndLongerIsRefused) {
  // The spaces plus "[]" come to exactly kMaxPageJsonBytes. One more leading space exceeds it, so
  // whitespace counts toward the size.
  std::string text(kMaxPageJsonBytes - 2, ' ');
  text += "[]";
  EXPECT_EQ(std::get<Json>(parse_page_json(text)), Json::array());
  text.insert(0, " ");
  EXPECT_EQ(std::get<std::string>(parse_page_json(text)), "larger than 256 MB");
}

TEST(PageJsonCaps, TextThatIsNotJsonIsRefused) {
  for (const std::string text : {"", "not json", "{\"a\":", "[1,]"}) {
    EXPECT_EQ(std::get<std::string>(parse_page_json(text)), "not valid JSON") << text;
  }
}

}  // namespace
}  // namespace tessaryn
