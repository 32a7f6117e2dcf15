/*
 * Checks that format_bridge_reply turns an Outcome into JSON text with an ok flag. A success
 * carries result, which is null when it has no value, and a failure carries error.
 */
#include "core/bridge_protocol.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(BridgeReplies, CarryAStatusAndJsonData) {
  EXPECT_EQ(Json::parse(format_bridge_reply(Outcome::success(Json{{"path", "/a"}}))),
            (Json{{"ok", true}, {"result", {{"path", "/a"}}}}));
  EXPECT_EQ(Json::parse(format_bridge_reply(Outcome::success())), (Json{{"ok", true}, {"result", nullptr}}));
  EXPECT_EQ(Json::parse(format_bridge_reply(Outcome::failure("Couldn't read /a: gone"))),
            (Json{{"ok", false}, {"error", "Couldn't read /a: gone"}}));
}

TEST(BridgeReplies, StayValidJsonWhateverTheTextHolds) {
  // Markup, a quote and a newline come back unchanged after parsing. The lone 0xFF byte is not
  // UTF-8 and comes back as U+FFFD (EF BF BD), so the reply is still valid JSON.
  const std::string hostile = "</script><script>alert(1)</script>\"\n\xff";
  const Json reply = Json::parse(format_bridge_reply(Outcome::failure(hostile)));
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(reply["error"], "</script><script>alert(1)</script>\"\n\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tessaryn
