/*
 * Checks the JSON text writers. append_json_string writes a quoted, escaped string using only
 * bytes 1 to 127, and json_string_length predicts its length. Invalid UTF-8 comes back as one
 * U+FFFD per bad byte: two for the cut sequence, two for \xff\xfe and three for the surrogate
 * encoding. append_json_as_ascii rewrites a whole document so it parses to the same value, with
 * every character past ASCII escaped.
 */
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
    // out starts with [, so its size is one plus the predicted length.
    EXPECT_EQ(out.size(), 1 + json_string_length(c.text)) << out;
    out += "]";
    // Rejects NUL and any byte at or above 0x80, which is negative where char is signed.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) { return ch > 0 && ch < 0x80; })) << out;
    EXPECT_EQ(Json::parse(out).at(0).get<std::string>(), c.parsed) << out;
  }
}

// A document's text crosses to a page as ASCII: the same values, escaped
// only where a character is past ASCII, in strings and keys alike.
TEST(JsonStringWriting, DocumentTextBecomesAsciiWithTheSameValues) {
  const std::string documents[] = {
      "{}",
      R"({"name": "Joaquín", "quote": "\"\\\n"})",
      "{\"Caf\u00e9 \u2014 key\": [\"\U0001F3AC\", \"\u2028\", 1.5e3, null, true]}",
      "[\"" + std::string(1000, 'a') + "\u00e9\"]",
  };
  for (const std::string& document : documents) {
    std::string ascii;
    append_json_as_ascii(ascii, document);
    EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char ch) { return ch > 0 && ch < 0x80; })) << ascii;
    EXPECT_EQ(Json::parse(ascii), Json::parse(document)) << ascii;
  }
  std::string ascii;
  append_json_as_ascii(ascii, "[\"\u00e9\U0001F3AC\"]");
  // A character beyond the Basic Multilingual Plane is written as a UTF-16 surrogate pair, in
  // lower-case hex.
  EXPECT_EQ(ascii, R"(["\u00e9\ud83c\udfac"])");
}

}  // namespace
}  // namespace tessaryn
