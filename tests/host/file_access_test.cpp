/*
 * Tests FileAccess, which allows reading and writing of documents, PDFs, contact files and dropped
 * files only for paths recorded in its grants. A path gets a grant from a panel answer or from
 * allow_reading, and each panel kind grants only its own use: an opened document is readable, a
 * saved document is writable, and a PDF or contacts target is writable only through the matching
 * write call. A refusal returns a message naming the path and leaves the disk unchanged. Document
 * grants are kept in the record file given to the constructor, so a new FileAccess on the same
 * record finds them again.
 */
#include "core/file_access.hpp"
#include "core/file_commands.hpp"
#include "core/panels.hpp"
#include "support/temp_folder.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessaryn {
namespace {

// True when the read returned the file rather than an error message.
bool reads(const std::variant<SealedFile, std::string>& read) { return std::holds_alternative<SealedFile>(read); }

namespace fs = std::filesystem;

class FileAccessTest : public test_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Creates the folder that will hold the record file before any FileAccess is built on it.
    fs::create_directory(folder_ / "data");
  }

  std::string record() const { return at("data/documents.json"); }
};

TEST_F(FileAccessTest, RefusalsNameThePathAndTouchNothing) {
  put(at("id_rsa"), "secret");
  put(at("bashrc"), "PATH=/usr/bin");
  FileAccess files(record());

  // Reading a path that was never granted gives the error-string alternative instead of file
  // contents.
  const auto read = files.read_callsheet(at("id_rsa"));
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read),
            "Couldn't read " + at("id_rsa") +
                ": the producer has not opened this file, chosen it in a panel or handed it to the app");

  const Outcome written = files.write_callsheet(at("bashrc"), "evil");
  EXPECT_EQ(written.error, "Couldn't write " + at("bashrc") +
                               ": the producer has not opened or saved this document, nor chosen it in a save panel");
  const Outcome pdf = files.write_pdf_bytes(at("autostart/evil.desktop"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(pdf.error, "Couldn't write PDF " + at("autostart/evil.desktop") +
                           ": the producer has not chosen this file in the PDF save panel");
  const Outcome renamed = files.rename_callsheet(at("id_rsa"), at("id_rsa.tessaryn"));
  EXPECT_EQ(renamed.error, "Couldn't rename " + at("id_rsa") + " → " + at("id_rsa.tessaryn") +
                               ": only a document the producer opened or saved can be renamed");

  EXPECT_EQ(contents(at("id_rsa")), "secret");
  EXPECT_EQ(contents(at("bashrc")), "PATH=/usr/bin");
  // The refused writes and rename left the originals as they were, created no autostart folder and
  // produced no renamed file.
  EXPECT_FALSE(fs::exists(at("autostart")));
  EXPECT_FALSE(fs::exists(at("id_rsa.tessaryn")));
}

TEST_F(FileAccessTest, PanelChoicesGrantWhatThePanelWasFor) {
  put(at("Opened.tessaryn"), "{}");
  FileAccess files(record());

  // An open panel returns the chosen path. The PDF save panel appends .pdf to a name without it,
  // and a cancelled panel (nullopt) answers null.
  EXPECT_EQ(answer_panel(PanelKind::OpenDocument, at("Opened.tessaryn"), files.grants()), at("Opened.tessaryn"));
  answer_panel(PanelKind::SaveDocument, at("Saved.tessaryn"), files.grants());
  EXPECT_EQ(answer_panel(PanelKind::SavePdf, at("Sheet"), files.grants()), at("Sheet.pdf"));
  EXPECT_EQ(answer_panel(PanelKind::OpenDocument, std::nullopt, files.grants()), nullptr);

  EXPECT_TRUE(reads(files.read_callsheet(at("Opened.tessaryn"))));
  // A save grant allows writing only, so the saved path is still unreadable; the PDF grant does
  // not allow a document write either.
  EXPECT_FALSE(reads(files.read_callsheet(at("Saved.tessaryn"))));
  EXPECT_TRUE(files.write_callsheet(at("Saved.tessaryn"), "{\"a\": 1}").ok);
  EXPECT_FALSE(files.write_callsheet(at("Sheet.pdf"), "{}").ok);
  EXPECT_TRUE(files.write_pdf_bytes(at("Sheet.pdf"), std::vector<std::uint8_t>{'%', 'P'}).ok);
  EXPECT_EQ(contents(at("Saved.tessaryn")), "{\"a\": 1}");
  EXPECT_EQ(contents(at("Sheet.pdf")), "%P");

  EXPECT_EQ(answer_panel(PanelKind::SaveVCard, at("People"), files.grants()), at("People.vcf"));
  // The existing upper-case .CSV extension is kept as chosen instead of having another one added.
  EXPECT_EQ(answer_panel(PanelKind::SaveCsv, at("People.CSV"), files.grants()), at("People.CSV"));
  EXPECT_TRUE(files.write_contacts_file(at("People.vcf"), "BEGIN:VCARD").ok);
  EXPECT_TRUE(files.write_contacts_file(at("People.CSV"), "Name").ok);
  EXPECT_EQ(files.write_contacts_file(at("Sheet.pdf"), "x").error,
            "Couldn't write " + at("Sheet.pdf") + ": the producer has not chosen this file in the contacts save panel");
  // Contacts grants don't carry over to document or PDF writes, and the earlier contents stay
  // untouched.
  EXPECT_FALSE(files.write_callsheet(at("People.vcf"), "{}").ok);
  EXPECT_FALSE(files.write_pdf_bytes(at("People.vcf"), std::vector<std::uint8_t>{1}).ok);
  EXPECT_EQ(contents(at("People.vcf")), "BEGIN:VCARD");
  EXPECT_EQ(contents(at("Sheet.pdf")), "%P");
}

TEST_F(FileAccessTest, DroppedFilesAreReadWholeOnlyOnceGrantedAndWithinTheirBound) {
  const std::string plan = at("floor plan.png");
  // The length of 16 is given explicitly so the embedded NUL bytes stay in the string; the decoded
  // base64 must match all 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  put(plan, png);
  FileAccess files(record());

  // A dropped file needs a reading grant like any other read.
  EXPECT_EQ(files.read_dropped_file(plan).error,
            "Couldn't read " + plan + ": the producer has not opened this file, chosen it in a panel or handed it to the app");

  files.grants().allow_reading(plan);
  const Outcome read = files.read_dropped_file(plan);
  ASSERT_TRUE(read.ok) << read.error;
  // The value holds the file's base name, its mimeType and the whole file as base64.
  EXPECT_EQ(read.value["name"], "floor plan.png");
  EXPECT_EQ(read.value["mimeType"], "image/png");
  gsize length = 0;
  // g_base64_decode allocates the result, which is freed with g_free below.
  guchar* bytes = g_base64_decode(read.value["base64"].get<std::string>().c_str(), &length);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), png);
  g_free(bytes);

  fs::create_directory(at("folder"));
  files.grants().allow_reading(at("folder"));
  // A granted directory is still refused because it is not a file.
  EXPECT_EQ(files.read_dropped_file(at("folder")).error, "Couldn't read " + at("folder") + ": it is not a file");

  const std::string huge = at("huge.mov");
  std::ofstream(huge).close();
  // Only the size matters, so resize_file makes the file one byte larger than kMaxDroppedFileBytes
  // without writing any content.
  fs::resize_file(huge, kMaxDroppedFileBytes + 1);
  files.grants().allow_reading(huge);
  EXPECT_EQ(files.read_dropped_file(huge).error, "Couldn't read " + huge + ": files over 100 MB can't be added");
}

TEST_F(FileAccessTest, NoCommandCreatesAFolder) {
  FileAccess files(record());
  // Both granted paths lie in folders that don't exist. Each write must fail with its usual prefix
  // and leave those folders absent.
  answer_panel(PanelKind::SavePdf, at("exports/Sheet.pdf"), files.grants());
  answer_panel(PanelKind::SaveDocument, at("jobs/Shoot.tessaryn"), files.grants());

  EXPECT_TRUE(files.write_pdf_bytes(at("exports/Sheet.pdf"), std::vector<std::uint8_t>{1})
                  .error.starts_with("Couldn't write PDF " + at("exports/Sheet.pdf") + ": "));
  EXPECT_TRUE(files.write_callsheet(at("jobs/Shoot.tessaryn"), "{}")
                  .error.starts_with("Couldn't write " + at("jobs/Shoot.tessaryn") + ": "));
  EXPECT_FALSE(fs::exists(at("exports")));
  EXPECT_FALSE(fs::exists(at("jobs")));
}

TEST_F(FileAccessTest, DocumentsOpenedSavedAndRenamedStayReachableAfterARelaunch) {
  put(at("Opened.tessaryn"), "{}");
  put(at("Chip.tessaryn"), "{}");
  {
    // The inner scope destroys this FileAccess before relaunched is built from the same record, as
    // happens across a restart.
    FileAccess files(record());
    answer_panel(PanelKind::OpenDocument, at("Opened.tessaryn"), files.grants());
    answer_panel(PanelKind::OpenDocument, at("Chip.tessaryn"), files.grants());
    answer_panel(PanelKind::SaveDocument, at("Saved.tessaryn"), files.grants());
    ASSERT_TRUE(reads(files.read_callsheet(at("Opened.tessaryn"))));
    ASSERT_TRUE(reads(files.read_callsheet(at("Chip.tessaryn"))));
    ASSERT_TRUE(files.write_callsheet(at("Saved.tessaryn"), "{}").ok);
    // The rename moves the grant from Chip.tessaryn to Wrap.tessaryn.
    ASSERT_TRUE(files.rename_callsheet(at("Chip.tessaryn"), at("Wrap.tessaryn")).ok);
  }
  FileAccess relaunched(record());

  for (const std::string name : {"Opened.tessaryn", "Saved.tessaryn", "Wrap.tessaryn"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(reads(relaunched.read_callsheet(at(name))));
    EXPECT_TRUE(relaunched.write_callsheet(at(name), "{\"saved\": true}").ok);
  }
  // Recreating the old name shows that the rename dropped its grant rather than copying it.
  put(at("Chip.tessaryn"), "{}");
  EXPECT_FALSE(reads(relaunched.read_callsheet(at("Chip.tessaryn")))) << "renamed away";
}

TEST_F(FileAccessTest, AnUnreadableRecordStartsEmpty) {
  // A record that isn't JSON is read as holding no grants, so even an existing document can't be
  // read.
  put(record(), "not json");
  put(at("Doc.tessaryn"), "{}");
  FileAccess files(record());
  EXPECT_FALSE(reads(files.read_callsheet(at("Doc.tessaryn"))));
}

}  // namespace
}  // namespace tessaryn
