/*
 * Tests how an email request from the page is read into an EmailPayload, and the log line and
 * reply built from it. read_email_payload accepts each recipient and attachment either as an
 * object with named fields or as a positional array, and returns a payload or an error text.
 * dispatch binds a local send_email handler to a CommandDispatcher and runs a complete JSON
 * request through it. Expected errors therefore carry the command and argument prefixes, and
 * duplicate keys fail as a malformed request.
 */
#include "core/command_table.hpp"
#include "core/email_payload.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// What the bridge answers a send_email request with, read as the page reads it.
Outcome dispatch(const std::string& payload_json) {
  // A fresh dispatcher per call, with only send_email bound.
  CommandDispatcher dispatcher;
  dispatcher.bind("send_email", [](const CommandContext&, const Json& params, Reply reply) {
    // std::get throws std::bad_variant_access if read_email_payload returned an error text instead
    // of a payload.
    const auto payload = std::get<EmailPayload>(read_email_payload(params["payload"]));
    // Zero recipients across to, cc and bcc fails with kNoRecipients, whose text the table expects
    // to be "No recipients on this email".
    if (recipient_count(payload) == 0) return reply(Outcome::failure(kNoRecipients));
    // On success the reply value is the total recipient count.
    reply(Outcome::success(static_cast<int>(recipient_count(payload))));
  });
  Outcome answer;
  // The reply callback stores the outcome in answer, which is returned right after, so the test
  // relies on the reply being given during this call.
  dispatcher.dispatch({"main"}, R"({"method":"send_email","params":{"payload":)" + payload_json + "}}",
                      [&answer](Outcome outcome) { answer = std::move(outcome); });
  return answer;
}

EmailPayload read(const std::string& json) {
  return std::get<EmailPayload>(read_email_payload(Json::parse(json)));
}

TEST(EmailPayload, ReadsObjectAndArrayFormsAlike) {
  const EmailPayload objects = read(R"({
    "from": "Pat <pat@example.com>",
    "to": [{"email": "a@example.com", "name": "Ann"}],
    "cc": [{"email": "b@example.com", "name": null}],
    "bcc": [{"email": "c@example.com"}],
    "subject": "Shoot", "body": "Hi",
    "attachments": [{"fileName": "sheet.pdf", "mime": "application/pdf", "dataUrl": "data:application/pdf;base64,JVBE"}]
  })");
  // Array forms are [email, name] for recipients and [fileName, mime, dataUrl] for attachments. A
  // missing second element reads as no name, the same as null.
  const EmailPayload arrays = read(R"({
    "to": [["a@example.com", "Ann"]], "cc": [["b@example.com", null]], "bcc": [["c@example.com"]],
    "attachments": [["sheet.pdf", "application/pdf", "data:application/pdf;base64,JVBE"]]
  })");
  for (const EmailPayload* payload : {&objects, &arrays}) {
    ASSERT_EQ(payload->to.size(), 1U);
    EXPECT_EQ(payload->to[0].email, "a@example.com");
    EXPECT_EQ(payload->to[0].name, "Ann");
    EXPECT_EQ(payload->cc[0].name, std::nullopt);
    EXPECT_EQ(payload->bcc[0].email, "c@example.com");
    EXPECT_EQ(payload->attachments[0].file_name, "sheet.pdf");
    EXPECT_EQ(payload->attachments[0].data_url, "data:application/pdf;base64,JVBE");
    // One count per entry across to, cc and bcc: 1 + 1 + 1 = 3.
    EXPECT_EQ(recipient_count(*payload), 3U);
  }
  EXPECT_EQ(objects.from, "Pat <pat@example.com>");
  // The array payload has no subject key, so subject stays unset rather than becoming an empty
  // string.
  EXPECT_EQ(arrays.subject, std::nullopt);
}

TEST(EmailPayload, AbsentAndNullListsCountNothing) {
  // null lists read as empty, so only the single bcc address counts.
  const EmailPayload payload = read(R"({"to": null, "bcc": [["only@example.com"]], "attachments": null})");
  EXPECT_EQ(recipient_count(payload), 1U);
  EXPECT_TRUE(payload.attachments.empty());
}

TEST(EmailPayload, TheBridgeRefusesMalformedRequestsAndEmptyOnes) {
  struct Case {
    std::string payload;
    std::string error;
  };
  // A recipient array holds at most two elements; an empty array has no email and fails the same
  // way as an object without one.
  const std::vector<Case> cases{
      {R"({"to": [{"name": "Ann"}]})", "Command send_email: the argument payload: to[0]: the field email is missing"},
      {R"({"to": [[]]})", "Command send_email: the argument payload: to[0]: the field email is missing"},
      {R"({"to": [["a@x", "Ann", "extra"]]})",
       "Command send_email: the argument payload: to[0]: must be an array of at most 2 elements"},
      {R"({"to": [["a@x"]], "attachments": [{"mime": "text/plain"}]})",
       "Command send_email: the argument payload: attachments[0]: the field fileName is missing"},
      {R"({"to": "a@x"})", "Command send_email: the argument payload: the field to must be a list"},
      {R"({"to": [["a@x"]], "subject": 7})", "Command send_email: the argument payload: the field subject must be text"},
      {R"({"to": [["a@x"]], "subject": "a\u0000b"})",
       "Command send_email: the argument payload: the field subject must not contain the character U+0000"},
      {R"({"to": [["a@x"]], "subject": "one", "subject": "two"})",
       "Malformed request: the key \"subject\" is given twice"},
      {R"({"to": [{"email": "a@x", "email": "b@x"}]})", "Malformed request: the key \"email\" is given twice"},
      {R"({"to": [], "cc": [], "bcc": []})", "No recipients on this email"},
      {R"({})", "No recipients on this email"},
  };
  for (const Case& c : cases) {
    const Outcome answer = dispatch(c.payload);
    EXPECT_FALSE(answer.ok) << c.payload;
    EXPECT_EQ(answer.error, c.error) << c.payload;
  }
}

TEST(EmailPayload, LogsOneLineWithTheSubjectEscaped) {
  struct Case {
    std::string payload;
    std::string line;
  };
  // The expected subject is escaped JSON-style (quote, backslash, newline), so the log stays on
  // one line. A missing subject prints (no subject), and the fields are separated by U+00B7.
  const std::vector<Case> cases{
      {R"({"bcc": [["a@x"]], "subject": "Say \"hi\" \\ bye\nnow"})",
       "[send_email] scaffolded send \u00b7 subject=\"Say \\\"hi\\\" \\\\ bye\\nnow\" \u00b7 recipients=1 \u00b7 attachments=0"},
      {R"({"to": [["a@x"]], "cc": [["b@x"]], "attachments": [["a.pdf"], ["b.txt"]]})",
       "[send_email] scaffolded send \u00b7 subject=(no subject) \u00b7 recipients=2 \u00b7 attachments=2"},
  };
  for (const Case& c : cases) EXPECT_EQ(send_log_line(read(c.payload)), c.line);
}

TEST(EmailPayload, RepliesWithItsKeysInOrder) {
  // With false the reply holds exactly the three keys ok, scaffolded and message, in that order;
  // with true it has openedInMailProgram set to true.
  const std::string plain = send_reply_json(false);
  EXPECT_TRUE(plain.starts_with(R"({"ok":true,"scaffolded":true,"message":")")) << plain;
  EXPECT_EQ(Json::parse(plain).size(), 3U);
  EXPECT_EQ(Json::parse(send_reply_json(true))["openedInMailProgram"], true);
}

}  // namespace
}  // namespace tessaryn
