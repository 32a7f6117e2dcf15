/*
 * Tests read_store_batch, which turns a posted body into either a list of StoreEdit or a refusal
 * string. The body is one JSON head line naming ops and the UTF-16 lengths of the values, followed
 * by the values back to back; each op points into those values by index. read_posted wraps a
 * string in a GInputStream the way a request body arrives, so every test goes through the same
 * stream path. The tests check op order, shared values, splice fields, long values that span
 * reads, and the exact reason given for each malformed batch.
 */
#include "core/store_batch.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// The batch as a page posts it: a request body, read as a stream.
std::variant<std::vector<StoreEdit>, std::string> read_posted(const std::string& batch) {
  // g_memdup2 gives the stream its own copy of the bytes, which the stream frees with g_free, so
  // the stream does not read from batch's storage.
  GInputStream* body = g_memory_input_stream_new_from_data(g_memdup2(batch.data(), batch.size()),
                                                           static_cast<gssize>(batch.size()), g_free);
  auto edits = read_store_batch(body);
  g_object_unref(body);
  return edits;
}

TEST(StoreBatchReading, ReadsRemovalsWholeValuesAndSplicesInOrder) {
  // Values cross as they are, cut by their lengths in UTF-16 code units:
  // lines, quotes and a character outside the basic plane (two units).
  const auto edits = read_posted(
      "{\"ops\": [[\"cs_cs_1\", 1, \"p.1\"], [\"callsheet_app_v1\", 1, \"p.2\", \"stored\", 12, 3], "
      "[\"gone\", -1], [\"k\", 0, \"p.3\"]], \"lengths\": [4, 10]}\n"
      "\U0001F600\"\n{\"a\":\n\"\u00e9\"}");
  // On a refusal the reason is printed, so a failure shows what the reader objected to.
  ASSERT_TRUE(std::holds_alternative<std::vector<StoreEdit>>(edits)) << std::get<std::string>(edits);
  const auto& list = std::get<std::vector<StoreEdit>>(edits);
  ASSERT_EQ(list.size(), 4u);
  // Value 0 is 4 units (the emoji counts 2, then the quote and the newline), and value 1 is the 10
  // units of the JSON text; cs_cs_1 names index 1 and gets the JSON, while k names index 0 and
  // gets the emoji text.
  EXPECT_EQ(list[0].key, "cs_cs_1");
  EXPECT_EQ(*list[0].text, "{\"a\":\n\"\u00e9\"}");
  // This compares the pointers, not the text: both ops name value 1, so they must share one held
  // string.
  EXPECT_EQ(list[1].text, list[0].text) << "one value named twice is held once";
  EXPECT_EQ(list[0].token, "p.1");
  EXPECT_FALSE(list[0].splice);
  // Only the six-item op carries a splice, and its base token, start and removed length arrive in
  // that order.
  ASSERT_TRUE(list[1].splice);
  EXPECT_EQ(list[1].splice->base, "stored");
  EXPECT_EQ(list[1].splice->at, 12u);
  EXPECT_EQ(list[1].splice->removed, 3u);
  EXPECT_EQ(list[2].key, "gone");
  // A removal's -1 index leaves text null rather than pointing at an empty string.
  EXPECT_EQ(list[2].text, nullptr);
  EXPECT_EQ(*list[3].text, "\U0001F600\"\n");
}

// Values longer than one read of the body, with characters of every width
// falling across the reads, arrive whole and end where their lengths say.
TEST(StoreBatchReading, LongValuesAreReadWholeWhereverTheirCharactersFallInTheBody) {
  // The head must give UTF-16 units, not bytes, so both counts differ once wide characters appear.
  std::string record;
  size_t units = 0;
  // Every seventh character, 5715 of them from 0 to 39998, is a 4-byte emoji worth 2 units, so
  // units ends at 40000 + 5715 = 45715.
  for (int i = 0; i < 40000; ++i) {
    record += i % 7 == 0 ? "\U0001F600" : i % 5 == 0 ? "\u20ac" : i % 3 == 0 ? "\u00e9" : "a";
    units += i % 7 == 0 ? 2 : 1;
  }
  // These are 200000 one-byte units, longer than one read, followed by a final é that is 1 unit
  // and 2 bytes.
  const std::string image(200000, 'B');
  const auto edits = read_posted("{\"ops\": [[\"r\", 0, \"p.1\"], [\"i\", 1, \"p.2\"], [\"t\", 2, \"p.3\"]], "
                                 "\"lengths\": [" + std::to_string(units) + ", 200000, 1]}\n" + record + image + "\u00e9");
  ASSERT_TRUE(std::holds_alternative<std::vector<StoreEdit>>(edits)) << std::get<std::string>(edits);
  const auto& list = std::get<std::vector<StoreEdit>>(edits);
  ASSERT_EQ(list.size(), 3u);
  // EXPECT_TRUE on == keeps a mismatch from printing hundreds of kilobytes.
  EXPECT_TRUE(*list[0].text == record);
  EXPECT_TRUE(*list[1].text == image);
  EXPECT_EQ(*list[2].text, "\u00e9");
}

TEST(StoreBatchReading, RefusesAMalformedBatchWholeWithItsReason) {
  // This key is one byte over the 1024-byte limit.
  const std::string long_key(1025, 'k');
  // In these cases a length of 1 over 100000 bytes leaves 99999 over, and a length of 1 over an
  // emoji would end inside its surrogate pair. A 2-item op with index 0 must be a removal, and the
  // last case reports ops[1] because the valid removal before it passes.
  const struct {
    std::string batch;
    std::string refusal;
  } cases[] = {
      {"", "no line ends its head"},
      {std::string(100000, ' '), "no line ends its head"},
      {R"({"ops": [], "lengths": [4000000000]})" "\nv", "lengths[0] runs past the end of the values or into a character"},
      {R"({"ops": [], "lengths": [1]})" "\n" + std::string(100000, 'v'), "the values run 99999 bytes past their lengths"},
      {"{\"ops\": [\n", "not valid JSON"},
      {std::string(100000, '[') + std::string(100000, ']') + "\n", "nested deeper than 64 levels"},
      {"[]\n", "the batch head must be a JSON object"},
      {"{}\n", "ops must be a list"},
      {R"({"ops": {}, "lengths": []})" "\n", "ops must be a list"},
      {R"({"ops": []})" "\n", "lengths must be a list"},
      {R"({"ops": [], "lengths": "v"})" "\n", "lengths must be a list"},
      {R"({"ops": [], "lengths": [-1]})" "\nv", "lengths[0] must be a whole number from 0"},
      {R"({"ops": [], "lengths": [2]})" "\nv", "lengths[0] runs past the end of the values or into a character"},
      {R"({"ops": [], "lengths": [1]})" "\n\U0001F600", "lengths[0] runs past the end of the values or into a character"},
      {R"({"ops": [], "lengths": [1]})" "\nvv", "the values run 1 bytes past their lengths"},
      {R"({"ops": [], "lengths": [], "extra": 1})" "\n", "the batch has an unknown field extra"},
      {R"({"ops": ["k"], "lengths": []})" "\n", "ops[0] must be a list of 2, 3 or 6 items"},
      {R"({"ops": [["k", 0, "t", "b"]], "lengths": [1]})" "\nv", "ops[0] must be a list of 2, 3 or 6 items"},
      {R"({"ops": [[1, -1]], "lengths": []})" "\n", "ops[0]: the key must be text"},
      {R"({"ops": [["", -1]], "lengths": []})" "\n", "ops[0]: the key must be 1 to 1024 bytes long"},
      {R"({"ops": [[")" + long_key + R"(", -1]], "lengths": []})" "\n", "ops[0]: the key must be 1 to 1024 bytes long"},
      {R"({"ops": [["k", 0]], "lengths": [1]})" "\nv", "ops[0]: a removal must give -1 as its value index"},
      {R"({"ops": [["k", "0", "t"]], "lengths": [1]})" "\nv", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 1, "t"]], "lengths": [1]})" "\nv", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", -2, "t"]], "lengths": [1]})" "\nv", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 0.5, "t"]], "lengths": [1]})" "\nv", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 0, null]], "lengths": [1]})" "\nv", "ops[0]: the token must be text"},
      {R"({"ops": [["k", 0, ""]], "lengths": [1]})" "\nv", "ops[0]: the token must be 1 to 128 bytes long"},
      {R"({"ops": [["k", 0, "t", 7, 0, 0]], "lengths": [1]})" "\nv", "ops[0]: the base token must be text"},
      {R"({"ops": [["k", 0, "t", "b", -1, 0]], "lengths": [1]})" "\nv", "ops[0]: the start must be a whole number from 0"},
      {R"({"ops": [["k", 0, "t", "b", 0, 1.5]], "lengths": [1]})" "\nv",
       "ops[0]: the removed length must be a whole number from 0"},
      {R"({"ops": [["a", -1], ["k", 0, "t", "b", 0, "1"]], "lengths": [1]})" "\nv",
       "ops[1]: the removed length must be a whole number from 0"},
  };
  // Every case must give a refusal string, not a partial list: one bad op refuses the whole batch.
  for (const auto& c : cases) {
    const auto edits = read_posted(c.batch);
    // Only the first 200 bytes are printed, since several cases are 100000 bytes long.
    ASSERT_TRUE(std::holds_alternative<std::string>(edits)) << c.batch.substr(0, 200);
    EXPECT_EQ(std::get<std::string>(edits), "Store batch refused: " + c.refusal) << c.batch.substr(0, 200);
  }
  EXPECT_EQ(std::get<std::string>(read_store_batch(nullptr)), "Store batch refused: no body");
}

}  // namespace
}  // namespace tessaryn
