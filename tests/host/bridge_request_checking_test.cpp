/*
 * Checks how CommandDispatcher handles a raw request string. It parses the JSON, looks up the
 * method in the command table and among the bound handlers, checks each argument against its
 * CommandSpec, and hands posted bytes only to commands that take them. It answers each request
 * exactly once. The helper binds read_callsheet to a handler that records whether it ran and tries
 * to reply twice, so the reply count in Recorded shows whether the extra reply was dropped. The
 * file also covers read_command_with_bytes, which splits a posted body into the command line and
 * the bytes, and read_request_body, which reads a stream up to a size bound.
 */
#include "core/bridge_protocol.hpp"
#include "core/command_bytes.hpp"
#include "core/command_table.hpp"
#include "core/request_body.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tessaryn {
namespace {

// What one dispatch produced: the number of replies, the last Outcome, and whether the handler
// body was entered at all.
struct Recorded {
  int replies = 0;
  Outcome last;
  bool ran = false;
};

// rec is captured by reference, so it must outlive the dispatcher. The handler replies with
// params["path"] and then replies a second time, so a count of one shows the dispatcher dropped
// the extra reply. With throws set, it throws before any reply, which tests the failure reply the
// dispatcher makes itself.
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

// Dispatches one request with the context {"main"} and no bytes. Each call builds a fresh
// dispatcher and a fresh Recorded, so nothing carries over from one call to the next.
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
  // Each case trips a different check: invalid JSON; 100,000 nested brackets against the 64-level
  // limit; a non-object request; a missing method; non-object params; an unknown name; and then
  // the per-argument checks. A null argument counts as missing. write_callsheet is in the table,
  // since it is found there further down, but it is not bound here, so it is refused as unknown.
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
    // The handler must not run for a refused request, and the refusal is still the one reply.
    EXPECT_FALSE(rec.ran) << head;
    EXPECT_EQ(rec.replies, 1) << head;
    EXPECT_FALSE(rec.last.ok) << head;
    EXPECT_EQ(rec.last.error, c.error) << head;
  }
}

// check_arguments is called directly on specs taken from the table. A numeric argument accepts
// both integers and fractions but refuses numeric text. A NUL is refused inside a text argument,
// and also inside an element of a list argument that holds a null as well.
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

// The exception thrown by the handler becomes the single failure reply, with its message prefixed
// by the command name in brackets.
TEST(BridgeRequestChecking, AHandlerThatThrowsStillAnswersOnce) {
  auto rec = send(R"({"method":"read_callsheet","params":{"path":"/a"}})", /*throws=*/true);
  EXPECT_EQ(rec.replies, 1);
  EXPECT_FALSE(rec.last.ok);
  EXPECT_EQ(rec.last.error, "[read_callsheet] boom");
}

TEST(BridgeRequestChecking, BindingANameOutsideTheTableIsAProgrammingError) {
  CommandDispatcher dispatcher;
  // bind refuses a name that is not in the command table by throwing std::logic_error, instead of
  // binding the handler.
  EXPECT_THROW(dispatcher.bind("eval", [](const CommandContext&, const Json&, Reply) {}), std::logic_error);
}

// A file's bytes come to the commands that take them only, and those
// commands come with their bytes or not at all.
TEST(BridgeRequestChecking, BytesComeToTheCommandsThatTakeThemOnly) {
  struct Case {
    std::string method;
    std::optional<std::string> bytes;
    std::optional<std::string> written;
    std::string error;
  };
  // An empty byte string still counts as bytes that arrived, and it is passed on as they are.
  // Missing bytes for write_pdf_bytes and any bytes for read_callsheet are both refused. rec.ran
  // stays false in every case, because none of them reaches read_callsheet's handler.
  const std::vector<Case> cases{
      {"write_pdf_bytes", std::string("%PDF\0\xff", 6), std::string("%PDF\0\xff", 6), ""},
      {"write_pdf_bytes", std::string(), std::string(), ""},
      {"write_pdf_bytes", std::nullopt, std::nullopt, "Command write_pdf_bytes: its bytes did not arrive"},
      {"read_callsheet", std::string("\x01"), std::nullopt, "Command read_callsheet takes no bytes"},
  };
  for (const Case& c : cases) {
    Recorded rec;
    std::optional<std::string> written;
    auto dispatcher = dispatcher_with_read(rec);
    dispatcher.bind("write_pdf_bytes", [&written](const CommandContext& context, const Json&, Reply reply) {
      written = context.bytes;
      reply(Outcome::success());
    });
    // Both methods get a valid path argument, so the refusals come from the byte rules and not
    // from argument checking.
    dispatcher.dispatch({"main", c.bytes}, R"({"method":")" + c.method + R"(","params":{"path":"/x.pdf"}})",
                        [&rec](Outcome o) { rec.last = std::move(o); });
    EXPECT_EQ(written, c.written) << c.method;
    EXPECT_EQ(rec.last.ok, c.error.empty()) << c.method;
    EXPECT_EQ(rec.last.error, c.error) << c.method;
    EXPECT_FALSE(rec.ran) << c.method;
  }
}

// The bytes posted with a command: the command's line, then the file's bytes
// as they are, line feeds and NULs among them.
TEST(BridgeRequestChecking, ACommandsBodyIsItsLineThenItsBytes) {
  const std::string command = R"({"method":"write_pdf_bytes","params":{"path":"/x.pdf"}})";
  const std::string refused_whole = "Command refused: its bytes did not arrive, or are larger than 256 MB";
  struct Case {
    std::optional<std::string> body;
    std::string text;
    std::string bytes;
    std::string refusal;
  };
  // The body splits at its first line feed, and everything after it is kept byte for byte,
  // including later line feeds and NULs. The 8-byte literal is built with an explicit length so
  // that its NUL survives. A body with no line feed is malformed, and an absent body gets the
  // combined refusal.
  const std::vector<Case> cases{
      {command + std::string("\n%PDF\0\n\xff", 8), command, std::string("%PDF\0\n\xff", 7), ""},
      {command + "\n", command, "", ""},
      {command, "", {}, "Malformed request: no line ends the command before its bytes"},
      {std::nullopt, "", {}, refused_whole},
  };
  for (const Case& c : cases) {
    const auto read = read_command_with_bytes(c.body);
    if (c.refusal.empty()) {
      ASSERT_TRUE(std::holds_alternative<CommandWithBytes>(read)) << c.text;
      EXPECT_EQ(std::get<CommandWithBytes>(read).text, c.text);
      EXPECT_EQ(std::get<CommandWithBytes>(read).bytes, c.bytes);
    } else {
      EXPECT_EQ(std::get<std::string>(read), c.refusal);
    }
  }
}

// A body is taken whole up to the bound and refused past it, not cut short.
TEST(BridgeRequestChecking, ARequestBodyPastTheBoundIsRefusedNotCut) {
  // Builds a zero-filled memory stream of size bytes, which is freed together with the stream, and
  // reads it with the given limit.
  const auto read = [](std::size_t size, std::size_t limit) {
    GInputStream* stream = g_memory_input_stream_new_from_data(g_malloc0(size), static_cast<gssize>(size), g_free);
    auto body = read_request_body(stream, limit);
    g_object_unref(stream);
    return body;
  };
  // 2 × 2^20 + 5 = 2,097,157 bytes. A body exactly at the limit is returned whole, and one byte
  // over gives nullopt rather than a truncated string. An empty stream gives an empty string, and
  // a null stream gives nullopt.
  const std::size_t chunks = (std::size_t{1} << 20) * 2 + 5;
  EXPECT_EQ(read(chunks, chunks), std::string(chunks, '\0'));
  EXPECT_FALSE(read(chunks + 1, chunks).has_value());
  EXPECT_EQ(read(0, chunks), std::string());
  EXPECT_FALSE(read_request_body(nullptr, chunks).has_value());
}

}  // namespace
}  // namespace tessaryn
