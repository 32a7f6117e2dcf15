#include "core/file_commands.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;

class CallsheetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    g_autofree gchar* made = g_dir_make_tmp("callsheet-files-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder_ = made;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> names_in_folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

// Any write larger than `bytes` fails with EFBIG, even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
    saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_handler_);
  }

 private:
  rlimit saved_{};
  void (*saved_handler_)(int) = nullptr;
};

TEST_F(CallsheetFiles, WriteReplacesTheWholeFileAndReadsBack) {
  const std::string path = at("shoot.tessaryn");
  put(path, std::string(500, 'o'));
  const std::string sheet = "{\n  \"job\": \"Café — Day 1\"\n}";

  ASSERT_TRUE(write_callsheet(path, sheet).ok);
  const Outcome read = read_callsheet(path);

  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.value, sheet);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"shoot.tessaryn"});
}

TEST_F(CallsheetFiles, ReadFailsForMissingFolderAndNonUtf8Files) {
  put(at("latin1.tessaryn"), "{\"job\": \"Caf\xE9\"}");
  for (const std::string& path : {at("missing.tessaryn"), folder_.string(), at("latin1.tessaryn")}) {
    SCOPED_TRACE(path);
    const Outcome read = read_callsheet(path);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.starts_with("Couldn't read " + path + ": ")) << read.error;
    EXPECT_GT(read.error.size(), ("Couldn't read " + path + ": ").size());
  }
}

TEST_F(CallsheetFiles, WriteIntoMissingFolderFailsWithoutCreatingIt) {
  const std::string path = at("no-such-folder/shoot.tessaryn");

  const Outcome written = write_callsheet(path, "{}");

  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.starts_with("Couldn't write " + path + ": ")) << written.error;
  EXPECT_FALSE(fs::exists(at("no-such-folder")));
}

TEST_F(CallsheetFiles, FailedWriteLeavesTheOldFileByteForByte) {
  const std::string path = at("shoot.tessaryn");
  const std::string old_sheet = "{\n  \"job\": \"old\"\n}\n";
  put(path, old_sheet);

  Outcome written;
  {
    FileSizeLimit limit(8);
    written = write_callsheet(path, std::string(4096, 'x'));
  }

  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.starts_with("Couldn't write " + path + ": ")) << written.error;
  EXPECT_EQ(contents(path), old_sheet);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"shoot.tessaryn"}) << "temp file left behind";
}

TEST_F(CallsheetFiles, WriteKeepsThePermissionsOfTheReplacedFile) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(write_callsheet(path, "{\"job\": 1}").ok);

  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CallsheetFiles, WriteRefusesContentThatIsNotUtf8) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");

  const Outcome written = write_callsheet(path, "{\"job\": \"Caf\xE9\"}");

  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.starts_with("Couldn't write " + path + ": ")) << written.error;
  EXPECT_EQ(contents(path), "{}");
}

TEST_F(CallsheetFiles, RenameToTheSamePathTouchesNothing) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");

  EXPECT_TRUE(rename_callsheet(path, path).ok);
  EXPECT_EQ(contents(path), "{}");
}

TEST_F(CallsheetFiles, RenameMovesTheFile) {
  put(at("old.tessaryn"), "{}");

  ASSERT_TRUE(rename_callsheet(at("old.tessaryn"), at("new.tessaryn")).ok);

  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"new.tessaryn"});
  EXPECT_EQ(contents(at("new.tessaryn")), "{}");
}

TEST_F(CallsheetFiles, RenameNeverReplacesWhatIsAtTheNewPath) {
  const std::string old_path = at("a.tessaryn");
  put(old_path, "A");
  put(at("b.tessaryn"), "B");
  fs::create_symlink(at("gone"), at("dangling.tessaryn"));

  for (const std::string& new_path : {at("b.tessaryn"), at("dangling.tessaryn")}) {
    SCOPED_TRACE(new_path);
    const Outcome renamed = rename_callsheet(old_path, new_path);
    EXPECT_FALSE(renamed.ok);
    EXPECT_EQ(renamed.error, "A file already exists at " + new_path + " — pick a different name.");
  }
  EXPECT_EQ(contents(old_path), "A");
  EXPECT_EQ(contents(at("b.tessaryn")), "B");
  EXPECT_TRUE(fs::is_symlink(at("dangling.tessaryn")));
}

TEST_F(CallsheetFiles, RenameOfMissingFileNamesBothPathsAndTheCause) {
  const Outcome renamed = rename_callsheet(at("missing.tessaryn"), at("new.tessaryn"));

  EXPECT_FALSE(renamed.ok);
  EXPECT_EQ(renamed.error, "Couldn't rename " + at("missing.tessaryn") + " → " + at("new.tessaryn") +
                               ": " + g_strerror(ENOENT));
}

TEST_F(CallsheetFiles, PdfWriteCreatesMissingFoldersAndKeepsEveryByte) {
  const std::string path = at("exports/day 1/sheet.pdf");
  const std::vector<std::uint8_t> pdf{'%', 'P', 'D', 'F', 0x00, 0x0A, 0xFF, 0x80};

  ASSERT_TRUE(write_pdf_bytes(path, pdf).ok);

  const std::string written = contents(path);
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), pdf);
}

TEST_F(CallsheetFiles, PdfWriteFailuresUseTheirOwnTexts) {
  put(at("a-file"), "");
  const Outcome no_folder = write_pdf_bytes(at("a-file/sheet.pdf"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(no_folder.error, std::string("Couldn't prepare destination folder: ") + g_strerror(ENOTDIR));

  fs::create_directory(at("taken.pdf"));
  const Outcome onto_folder = write_pdf_bytes(at("taken.pdf"), std::vector<std::uint8_t>{1});
  EXPECT_FALSE(onto_folder.ok);
  EXPECT_TRUE(onto_folder.error.starts_with("Couldn't write PDF: ")) << onto_folder.error;
}

TEST(SavePanelNames, BlankNamesFallBackAndOthersStayAsTyped) {
  struct Case {
    std::string typed, callsheet, pdf;
  };
  const Case cases[] = {
      {"", "Untitled", "Call Sheet"},
      {"   ", "Untitled", "Call Sheet"},
      {"\t\n", "Untitled", "Call Sheet"},
      {"\u3000", "Untitled", "Call Sheet"},  // ideographic space
      {" Shoot ", " Shoot ", " Shoot "},
      {"Day 1 — Café", "Day 1 — Café", "Day 1 — Café"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(suggested_callsheet_name(c.typed), c.callsheet);
    EXPECT_EQ(suggested_pdf_name(c.typed), c.pdf);
  }
}

TEST(SavePanelNames, PdfPathsEndInDotPdfInAnyCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/ana/sheet.pdf", "/home/ana/sheet.pdf"},
      {"/home/ana/sheet.PDF", "/home/ana/sheet.PDF"},
      {"/home/ana/sheet.Pdf", "/home/ana/sheet.Pdf"},
      {"/home/ana/sheet", "/home/ana/sheet.pdf"},
      {"/home/ana/sheet.pdf.txt", "/home/ana/sheet.pdf.txt.pdf"},
      {"/home/ana/sheet.xpdf", "/home/ana/sheet.xpdf.pdf"},
      {"/home/ana/pdf", "/home/ana/pdf.pdf"},
  };
  for (const auto& [chosen, returned] : cases) EXPECT_EQ(ensure_pdf_extension(chosen), returned);
}

}  // namespace
}  // namespace tessaryn
