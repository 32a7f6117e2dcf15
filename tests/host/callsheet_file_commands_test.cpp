/*
 * Tests the callsheet file commands in a temporary folder. read_callsheet returns either a
 * SealedFile holding ASCII JSON text or an error string. write_callsheet either replaces the file
 * through a temporary file or rewrites it in place, as save_method_for decides. rename_callsheet
 * refuses to overwrite anything, and write_pdf_bytes writes raw bytes. FileSizeLimit forces write
 * failures, save_without_folder_rights tests a folder that takes no new entries, and
 * names_in_folder shows whether a temporary file was left behind.
 */
#include "core/file_commands.hpp"
#include "support/sealed_text.hpp"
#include "support/temp_folder.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;

class CallsheetFiles : public test_support::TempFolderTest {
 protected:
  // The names come back in directory order, unsorted. Comparing them with a single expected name
  // catches any leftover temporary file.
  std::vector<std::string> names_in_folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
};

// Any write larger than `bytes` fails with EFBIG, even for root.
class FileSizeLimit {
 public:
  // Lowers only the soft limit and ignores SIGXFSZ, so a write past the limit returns EFBIG
  // instead of killing the test process. The destructor restores both the limit and the signal
  // handler.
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

// The file starts as 500 bytes and the new sheet is shorter, so a read-back equal to the sheet
// shows that no old tail survived. The result read back is a sealed memory file, not the file on
// disk.
TEST_F(CallsheetFiles, WriteReplacesTheWholeFileAndReadsBack) {
  const std::string path = at("shoot.tessaryn");
  put(path, std::string(500, 'o'));
  const std::string sheet = "{\n  \"job\": \"Day 1\"\n}";

  ASSERT_TRUE(write_callsheet(path, sheet).ok);
  const auto read = read_callsheet(path);

  ASSERT_TRUE(std::holds_alternative<SealedFile>(read)) << std::get<std::string>(read);
  EXPECT_EQ(test_support::text_of(std::get<SealedFile>(read)), sheet);
  EXPECT_TRUE(is_sealed_memory_file(std::get<SealedFile>(read).fd()));
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"shoot.tessaryn"});
}

// The text is checked a megabyte at a time and handed over as ASCII JSON:
// characters cut between parts are whole text, a byte order mark is
// dropped, and bytes that are not UTF-8 anywhere are refused.
TEST_F(CallsheetFiles, ReadChecksUtf8AcrossThePartsItReadsInAndHandsOverAscii) {
  constexpr std::size_t kPart = std::size_t{1} << 20;
  std::string cut_characters = "[\"";
  std::string cut_characters_ascii = cut_characters;
  while (cut_characters.size() < 3 * kPart) {
    cut_characters += "\u00e9\u20ac\U0001F600";
    cut_characters_ascii += R"(\u00e9\u20ac\ud83d\ude00)";
  }
  // long_run ends one byte before the first part boundary, so the 3-byte € that follows straddles
  // that boundary. In the invalid cases below, the broken bytes sit at the same place.
  const std::string long_run(kPart - 1, 'a');
  const std::pair<std::string, std::string> valid[] = {
      {"", ""},
      {"\xEF\xBB\xBF{\"job\": \"Caf\u00e9 \u2014 Day 1\"}", R"({"job": "Caf\u00e9 \u2014 Day 1"})"},
      {cut_characters + "\"]", cut_characters_ascii + "\"]"},
      {long_run + "\u20ac", long_run + R"(\u20ac)"},
  };
  for (const auto& [text, ascii] : valid) {
    SCOPED_TRACE(text.size());
    put(at("valid.tessaryn"), text);
    const auto read = read_callsheet(at("valid.tessaryn"));
    ASSERT_TRUE(std::holds_alternative<SealedFile>(read)) << std::get<std::string>(read);
    EXPECT_TRUE(test_support::text_of(std::get<SealedFile>(read)) == ascii);
  }
  // Refused cases: a lone Latin-1 é byte, an invalid byte just before the boundary, a character
  // cut short by the end of the file both after long_run and after the 3 MB run, and a NUL, which
  // gets the same message.
  const std::string invalid[] = {"{\"job\": \"Caf\xE9\"}", long_run + "\xFF" + "b", long_run + "\xE2\x82",
                                 cut_characters + "\xF0\x9F", std::string("{\0}", 3)};
  for (const std::string& text : invalid) {
    SCOPED_TRACE(text.size());
    put(at("invalid.tessaryn"), text);
    const auto read = read_callsheet(at("invalid.tessaryn"));
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "Couldn't read " + at("invalid.tessaryn") + ": the file is not UTF-8 text");
  }
}

TEST_F(CallsheetFiles, ReadFailsForMissingFilesAndFolders) {
  // A missing path and a folder both fail with the path followed by a non-empty cause. The cause
  // text itself is not pinned, because it comes from the system.
  for (const std::string& path : {at("missing.tessaryn"), folder_.string()}) {
    SCOPED_TRACE(path);
    const auto read = read_callsheet(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    const std::string& error = std::get<std::string>(read);
    EXPECT_TRUE(error.starts_with("Couldn't read " + path + ": ")) << error;
    EXPECT_GT(error.size(), ("Couldn't read " + path + ": ").size());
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
    // An 8-byte limit makes the 4096-byte write fail with EFBIG. The inner block lifts the limit
    // again before the checks run. The error must name the document rather than the temporary
    // file, the old bytes must remain, and no temporary file may be left.
    FileSizeLimit limit(8);
    written = write_callsheet(path, std::string(4096, 'x'));
  }

  EXPECT_EQ(written.error, "Couldn't write " + path + ": " + g_strerror(EFBIG)) << "names the document, not a temp file";
  EXPECT_EQ(contents(path), old_sheet);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"shoot.tessaryn"}) << "temp file left behind";
}

TEST_F(CallsheetFiles, WriteKeepsThePermissionsOfTheReplacedFile) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");
  // Mode 0640. A replacing save writes a new file, so this checks that the old mode is carried
  // over onto it.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(write_callsheet(path, "{\"job\": 1}").ok);

  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CallsheetFiles, WriteRefusesContentThatIsNotUtf8) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");

  // \xE9 on its own is not UTF-8, so the write is refused and the old file is left untouched.
  const Outcome written = write_callsheet(path, "{\"job\": \"Caf\xE9\"}");

  EXPECT_FALSE(written.ok);
  EXPECT_TRUE(written.error.starts_with("Couldn't write " + path + ": ")) << written.error;
  EXPECT_EQ(contents(path), "{}");
}

TEST_F(CallsheetFiles, RenameToTheSamePathTouchesNothing) {
  const std::string path = at("shoot.tessaryn");
  put(path, "{}");

  // A rename to the same path succeeds, even though a file exists at the new path, which any other
  // rename would refuse.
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
  // A dangling symbolic link counts as something at the new path. Neither the existing file nor
  // the link is altered by the refused renames.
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
  // The message joins both paths with an arrow and ends with the system's text for ENOENT.
  EXPECT_EQ(renamed.error, "Couldn't rename " + at("missing.tessaryn") + " → " + at("new.tessaryn") +
                               ": " + g_strerror(ENOENT));
}

TEST_F(CallsheetFiles, PdfWriteKeepsEveryByteAndCreatesNoFolder) {
  const std::string path = at("sheet.pdf");
  // The bytes include NUL, line feed, 0xFF and 0x80, all of which must reach the file unchanged. A
  // missing parent folder gives ENOENT, and the folder is not created.
  const std::vector<std::uint8_t> pdf{'%', 'P', 'D', 'F', 0x00, 0x0A, 0xFF, 0x80};

  ASSERT_TRUE(write_pdf_bytes(path, pdf).ok);
  const std::string written = contents(path);
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), pdf);

  const std::string nested = at("exports/day 1/sheet.pdf");
  EXPECT_EQ(write_pdf_bytes(nested, pdf).error, "Couldn't write PDF " + nested + ": " + g_strerror(ENOENT));
  EXPECT_FALSE(fs::exists(at("exports")));
}

TEST_F(CallsheetFiles, PdfWriteFailuresNameThePath) {
  put(at("a-file"), "");
  // A regular file used as the parent folder gives the system's ENOTDIR. A folder at the PDF path
  // gets the command's own "not a regular file" message.
  const Outcome no_folder = write_pdf_bytes(at("a-file/sheet.pdf"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(no_folder.error, "Couldn't write PDF " + at("a-file/sheet.pdf") + ": " + g_strerror(ENOTDIR));

  fs::create_directory(at("taken.pdf"));
  const Outcome onto_folder = write_pdf_bytes(at("taken.pdf"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(onto_folder.error, "Couldn't write PDF " + at("taken.pdf") + ": not a regular file");
}

TEST_F(CallsheetFiles, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  fs::create_directory(at("real"));
  put(at("real/shoot.tessaryn"), "old");
  // Relative links resolve against the test folder. A write through a chain of two links lands in
  // real/shoot.tessaryn, and a write through the dangling link creates real/new.tessaryn, with
  // every link still a link afterwards. Two links that point at each other make the write fail
  // with ELOOP.
  fs::create_symlink("real/shoot.tessaryn", at("link.tessaryn"));
  fs::create_symlink(at("link.tessaryn"), at("link-to-link.tessaryn"));
  fs::create_symlink("real/new.tessaryn", at("dangling.tessaryn"));

  ASSERT_TRUE(write_callsheet(at("link-to-link.tessaryn"), "new").ok);
  ASSERT_TRUE(write_callsheet(at("dangling.tessaryn"), "made").ok);

  EXPECT_TRUE(fs::is_symlink(at("link.tessaryn")));
  EXPECT_TRUE(fs::is_symlink(at("link-to-link.tessaryn")));
  EXPECT_EQ(contents(at("real/shoot.tessaryn")), "new");
  EXPECT_TRUE(fs::is_symlink(at("dangling.tessaryn")));
  EXPECT_EQ(contents(at("real/new.tessaryn")), "made");

  fs::create_symlink("loop-b.tessaryn", at("loop-a.tessaryn"));
  fs::create_symlink("loop-a.tessaryn", at("loop-b.tessaryn"));
  EXPECT_EQ(write_callsheet(at("loop-a.tessaryn"), "x").error,
            "Couldn't write " + at("loop-a.tessaryn") + ": " + g_strerror(ELOOP));
}

TEST_F(CallsheetFiles, SavingAFileWithSeveralLinksKeepsThemOneFile) {
  put(at("shoot.tessaryn"), "old");
  // With two hard links the save happens in place, so both names still refer to one file. Writing
  // a longer sheet and then a shorter one checks that the file is cut to the new length, and only
  // the two names remain.
  fs::create_hard_link(at("shoot.tessaryn"), at("shared.tessaryn"));

  ASSERT_TRUE(write_callsheet(at("shoot.tessaryn"), "a longer new sheet").ok);
  ASSERT_TRUE(write_callsheet(at("shared.tessaryn"), "short").ok);

  EXPECT_TRUE(fs::equivalent(at("shoot.tessaryn"), at("shared.tessaryn")));
  EXPECT_EQ(contents(at("shoot.tessaryn")), "short");
  std::vector<std::string> names = names_in_folder();
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"shared.tessaryn", "shoot.tessaryn"})) << "the old content's copy is gone";
}

TEST_F(CallsheetFiles, AFailedInPlaceSaveLeavesTheOldContent) {
  const std::string old_sheet = "{\"job\": \"old\"}";
  put(at("shoot.tessaryn"), old_sheet);
  fs::create_hard_link(at("shoot.tessaryn"), at("shared.tessaryn"));

  Outcome written;
  {
    // The in-place save fails under a 64-byte limit. Afterwards the other link must still read the
    // old content, the two names must still be one file, and no extra copy may be left in the
    // folder.
    FileSizeLimit limit(64);
    written = write_callsheet(at("shoot.tessaryn"), std::string(4096, 'x'));
  }

  EXPECT_EQ(written.error, "Couldn't write " + at("shoot.tessaryn") + ": " + g_strerror(EFBIG));
  EXPECT_EQ(contents(at("shared.tessaryn")), old_sheet);
  EXPECT_TRUE(fs::equivalent(at("shoot.tessaryn"), at("shared.tessaryn")));
  EXPECT_EQ(names_in_folder().size(), 2u) << "the old content's copy is gone";
}

// Saves `path` as someone who may write the file but not add entries to its
// folder. Root passes every permission check, so as root the save runs in a
// child that has become the unprivileged user "nobody".
Outcome save_without_folder_rights(const fs::path& folder, const std::string& path, const std::string& content) {
  constexpr uid_t kNobody = 65534;
  // As an ordinary user, the folder is made read and search only for the save. Its full owner
  // rights are restored afterwards, so later steps can add and remove entries again.
  if (geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Outcome written = write_callsheet(path, content);
    fs::permissions(folder, fs::perms::owner_all);
    return written;
  }
  // As root, the folder gets mode 0755 and the file is handed to nobody. nobody can then reach and
  // write the file but cannot add entries to the folder.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  if (chown(path.c_str(), kNobody, kNobody) != 0) return Outcome::failure("chown failed");
  // The child reports through the pipe: empty text means success, anything else is the error
  // message. _exit ends the forked copy without running the test framework's exit handlers.
  int channel[2];
  if (pipe(channel) != 0) return Outcome::failure("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string answer = "dropping privileges failed";
    // setgid must come before setuid, because once the user id is dropped the process can no
    // longer change its group.
    if (setgid(kNobody) == 0 && setuid(kNobody) == 0) {
      const Outcome written = write_callsheet(path, content);
      answer = written.ok ? "" : written.error;
    }
    if (write(channel[1], answer.data(), answer.size()) < 0) _exit(2);
    _exit(0);
  }
  // The parent closes its write end so that read reaches end of file once the child is done, then
  // collects the whole answer.
  close(channel[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return answer.empty() ? Outcome::success() : Outcome::failure(answer);
}

TEST_F(CallsheetFiles, AFolderThatRefusesNewEntriesStillTakesASave) {
  const std::string path = at("shoot.tessaryn");
  put(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);

  // The folder takes no new entries, so save_method_for's InPlace choice is what lets the save
  // succeed, and no temporary file appears.
  const Outcome written = save_without_folder_rights(folder_, path, "new sheet");

  EXPECT_TRUE(written.ok) << written.error;
  EXPECT_EQ(contents(path), "new sheet");
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"shoot.tessaryn"});
}

TEST(SaveMethod, RenamesOverTheFileOnlyWhereThatKeepsWhatTheProducerHas) {
  struct Case {
    SaveTarget target;
    SaveMethod method;
  };
  // A missing file is replaced whether or not the folder accepts entries. A regular file with one
  // link in a writable folder is replaced. A second link or a folder closed to new entries forces
  // InPlace, and an existing non-regular file is NotAFile.
  const Case cases[] = {
      {{.exists = false, .regular_file = false, .links = 0, .folder_accepts_entries = true}, SaveMethod::Replace},
      {{.exists = false, .regular_file = false, .links = 0, .folder_accepts_entries = false}, SaveMethod::Replace},
      {{.exists = true, .regular_file = true, .links = 1, .folder_accepts_entries = true}, SaveMethod::Replace},
      {{.exists = true, .regular_file = true, .links = 2, .folder_accepts_entries = true}, SaveMethod::InPlace},
      {{.exists = true, .regular_file = true, .links = 1, .folder_accepts_entries = false}, SaveMethod::InPlace},
      {{.exists = true, .regular_file = false, .links = 1, .folder_accepts_entries = true}, SaveMethod::NotAFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(save_method_for(c.target), c.method)
        << c.target.exists << c.target.regular_file << c.target.links << c.target.folder_accepts_entries;
  }
}

TEST(SavePanelNames, BlankNamesFallBackAndOthersStayAsTyped) {
  struct Case {
    std::string typed, callsheet, pdf;
  };
  // Only blank input falls back to the defaults, counting tabs, line feeds and the ideographic
  // space as blank. Any other text keeps its surrounding spaces.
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
  // The .pdf check ignores case and looks only at the final extension. So sheet.pdf.txt and
  // sheet.xpdf get .pdf appended, and a name that is just pdf becomes pdf.pdf.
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
