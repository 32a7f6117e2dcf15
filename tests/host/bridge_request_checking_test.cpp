#include "core/bridge_protocol.hpp"
#include "core/command_table.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tessaryn {
namespace {

struct Recorded {
  int replies = 0;
  Outcome last;
  bool ran = false;
};

CommandDispatcher dispatcher_with_read(Recorded& rec, bool throws = false) {
  CommandDispatcher dispatcher;
  dispatcher.bind("read_callsheet", [&rec, throws](const CommandContext&, const Json& params, Reply reply) {
    rec.ran = true;
    if (throws) throw std::runtime_error("boom");
    reply(Outcome::success(params["path"]));
    reply(Outcome::success("second reply must be dropped"));
  });
  return dispatcher;
}

Recorded send(const std::string& request, bool throws = false) {
  Recorded rec;
  auto dispatcher = dispatcher_with_read(rec, throws);
  dispatcher.dispatch({"main"}, request, [&rec](Outcome o) {
    rec.replies++;
    rec.last = std::move(o);
  });
  return rec;
}

TEST(BridgeRequestChecking, RunsAKnownCommandAndAnswersExactlyOnce) {
  auto rec = send(R"({"method":"read_callsheet","params":{"path":"/tmp/a.tessaryn"}})");
  EXPECT_TRUE(rec.ran);
  EXPECT_EQ(rec.replies, 1);
  EXPECT_TRUE(rec.last.ok);
  EXPECT_EQ(rec.last.value, "/tmp/a.tessaryn");
}

TEST(BridgeRequestChecking, RefusesBadRequestsBeforeTheCommandRuns) {
  struct Case {
    std::string request;
    std::string error;
  };
  const std::vector<Case> cases{
      {"not json", "Malformed request: not valid JSON"},
      {R"({"method":"read_callsheet","params":{"path":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}}",
       "Malformed request: nested deeper than 64 levels"},
      {R"(["read_callsheet"])", "Malformed request: expected a JSON object"},
      {R"({"params":{}})", "Malformed request: missing the command name"},
      {R"({"method":"read_callsheet","params":[1]})",
       "Malformed request: the arguments of read_callsheet must be a JSON object"},
      {R"({"method":"delete_everything","params":{}})", "Unknown command: delete_everything"},
      {R"({"method":"read_callsheet","params":{}})", "Command read_callsheet: the argument path is missing"},
      {R"({"method":"read_callsheet","params":{"path":null}})", "Command read_callsheet: the argument path is missing"},
      {R"({"method":"read_callsheet","params":{"path":7}})", "Command read_callsheet: the argument path must be text"},
      // The system would stop reading the path at the NUL: /etc/hostname.
      {R"({"method":"read_callsheet","params":{"path":"/etc/hostname\u0000.tessaryn"}})",
       "Command read_callsheet: the argument path must not contain the character U+0000"},
      // A command of the table that this host has not bound is still refused.
      {R"({"method":"write_callsheet","params":{"path":"a","content":"b"}})", "Unknown command: write_callsheet"},
  };
  for (const auto& c : cases) {
    auto rec = send(c.request);
    const std::string head = c.request.substr(0, 80);
    EXPECT_FALSE(rec.ran) << head;
    EXPECT_EQ(rec.replies, 1) << head;
    EXPECT_FALSE(rec.last.ok) << head;
    EXPECT_EQ(rec.last.error, c.error) << head;
  }
}

TEST(BridgeRequestChecking, ChecksEveryArgumentKind) {
  const CommandSpec* rect = find_command("render_webview_pdf_rect");
  ASSERT_TRUE(rect);
  EXPECT_EQ(check_arguments(*rect, Json{{"x", 0}, {"y", 1122.5}, {"width", 794}, {"height", 1122}}), std::nullopt);
  EXPECT_NE(check_arguments(*rect, Json{{"x", "0"}, {"y", 0}, {"width", 794}, {"height", 1122}}), std::nullopt);
  const CommandSpec* write = find_command("write_callsheet");
  const CommandSpec* answers = find_command("automation_answer_panels");
  ASSERT_TRUE(write && answers);
  EXPECT_EQ(check_arguments(*write, Json{{"path", "/a.tessaryn"}, {"content", std::string("{}\0", 3)}}),
            "Command write_callsheet: the argument content must not contain the character U+0000");
  EXPECT_EQ(check_arguments(*answers, Json{{"answers", {nullptr, std::string("/a.pdf\0/x", 9)}}}),
            "Command automation_answer_panels: the argument answers must not contain the character U+0000");
}

TEST(BridgeRequestChecking, AHandlerThatThrowsStillAnswersOnce) {
  auto rec = send(R"({"method":"read_callsheet","params":{"path":"/a"}})", /*throws=*/true);
  EXPECT_EQ(rec.replies, 1);
  EXPECT_FALSE(rec.last.ok);
  EXPECT_EQ(rec.last.error, "[read_callsheet] boom");
}

TEST(BridgeRequestChecking, BindingANameOutsideTheTableIsAProgrammingError) {
  CommandDispatcher dispatcher;
  EXPECT_THROW(dispatcher.bind("eval", [](const CommandContext&, const Json&, Reply) {}), std::logic_error);
}

// A file's bytes come beside the request's text, to the commands that take
// them only.
TEST(BridgeRequestChecking, BytesComeBesideTheCommandsThatTakeThemOnly) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    std::string method;
    std::optional<Bytes> bytes;
    std::optional<Bytes> written;
    std::string error;
  };
  const std::vector<Case> cases{
      {"write_pdf_bytes", Bytes{37, 80, 68, 70, 0, 255}, Bytes{37, 80, 68, 70, 0, 255}, ""},
      {"write_pdf_bytes", Bytes{}, Bytes{}, ""},
      {"write_pdf_bytes", std::nullopt, std::nullopt, "Command write_pdf_bytes: the bytes must come beside the request"},
      {"read_callsheet", Bytes{1}, std::nullopt, "Command read_callsheet takes no bytes beside the request"},
  };
  for (const Case& c : cases) {
    Recorded rec;
    std::optional<Bytes> written;
    auto dispatcher = dispatcher_with_read(rec);
    dispatcher.bind("write_pdf_bytes", [&written](const CommandContext& context, const Json&, Reply reply) {
      written = context.bytes;
      reply(Outcome::success());
    });
    dispatcher.dispatch({"main", c.bytes}, R"({"method":")" + c.method + R"(","params":{"path":"/x.pdf"}})",
                        [&rec](Outcome o) { rec.last = std::move(o); });
    EXPECT_EQ(written, c.written) << c.method;
    EXPECT_EQ(rec.last.ok, c.error.empty()) << c.method;
    EXPECT_EQ(rec.last.error, c.error) << c.method;
    EXPECT_FALSE(rec.ran) << c.method;
  }
}

TEST(BridgeRequestChecking, BytesBesideARequestAreStrictBase64) {
  using Bytes = std::vector<std::uint8_t>;
  const std::vector<std::pair<std::string, std::optional<Bytes>>> cases{
      {"JVBERgD/", Bytes{37, 80, 68, 70, 0, 255}},
      {"JVBERi0=", Bytes{37, 80, 68, 70, 45}},
      {"", Bytes{}},
      // Text that GLib's lenient decoder would half read is refused whole.
      {"JVBERi0", std::nullopt},
      {"JV*ERi0=", std::nullopt},
      {"JVBE=i0=", std::nullopt},
      {"JV======", std::nullopt},
      {"JVBERgD/\n", std::nullopt},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(bytes_beside_request(text), bytes) << text;
}

}  // namespace
}  // namespace tessaryn
