/*
 * Tests preparing an email for handoff to the desktop mail program. attachment_file_name reduces a
 * name to one path component, and data_url_bytes decodes only Base64 data URLs.
 * prepare_mail_handoff writes each attachment that has content into a new folder under the outbox,
 * then returns that folder with the xdg-email argument list, or returns an error text.
 * clear_mail_outbox removes the prepared folder, as the test checks.
 */
#include "core/mail_handoff.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tessaryn {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class MailHandoffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so folder holds the created path afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "mail-handoff-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root_ = folder;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST(MailHandoffNames, AnAttachmentNameIsOneHarmlessPathComponent) {
  EXPECT_EQ(attachment_file_name("Shot List_Summer.pdf"), "Shot List_Summer.pdf");
  // Slashes and line breaks become underscores. A name that is just .. or empty becomes
  // attachment, and a long name is cut to at most 200 bytes.
  EXPECT_EQ(attachment_file_name("../../.ssh/authorized_keys"), ".._.._.ssh_authorized_keys");
  EXPECT_EQ(attachment_file_name("line\nbreak"), "line_break");
  EXPECT_EQ(attachment_file_name(".."), "attachment");
  EXPECT_EQ(attachment_file_name(""), "attachment");
  EXPECT_LE(attachment_file_name(std::string(300, 'a') + "\u00e9").size(), 200U);
}

TEST(MailHandoffNames, OnlyBase64DataUrlsGiveBytes) {
  // Only a data URL marked ;base64 yields bytes, and an empty payload gives an empty string. Plain
  // data URLs, bad Base64 and other schemes give nullopt.
  EXPECT_EQ(data_url_bytes("data:text/plain;base64,aGk="), "hi");
  EXPECT_EQ(data_url_bytes("data:;base64,"), "");
  EXPECT_EQ(data_url_bytes("data:text/plain,hi"), std::nullopt);
  EXPECT_EQ(data_url_bytes("data:text/plain;base64,aGk*"), std::nullopt);
  EXPECT_EQ(data_url_bytes("file:///etc/passwd"), std::nullopt);
}

TEST_F(MailHandoffTest, WritesTheAttachmentsPrivatelyAndBuildsTheCommand) {
  EmailPayload payload;
  // The blank address is left out of the command.
  payload.to = {{"to@example.com", "To"}, {"  ", std::nullopt}};
  payload.cc = {{"cc@example.com", std::nullopt}};
  // This address appears in argv only as the value after --bcc, not as an option of its own.
  payload.bcc = {{"--attach=/etc/passwd", std::nullopt}};
  payload.subject = "Summer — Call Sheet";
  payload.body = "";
  // The first name's leading / becomes _, and notes.txt, which has no content, is left out of
  // argv.
  payload.attachments = {{"/etc/Call sheet.pdf", "application/pdf", "data:application/pdf;base64,JVBERi0="},
                         {"Call sheet.pdf", "", "data:application/octet-stream;base64,AAEC"},
                         {"notes.txt", std::nullopt, std::nullopt}};
  const auto prepared = prepare_mail_handoff(payload, root_ / "outbox");
  ASSERT_TRUE(std::holds_alternative<MailHandoff>(prepared)) << std::get<std::string>(prepared);
  const MailHandoff& handoff = std::get<MailHandoff>(prepared);

  struct stat info{};
  ASSERT_EQ(stat(handoff.folder.c_str(), &info), 0);
  // The attachment folder is readable only by its owner.
  EXPECT_EQ(info.st_mode & 0777, 0700U);
  EXPECT_EQ(handoff.folder.parent_path(), root_ / "outbox");

  const std::filesystem::path first = handoff.folder / "_etc_Call sheet.pdf";
  const std::filesystem::path second = handoff.folder / "Call sheet.pdf";
  EXPECT_EQ(read_file(first), "%PDF-");
  EXPECT_EQ(read_file(second), std::string("\x00\x01\x02", 3));
  // The empty body adds no --body argument. Addresses come before the subject, and the attachments
  // come last.
  const std::vector<std::string> expected{
      "xdg-email", "--utf8", "--to", "to@example.com", "--cc", "cc@example.com", "--bcc", "--attach=/etc/passwd",
      "--subject", "Summer — Call Sheet", "--attach", first.string(), "--attach", second.string()};
  EXPECT_EQ(handoff.argv, expected);

  // Clearing the outbox removes this handoff's folder.
  clear_mail_outbox(root_ / "outbox");
  EXPECT_FALSE(std::filesystem::exists(handoff.folder));
}

TEST_F(MailHandoffTest, RefusesContentThatIsNotAFile) {
  EmailPayload payload;
  payload.to = {{"to@example.com", std::nullopt}};
  // A file URL given as content is refused with an error naming the attachment, rather than being
  // read.
  payload.attachments = {{"x.txt", std::nullopt, "file:///etc/passwd"}};
  const auto prepared = prepare_mail_handoff(payload, root_ / "outbox");
  ASSERT_TRUE(std::holds_alternative<std::string>(prepared));
  EXPECT_EQ(std::get<std::string>(prepared), "Couldn't attach x.txt: its content is not a Base64 data URL");
}

}  // namespace
}  // namespace tessaryn
