#include "core/store_batch.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(StoreBatchReading, ReadsRemovalsWholeValuesAndSplicesInOrder) {
  const auto edits = read_store_batch(
      R"({"ops": [["cs_cs_1", 0, "p.1"], ["callsheet_app_v1", 0, "p.2", "stored", 12, 3], ["gone", -1]],
          "values": ["text"]})");
  ASSERT_TRUE(std::holds_alternative<std::vector<StoreEdit>>(edits)) << std::get<std::string>(edits);
  const auto& list = std::get<std::vector<StoreEdit>>(edits);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].key, "cs_cs_1");
  EXPECT_EQ(list[0].text, "text");
  EXPECT_EQ(list[0].token, "p.1");
  EXPECT_FALSE(list[0].splice);
  ASSERT_TRUE(list[1].splice);
  EXPECT_EQ(list[1].splice->base, "stored");
  EXPECT_EQ(list[1].splice->at, 12u);
  EXPECT_EQ(list[1].splice->removed, 3u);
  EXPECT_EQ(list[2].key, "gone");
  EXPECT_EQ(list[2].text, std::nullopt);
}

TEST(StoreBatchReading, RefusesAMalformedBatchWholeWithItsReason) {
  const std::string long_key(1025, 'k');
  const struct {
    std::string batch;
    std::string refusal;
  } cases[] = {
      {"", "not valid JSON"},
      {"{\"ops\": [", "not valid JSON"},
      {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
      {"[]", "the batch must be a JSON object"},
      {"{}", "ops must be a list"},
      {R"({"ops": {}, "values": []})", "ops must be a list"},
      {R"({"ops": []})", "values must be a list"},
      {R"({"ops": [], "values": "v"})", "values must be a list"},
      {R"({"ops": [], "values": [1]})", "values[0] must be text"},
      {R"({"ops": [], "values": [], "extra": 1})", "the batch has an unknown field extra"},
      {R"({"ops": ["k"], "values": []})", "ops[0] must be a list of 2, 3 or 6 items"},
      {R"({"ops": [["k", 0, "t", "b"]], "values": ["v"]})", "ops[0] must be a list of 2, 3 or 6 items"},
      {R"({"ops": [[1, -1]], "values": []})", "ops[0]: the key must be text"},
      {R"({"ops": [["", -1]], "values": []})", "ops[0]: the key must be 1 to 1024 bytes long"},
      {R"({"ops": [[")" + long_key + R"(", -1]], "values": []})", "ops[0]: the key must be 1 to 1024 bytes long"},
      {R"({"ops": [["k", 0]], "values": ["v"]})", "ops[0]: a removal must give -1 as its value index"},
      {R"({"ops": [["k", "0", "t"]], "values": ["v"]})", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 1, "t"]], "values": ["v"]})", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", -2, "t"]], "values": ["v"]})", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 0.5, "t"]], "values": ["v"]})", "ops[0]: the value index must name one of the 1 values"},
      {R"({"ops": [["k", 0, null]], "values": ["v"]})", "ops[0]: the token must be text"},
      {R"({"ops": [["k", 0, ""]], "values": ["v"]})", "ops[0]: the token must be 1 to 128 bytes long"},
      {R"({"ops": [["k", 0, "t", 7, 0, 0]], "values": ["v"]})", "ops[0]: the base token must be text"},
      {R"({"ops": [["k", 0, "t", "b", -1, 0]], "values": ["v"]})", "ops[0]: the start must be a whole number from 0"},
      {R"({"ops": [["k", 0, "t", "b", 0, 1.5]], "values": ["v"]})",
       "ops[0]: the removed length must be a whole number from 0"},
      {R"({"ops": [["a", -1], ["k", 0, "t", "b", 0, "1"]], "values": ["v"]})",
       "ops[1]: the removed length must be a whole number from 0"},
  };
  for (const auto& c : cases) {
    const auto edits = read_store_batch(c.batch);
    ASSERT_TRUE(std::holds_alternative<std::string>(edits)) << c.batch;
    EXPECT_EQ(std::get<std::string>(edits), "Store batch refused: " + c.refusal) << c.batch;
  }
}

}  // namespace
}  // namespace tessaryn
