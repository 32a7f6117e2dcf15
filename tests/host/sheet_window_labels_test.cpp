/*
 * Tests window labels for sheet windows. sheet_window_label prefixes "sheet-" to the id and turns
 * each character other than a letter or digit, in any script, into one dash; so does each byte
 * that is not valid UTF-8. On a clash with an open label it appends the clock's milliseconds,
 * counting up until free. sheet_page_address percent-encodes the id into the page query.
 */
#include "core/window_label.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tessaryn {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

// Clashing labels below carry this millisecond count, 1717000000123.
const system_clock::time_point kNow{milliseconds{1717000000123}};

TEST(SheetWindowLabels, KeepsLettersAndNumbersOfAnyScriptAndDashesTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"cs_1717000000000_k3f9z", "sheet-cs-1717000000000-k3f9z"},
      {"café7", "sheet-café7"},
      {"a_b.c d/e", "sheet-a-b-c-d-e"},
      {"日本٣²", "sheet-日本٣²"},
      {"take🎬2", "sheet-take-2"},  // one dash per character, not per byte
      {"__", "sheet---"},
      {"x\xFFy", "sheet-x-y"},
      {"", "sheet-"},
  };
  for (const auto& [id, label] : cases) EXPECT_EQ(sheet_window_label(id, {}, kNow), label) << id;
}

TEST(SheetWindowLabels, ClashingLabelGetsTheCurrentMilliseconds) {
  const std::vector<std::string> open{"main", "sheet-cs-1-a"};

  EXPECT_EQ(sheet_window_label("cs_1_a", open, kNow), "sheet-cs-1-a-1717000000123");
  EXPECT_EQ(sheet_window_label("cs_1_b", open, kNow), "sheet-cs-1-b");
  // A clock before the epoch gives the suffix 0.
  EXPECT_EQ(sheet_window_label("cs_1_a", open, system_clock::time_point{milliseconds{-5}}), "sheet-cs-1-a-0");
}

TEST(SheetWindowLabels, SecondClashWithinOneMillisecondStillGetsItsOwnLabel) {
  const std::vector<std::string> open{"sheet-cs-1-a", "sheet-cs-1-a-1717000000123"};

  // With that millisecond already taken, the next count, ...124, is used.
  EXPECT_EQ(sheet_window_label("cs_1_a", open, kNow), "sheet-cs-1-a-1717000000124");
}

TEST(SheetWindowLabels, PageAddressCarriesTheIdPercentEncoded) {
  EXPECT_EQ(sheet_page_address("cs_1717000000000_k3f9z"), "index.html?sheet=cs_1717000000000_k3f9z&fresh=1");
  // &, =, #, space, + and é (as its UTF-8 bytes C3 A9) are encoded, so the id cannot add query
  // fields. The underscore in the first id is left as is.
  EXPECT_EQ(sheet_page_address("a&fresh=0#x é+"), "index.html?sheet=a%26fresh%3D0%23x%20%C3%A9%2B&fresh=1");
}

}  // namespace
}  // namespace tessaryn
