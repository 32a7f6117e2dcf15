/*
 * Tests KeyValueStore::apply with whole-value writes and splices, and splice_utf16_range on its
 * own. Each edit carries a token, and a splice names in base the token of the value it was made
 * against. apply changes the value only while that base is current and the range fits, and
 * otherwise lists the key under refused. The returned changes carry the new value and token, equal
 * values come back as one shared string, and after reopening only kStoredToken matches a stored
 * value.
 */
#include "core/store.hpp"
#include "core/text_splice.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;

class StoreChanges : public ::testing::Test {
 protected:
  // Each test gets a folder named by process id and test name, emptied first so leftovers cannot
  // affect the result.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessaryn-changes-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string error;
    store_ = KeyValueStore::open((dir_ / "store.sqlite3").string(), error);
    ASSERT_TRUE(store_) << error;
  }
  void TearDown() override {
    // The store is closed before its folder is removed.
    store_.reset();
    fs::remove_all(dir_);
  }

  // This is a whole-value write with no splice, so the text replaces whatever the key held.
  static StoreEdit put(std::string key, std::string text, std::string token) {
    return {.key = std::move(key), .text = shared_text(std::move(text)), .token = std::move(token)};
  }
  // at and removed count UTF-16 units of the value whose token is base; text goes in their place.
  static StoreEdit splice(std::string key, std::string base, size_t at, size_t removed, std::string text,
                          std::string token) {
    return {.key = std::move(key),
            .text = shared_text(std::move(text)),
            .token = std::move(token),
            .splice = TextSplice{.base = std::move(base), .at = at, .removed = removed}};
  }

  fs::path dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(StoreChanges, ASpliceChangesTheValueItWasMadeAgainstAndReachesTheOtherWindowsWhole) {
  store_->apply({put("k", "Spring shoot", "p.1")});
  // In Spring shoot, units 1 to 5 are pring; replacing them with ummer gives Summer shoot.
  const auto changes = store_->apply({splice("k", "p.1", 1, 5, "ummer", "p.2")}).changes;
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(*changes[0].value, "Summer shoot");
  EXPECT_EQ(changes[0].token, "p.2");
  // The next change is made against the value the last one left.
  store_->apply({splice("k", "p.2", 12, 0, "s", "p.3")});
  // At 12, the full length of Summer shoot, with 0 removed, the s is appended.
  EXPECT_EQ(store_->get("k"), "Summer shoots");
}

TEST_F(StoreChanges, ASpliceAgainstAValueSinceReplacedOrOutsideItIsRefusedByKeyAndTheNewerValueStays) {
  store_->apply({put("k", "mine", "p.1"), put("gone", "x", "p.2")});
  // {.key = "gone"} has no text, so it removes gone, and q.1 now marks k's current value.
  store_->apply({put("k", "theirs", "q.1"), {.key = "gone"}});
  // theirs is 6 units long: a start of 7 is past its end, and a start of 2 with 9 removed reaches
  // 11, also past it.
  const struct {
    StoreEdit edit;
    std::string key;
    std::optional<std::string> kept;
  } cases[] = {
      {splice("k", "p.1", 0, 4, "MINE", "p.3"), "k", "theirs"},        // another window wrote since
      {splice("k", "stored", 0, 1, "T", "p.3"), "k", "theirs"},        // written since the page loaded
      {splice("gone", "p.2", 0, 1, "y", "p.3"), "gone", std::nullopt},  // removed since
      {splice("k", "q.1", 7, 0, "!", "p.3"), "k", "theirs"},            // past the end
      {splice("k", "q.1", 2, 9, "", "p.3"), "k", "theirs"},             // removes past the end
  };
  for (const auto& c : cases) {
    const auto applied = store_->apply({c.edit});
    // A refused splice yields no change, names only its key, and leaves the stored value, or its
    // absence, as it was.
    EXPECT_TRUE(applied.changes.empty()) << c.edit.splice->base;
    EXPECT_EQ(applied.refused, std::vector<std::string>{c.key}) << c.edit.splice->base;
    EXPECT_EQ(store_->get(c.key), c.kept) << c.edit.splice->base;
  }
}

TEST_F(StoreChanges, OneLongTextStoredUnderTwoKeysIsHeldOnce) {
  // This 64 KiB record is stored under two keys from two separate copies.
  const std::string record = "{\"logo\":\"" + std::string(64 * 1024, 'A') + "\"}";
  // Made apart, as two splices of one keystroke make them.
  const auto changes = store_->apply({put("cs_cs_1", record, "p.1"), put("callsheet_app_v1", record, "p.2")}).changes;
  ASSERT_EQ(changes.size(), 2u);
  // This compares the shared pointers: the store keeps one string for both keys although the edits
  // were made apart.
  EXPECT_EQ(changes[0].value, changes[1].value);
  // Units 2 to 5 of the record are logo, so both splices produce the same text, which is again
  // held once.
  const auto spliced = store_->apply({splice("cs_cs_1", "p.1", 2, 4, "LOGO", "p.3"),
                                      splice("callsheet_app_v1", "p.2", 2, 4, "LOGO", "p.4")}).changes;
  ASSERT_EQ(spliced.size(), 2u);
  EXPECT_EQ(spliced[0].value, spliced[1].value);
  EXPECT_EQ(spliced[0].value->substr(0, 8), "{\"LOGO\":");
}

TEST_F(StoreChanges, AValueLoadedFromDiskIsChangedAgainstTheStoredToken) {
  store_->apply({put("k", "on disk", "p.1")});
  // flush writes to disk, and reset closes the store so the next open sees only the file.
  store_->flush();
  store_.reset();
  std::string error;
  store_ = KeyValueStore::open((dir_ / "store.sqlite3").string(), error);
  ASSERT_TRUE(store_) << error;
  // p.1 was known only to the closed store, so this splice is refused and nothing changes.
  EXPECT_TRUE(store_->apply({splice("k", "p.1", 0, 2, "in", "p.2")}).changes.empty()) << "tokens do not outlive the store";
  // kStoredToken names a value as read from disk; on disk with its first 2 units replaced by in
  // becomes in disk.
  store_->apply({splice("k", std::string(kStoredToken), 0, 2, "in", "p.2")});
  EXPECT_EQ(store_->get("k"), "in disk");
}

// The page counts in UTF-16 code units; the store keeps UTF-8.
TEST(TextSplice, PositionsCountUtf16CodeUnitsAndNeverCutACharacter) {
  const std::string text = "a\u00e9\u20ac\U0001F600z";  // 1, 1, 1 and 2 code units; 1, 2, 3 and 4 bytes
  // The units are a at 0, é at 1, € at 2, the emoji at 3 and 4, and z at 5, for a length of 6.
  // Starting at 4, or removing only unit 3, would split the surrogate pair. A start of 7 is past
  // the end, 5 plus 2 ends past it, and a start of 6 appends.
  const struct {
    size_t at, removed;
    std::optional<std::string> result;
  } cases[] = {
      {0, 0, "-a\u00e9\u20ac\U0001F600z"},
      {1, 1, "a-\u20ac\U0001F600z"},
      {3, 2, "a\u00e9\u20ac-z"},
      {5, 1, "a\u00e9\u20ac\U0001F600-"},
      {6, 0, "a\u00e9\u20ac\U0001F600z-"},
      {4, 1, std::nullopt},  // inside the surrogate pair
      {3, 1, std::nullopt},
      {7, 0, std::nullopt},
      {5, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    // A refused range gives nullopt rather than a partly changed text.
    EXPECT_EQ(splice_utf16_range(text, c.at, c.removed, "-"), c.result) << c.at << "+" << c.removed;
  }
}

}  // namespace
}  // namespace tessaryn
