#include "core/json_text.hpp"
#include "core/outcome.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaryn {
namespace {

TEST(JsonStringWriting, WritesAsciiThatParsesBackToTheText) {
  const struct {
    std::string text;
    std::string parsed;  // as UTF-8
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
      {std::string("controls \n\r\t\b\x01\x1f\x7f and NUL ") + '\0',
       std::string("controls \n\r\t\b\x01\x1f\x7f and NUL ") + '\0'},
      {"Joaqu\u00edn \u20ac \u2028 \U0001F600", "Joaqu\u00edn \u20ac \u2028 \U0001F600"},
      {"cut \xe2\x82 here \xff\xfe end", "cut \xEF\xBF\xBD\xEF\xBF\xBD here \xEF\xBF\xBD\xEF\xBF\xBD end"},
      {"\xed\xa0\x80 lone surrogate", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD lone surrogate"},
  };
  for (const auto& c : cases) {
    std::string out = "[";
    append_json_string(out, c.text);
    EXPECT_EQ(out.size(), 1 + json_string_length(c.text)) << out;
    out += "]";
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) { return ch > 0 && ch < 0x80; })) << out;
    EXPECT_EQ(Json::parse(out).at(0).get<std::string>(), c.parsed) << out;
  }
}

}  // namespace
}  // namespace tessaryn
