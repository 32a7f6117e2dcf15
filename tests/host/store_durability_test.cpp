/*
 * Tests that KeyValueStore keeps its data across closes, restarts and a killed process. The
 * fixture only makes the folder, and open_store opens the same store.sqlite3 on each call. A test
 * therefore opens it again after the earlier store has been closed, or its process has ended, to
 * see what reached the disk. The tests also check file permissions, the snapshot JSON, and that an
 * image no other value refers to is gone after reopening.
 */
#include "core/outcome.hpp"
#include "core/store.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;

class StoreDurability : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessaryn-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<KeyValueStore> open_store() {
    std::string error;
    auto store = KeyValueStore::open((dir_ / "store.sqlite3").string(), error);
    // EXPECT_TRUE is used here because ASSERT_TRUE cannot be used in a function that returns a
    // value; a failed open still hands back null.
    EXPECT_TRUE(store) << error;
    return store;
  }

  fs::path dir_;
};

TEST_F(StoreDurability, TheStoreFilesAreReadableByTheirUserAlone) {
  // The temporary store closes at once; this call only creates the file.
  open_store();
  // As an earlier version left it.
  fs::permissions(dir_ / "store.sqlite3", fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
  auto store = open_store();
  store->apply({{"tessaryn_account_session_v1", shared_text("{\"refresh_token\":\"r\"}")}});
  store->flush();
  const fs::path wal = dir_ / "store.sqlite3-wal";
  ASSERT_TRUE(fs::exists(wal));
  for (const fs::path& file : {dir_ / "store.sqlite3", wal}) {
    // Both the database and its WAL file must end with exactly owner read and write.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << file;
  }
}

TEST_F(StoreDurability, ValuesOfAnySizeSurviveARestart) {
  const std::string images(12 * 1024 * 1024, 'A');
  {
    auto store = open_store();
    store->apply(
        {{"cs_cs_1", shared_text(images)}, {"callsheet_app_v1", shared_text(images)}, {"gone", shared_text("x")}});
    // A null text removes gone, so after reopening it reads as absent.
    store->apply({{"gone", nullptr}});
  }
  auto store = open_store();
  EXPECT_EQ(store->get("cs_cs_1"), images);
  EXPECT_EQ(store->get("callsheet_app_v1"), images);
  EXPECT_EQ(store->get("gone"), std::nullopt);
}

TEST_F(StoreDurability, AProcessKilledAfterFlushKeepsEveryWrite) {
  const pid_t child = ::fork();
  // Only the child writes; it flushes after each value and then kills itself.
  if (child == 0) {
    auto store = open_store();
    store->apply({{"k", shared_text("first")}});
    store->flush();
    store->apply({{"k", shared_text("second")}});
    store->flush();
    ::kill(::getpid(), SIGKILL);  // no destructor, no clean close
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The check means something only if the child died by the signal rather than exiting.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(open_store()->get("k"), "second");
}

TEST_F(StoreDurability, SnapshotHoldsEveryEntryAndTheTokensOfValuesWrittenSinceOpening) {
  {
    auto store = open_store();
    store->apply({{"a", shared_text("1")}});
  }
  auto store = open_store();
  // b gets token p.1 in this opening, while a was written in an earlier one, so only b appears
  // under tokens.
  store->apply({{.key = "b", .text = shared_text("</script>"), .token = "p.1"}});
  EXPECT_EQ(Json::parse(store->snapshot_json()),
            (Json{{"entries", {{"a", "1"}, {"b", "</script>"}}}, {"tokens", {{"b", "p.1"}}}}));
}

TEST_F(StoreDurability, AnImageNoOtherValueNamesIsDroppedAtTheNextOpen) {
  const std::string image = "data:image/png;base64," + std::string(64 * 1024, 'A');
  {
    auto store = open_store();
    // Only cs_cs_1 refers to the kept image, by its key after the tessaryn-stored-image: prefix.
    store->apply({{"callsheet_image_v1_1_kept", shared_text(image)},
                  {"callsheet_image_v1_1_gone", shared_text(image)},
                  {"cs_cs_1", shared_text(R"({"logo":"tessaryn-stored-image:callsheet_image_v1_1_kept"})")}});
  }
  {
    auto store = open_store();
    EXPECT_EQ(store->get("callsheet_image_v1_1_kept"), image);
    EXPECT_EQ(store->get("callsheet_image_v1_1_gone"), std::nullopt);
  }
  // A third opening shows that the drop was written to disk.
  EXPECT_EQ(open_store()->get("callsheet_image_v1_1_gone"), std::nullopt) << "the removal reached the disk";
}

}  // namespace
}  // namespace tessaryn
