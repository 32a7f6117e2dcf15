/*
 * Checks the rules for the account session secret. check_account_secret accepts UTF-8 text up to
 * account_secret::kMaxValueBytes and otherwise returns a refusal message. The command table
 * reaches the session item through three commands, and none of them takes an argument that could
 * name a keyring item.
 */
#include "core/account_secret.hpp"
#include "core/command_table.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tessaryn {
namespace {

TEST(AccountSessionSecret, KeepsOnlyUtf8TextWithinTheBound) {
  struct Case {
    std::string value;
    std::optional<std::string> refusal;
  };
  // The bound is inclusive: exactly kMaxValueBytes bytes passes and one byte more is refused.
  // "\xc3" is a lead byte with no continuation, so a character cut short is refused just like
  // stray bytes.
  const std::vector<Case> cases{
      {R"({"access_token":"a","refresh_token":"r"})", std::nullopt},
      {"Zoë’s session ✓", std::nullopt},
      {std::string(account_secret::kMaxValueBytes, 'x'), std::nullopt},
      {std::string(account_secret::kMaxValueBytes + 1, 'x'), "The account session is larger than 64 KB"},
      {"\xff\xfe", "The account session is not UTF-8 text"},
      {"\xc3", "The account session is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_account_secret(c.value), c.refusal) << c.value.substr(0, 40);
  }
}

// The page names no keyring item: the commands take no name, and a write
// takes its value as text only.
TEST(AccountSessionSecret, CommandsReachTheSessionItemAlone) {
  for (const char* name : {"account_session_read", "account_session_delete"}) {
    ASSERT_NE(find_command(name), nullptr) << name;
    EXPECT_TRUE(find_command(name)->args.empty()) << name;
  }
  const CommandSpec* write = find_command("account_session_write");
  ASSERT_NE(write, nullptr);
  ASSERT_EQ(write->args.size(), 1u);
  // The single argument of write is checked as text: a number is refused. A NUL is refused too;
  // the string is built with an explicit length of 3 so that it keeps the NUL.
  EXPECT_EQ(check_arguments(*write, Json{{"value", "s"}}), std::nullopt);
  EXPECT_EQ(check_arguments(*write, Json{{"value", 5}}),
            "Command account_session_write: the argument value must be text");
  EXPECT_EQ(check_arguments(*write, Json{{"value", std::string("s\0t", 3)}}),
            "Command account_session_write: the argument value must not contain the character U+0000");
}

}  // namespace
}  // namespace tessaryn
