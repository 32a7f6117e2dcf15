/*
 * Tests PathGrants, which decides which absolute paths may be read, saved as a document, written
 * as a PDF, or renamed. It starts from a record of known documents and gains grants through
 * allow_reading, allow_document_save and allow_pdf_save. Each refuse_* call returns nullopt or a
 * refusal text. note_document and note_renamed update the known documents, newest first, capped at
 * kMaxKnownDocuments.
 */
#include "core/path_grants.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaryn {
namespace {

using namespace std::string_literals;

// Two known documents, two read-only grants, two document-save grants and one PDF-save grant.
PathGrants producer_grants() {
  PathGrants grants({"/docs/Known.tessaryn", "/docs/Old.marlowen"});
  grants.allow_reading("/home/p/Opened.tessaryn");
  grants.allow_reading("/home/p/notes.txt");
  grants.allow_document_save("/home/p/New.tessaryn");
  grants.allow_document_save("/home/p/NoSuffix");
  grants.allow_pdf_save("/home/p/Sheet.pdf");
  return grants;
}

// said maps an absent refusal to an empty text, so kAllowed sits in the same string columns as the
// refusals.
constexpr auto kAllowed = "";
constexpr auto kNotAbsolute = "the path is not absolute";
constexpr auto kNotReadable = "the producer has not opened this file, chosen it in a panel or handed it to the app";
constexpr auto kNotWritable =
    "the producer has not opened or saved this document, nor chosen it in a save panel";
constexpr auto kNotPdf = "the producer has not chosen this file in the PDF save panel";

std::string said(const std::optional<std::string>& refusal) {
  return refusal.value_or("");
}

TEST(PathGrants, ReadsAndWritesNeedTheRightGrant) {
  struct Case {
    std::string path, read, write_document, write_pdf;
  };
  // Paths are matched exactly, with no normalising. So a ".." detour, a trailing slash and an
  // embedded NUL (kept by the "s" literal) do not match their granted neighbours. A save-panel
  // grant for a name without .tessaryn still gets the suffix refusal. Relative paths are refused
  // in every column.
  const Case cases[] = {
      // Remembered documents: read and saved in place, .marlowen ones too.
      {"/docs/Known.tessaryn", kAllowed, kAllowed, kNotPdf},
      {"/docs/Old.marlowen", kAllowed, kAllowed, kNotPdf},
      // Opened or handed over but not yet read: for reading only.
      {"/home/p/Opened.tessaryn", kAllowed, kNotWritable, kNotPdf},
      {"/home/p/notes.txt", kAllowed, kNotWritable, kNotPdf},
      // Chosen in a save panel: for that kind of file only, with its suffix.
      {"/home/p/New.tessaryn", kNotReadable, kAllowed, kNotPdf},
      {"/home/p/NoSuffix", kNotReadable, "a call sheet document's name ends in .tessaryn", kNotPdf},
      {"/home/p/Sheet.pdf", kNotReadable, kNotWritable, kAllowed},
      // Never granted.
      {"/root/.ssh/id_rsa", kNotReadable, kNotWritable, kNotPdf},
      {"/home/p/.bashrc", kNotReadable, kNotWritable, kNotPdf},
      {"/home/p/../p/New.tessaryn", kNotReadable, kNotWritable, kNotPdf},
      {"/docs/Known.tessaryn\0.txt"s, kNotReadable, kNotWritable, kNotPdf},
      {"/home/p/Opened.tessaryn/", kNotReadable, kNotWritable, kNotPdf},
      // Relative paths would land under the host's working folder.
      {"docs/Known.tessaryn", kNotAbsolute, kNotAbsolute, kNotAbsolute},
      {"Sheet.pdf", kNotAbsolute, kNotAbsolute, kNotAbsolute},
      {"", kNotAbsolute, kNotAbsolute, kNotAbsolute},
  };
  const PathGrants grants = producer_grants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(said(grants.refuse_read(c.path)), c.read);
    EXPECT_EQ(said(grants.refuse_document_write(c.path)), c.write_document);
    EXPECT_EQ(said(grants.refuse_pdf_write(c.path)), c.write_pdf);
  }
}

TEST(PathGrants, RenamesStayWithinTheFolderBetweenDocumentNames) {
  struct Case {
    std::string old_path, new_path, refusal;
  };
  constexpr auto kNotKnown = "only a document the producer opened or saved can be renamed";
  constexpr auto kOtherFolder = "a document is renamed within its own folder";
  constexpr auto kWrongSuffix = "the new name must end in .tessaryn";
  // Only known documents may be renamed; a save-panel or read grant is not enough. The new path
  // must share the old one's literal folder, so ".." and subfolders are refused. It must end in
  // .tessaryn in any case, or in .marlowen when the old one does. ".tessaryn" on its own is
  // refused. A relative path on either side is refused as not absolute.
  const Case cases[] = {
      {"/docs/Known.tessaryn", "/docs/Wrap.tessaryn", kAllowed},
      {"/docs/Known.tessaryn", "/docs/Wrap.TESSARYN", kAllowed},
      {"/docs/Old.marlowen", "/docs/Wrap.marlowen", kAllowed},
      {"/docs/Old.marlowen", "/docs/Wrap.tessaryn", kAllowed},
      {"/docs/Known.tessaryn", "/docs/Wrap.marlowen", kWrongSuffix},
      {"/docs/Known.tessaryn", "/docs/Wrap.txt", kWrongSuffix},
      {"/docs/Known.tessaryn", "/docs/.tessaryn", kWrongSuffix},
      {"/docs/Known.tessaryn", "/home/p/.config/autostart/evil.tessaryn", kOtherFolder},
      {"/docs/Known.tessaryn", "/docs/sub/Wrap.tessaryn", kOtherFolder},
      {"/docs/Known.tessaryn", "/docs/../Wrap.tessaryn", kOtherFolder},
      {"/home/p/Opened.tessaryn", "/home/p/Wrap.tessaryn", kNotKnown},
      {"/home/p/New.tessaryn", "/home/p/Wrap.tessaryn", kNotKnown},
      {"/root/.ssh/id_rsa", "/root/.ssh/id_rsa.tessaryn", kNotKnown},
      {"/docs/Known.tessaryn", "Wrap.tessaryn", kNotAbsolute},
      {"docs/Known.tessaryn", "/docs/Wrap.tessaryn", kNotAbsolute},
  };
  const PathGrants grants = producer_grants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_path + " -> " + c.new_path);
    EXPECT_EQ(said(grants.refuse_rename(c.old_path, c.new_path)), c.refusal);
  }
}

TEST(PathGrants, OpenedSavedAndRenamedDocumentsAreRememberedNewestFirst) {
  PathGrants grants = producer_grants();

  // The first note of a .tessaryn path returns true. Noting it again returns false, and a
  // non-document name is never added.
  EXPECT_TRUE(grants.note_document("/home/p/Opened.tessaryn"));
  EXPECT_FALSE(grants.note_document("/home/p/Opened.tessaryn"));
  EXPECT_FALSE(grants.note_document("/home/p/notes.txt"));  // not a document: read this session only
  grants.note_renamed("/docs/Known.tessaryn", "/docs/Wrap.tessaryn");

  // The rename moves the new name to the front and drops the old one. Afterwards the old path
  // cannot even be read.
  EXPECT_EQ(grants.known_documents(),
            (std::vector<std::string>{"/docs/Wrap.tessaryn", "/home/p/Opened.tessaryn", "/docs/Old.marlowen"}));
  EXPECT_EQ(grants.refuse_document_write("/home/p/Opened.tessaryn"), std::nullopt);
  EXPECT_EQ(said(grants.refuse_read("/docs/Known.tessaryn")), kNotReadable);
  EXPECT_EQ(said(grants.refuse_document_write("/home/p/notes.txt")), kNotWritable);
}

TEST(PathGrants, TheRecordKeepsOnlyAbsoluteDocumentsAndStaysBounded) {
  // The record holds a relative path, a non-document name, then kMaxKnownDocuments + 1 documents.
  std::vector<std::string> record{"relative.tessaryn", "/home/p/.bashrc", "/docs/A.tessaryn"};
  for (std::size_t i = 0; i < kMaxKnownDocuments; ++i) record.push_back("/docs/" + std::to_string(i) + ".tessaryn");
  PathGrants grants(record);

  // Both dropped entries lose any grant. Capping keeps the front, so "/docs/A.tessaryn" stays
  // first and the last numbered document is dropped.
  EXPECT_EQ(grants.known_documents().size(), kMaxKnownDocuments);
  EXPECT_EQ(grants.known_documents().front(), "/docs/A.tessaryn");
  EXPECT_EQ(said(grants.refuse_read("/home/p/.bashrc")), kNotReadable);

  grants.note_document("/docs/Newest.tessaryn");
  // A newly noted document goes first, and the list stays at the cap.
  EXPECT_EQ(grants.known_documents().size(), kMaxKnownDocuments);
  EXPECT_EQ(grants.known_documents().front(), "/docs/Newest.tessaryn");
}

}  // namespace
}  // namespace tessaryn
