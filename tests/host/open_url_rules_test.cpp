/*
 * Tests the checks made before an external address is opened. open_url_refusal gives no refusal or
 * a fixed refusal text, based on the scheme and on control or text-direction characters, whether
 * raw or percent-encoded. without_attachments removes file-attaching fields from mailto queries.
 * open_url applies that refusal and a RateLimit before anything starts, then runs xdg-open.
 * spawn_detached starts a program without a shell and leaves no child for the test process to wait
 * for.
 */
#include "core/external_url.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;

TEST(OpenUrlRules, OnlyExactHttpHttpsAndMailtoPrefixesPass) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"https://tessaryn.app/help", std::nullopt},
      {"http://example.com", std::nullopt},
      {"mailto:", std::nullopt},
      {"mailto:ana@example.com?subject=Day%201", std::nullopt},
      {"", "empty url"},
      {"HTTP://example.com", "only http/https/mailto URLs are allowed"},
      {"Mailto:ana@example.com", "only http/https/mailto URLs are allowed"},
      {"ftp://example.com", "only http/https/mailto URLs are allowed"},
      {"http:/", "only http/https/mailto URLs are allowed"},
      {" https://example.com", "only http/https/mailto URLs are allowed"},
      {"file:///etc/passwd", "only http/https/mailto URLs are allowed"},
      {"javascript:alert(1)", "only http/https/mailto URLs are allowed"},
  };
  for (const auto& [url, refusal] : cases) EXPECT_EQ(open_url_refusal(url), refusal) << url;
}

TEST(OpenUrlRules, ControlAndTextDirectionCharactersAreRefusedRawOrEncoded) {
  const std::string refused = "the url holds control or text-direction characters";
  // Line breaks (%0D, %0A) pass only inside a mailto body field. The same bytes in a subject, a
  // tab in a body, and %0A in an https query are all refused. Percent signs are decoded once:
  // "%250A" becomes the text "%0A", not a newline, so it passes. Stray or malformed escapes such
  // as "%zz%" are tolerated. UTF-8 letters like é and an em dash pass, but C1 and bidi code points
  // are refused raw or encoded.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"https://example.com/a\r\nb", refused},
      {"https://example.com/a%0D%0Ab", refused},
      {"mailto:ana@example.com?subject=Hi%0aBcc:%20eve@example.com", refused},
      {"mailto:ana@example.com?body=a\tb", refused},
      {"mailto:ana@example.com?body=a\nb", refused},
      {"mailto:ana@example.com?subject=Day%201&body=Hi%0D%0A%0A---%0a", std::nullopt},  // a mail body's lines
      {"mailto:ana@example.com?body=Hi%0A&subject=a%0D%0ABcc:%20eve@example.com", refused},
      {"mailto:ana@example.com?body=Hi%09x", refused},
      {"https://example.com/?body=a%0Ab", refused},
      {"https://example.com/%00", refused},
      {"https://example.com/\x7f", refused},
      {"https://example.com/%c2%85", refused},                 // NEL, a C1 control
      {"https://example.com/\u202Egpj.exe", refused},          // right-to-left override
      {"https://example.com/%E2%80%AEgpj.exe", refused},
      {"https://example.com/%e2%80%aa", refused},              // left-to-right embedding
      {"https://example.com/\u2066x\u2069", refused},          // isolates
      {"https://example.com/%E2%81%A8", refused},
      {"https://example.com/caf\u00e9?q=%C3%A9%20a", std::nullopt},
      {"https://example.com/%E2%80%94%zz%", std::nullopt},      // an em dash; stray percent signs
      {"https://example.com/%250A", std::nullopt},             // an encoded percent sign, then "0A"
  };
  for (const auto& [url, refusal] : cases) EXPECT_EQ(open_url_refusal(url), refusal) << url;
}

TEST(OpenUrlRules, MailAddressesLoseTheFieldsThatAttachFiles) {
  // Field names are compared after percent-decoding, case-insensitively, and apparently with
  // surrounding spaces dropped. So "%61ttach", "ATTACHMENT" and "%20attach" all go. Only the name
  // counts: "subject=attach=x" stays. A field without a value is removed, "&&" collapses to one
  // separator, and non-mailto addresses are returned unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"mailto:ana@example.com?attach=/etc/passwd", "mailto:ana@example.com"},
      {"mailto:ana@example.com?subject=Day%201&attach=/etc/passwd&body=Hi",
       "mailto:ana@example.com?subject=Day%201&body=Hi"},
      {"mailto:a@b.c?ATTACHMENT=~/.ssh/id_rsa&Attach=x&attachments=y&cc=d@e.f", "mailto:a@b.c?cc=d@e.f"},
      {"mailto:a@b.c?%61ttach=/etc/passwd&%20attach=x&subject=attach=x", "mailto:a@b.c?subject=attach=x"},
      {"mailto:a@b.c?attach", "mailto:a@b.c"},
      {"mailto:a@b.c?subject=Call&&body=x", "mailto:a@b.c?subject=Call&body=x"},
      {"mailto:a@b.c", "mailto:a@b.c"},
      {"mailto:", "mailto:"},
      {"https://example.com/?attach=x", "https://example.com/?attach=x"},
  };
  for (const auto& [url, handed_over] : cases) EXPECT_EQ(without_attachments(url), handed_over) << url;
}

TEST(OpenUrlRules, RefusedAddressIsTheCommandsFailure) {
  RateLimit openers(kOpenersPerMinute, std::chrono::minutes(1));
  // The refusal text from open_url_refusal becomes the Outcome's error verbatim.
  const Outcome opened = open_url("ftp://example.com", openers, RateLimit::Clock::now());
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.error, "only http/https/mailto URLs are allowed");
}

TEST(OpenUrlRules, AWindowPastItsOpenersIsRefusedWithoutStartingOne) {
  // A limit of zero slots refuses the first attempt, so the refusal comes from the rate limit, not
  // from the address.
  RateLimit spent(0, std::chrono::minutes(1));
  const Outcome opened = open_url("https://example.com", spent, RateLimit::Clock::now());
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.error, kTooManyOpeners);
}

TEST(OpenUrlRules, AddressIsXdgOpensOneArgument) {
  // Spaces, semicolons and $(...) stay inside the single second argument, because no shell is
  // involved.
  const std::string url = "https://example.com/a b;$(rm -rf ~)&c=d";
  EXPECT_EQ(open_url_argv(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST(OpenUrlRules, SpawnPassesArgumentsWithoutAShellAndLeavesNoZombie) {
  g_autofree gchar* folder = g_dir_make_tmp("spawn-XXXXXX", nullptr);
  // The file name contains a space, a semicolon and $(echo c). It only appears under that literal
  // name if the arguments reach touch without a shell.
  const std::string target = std::string(folder) + "/a b;$(echo c)";

  ASSERT_TRUE(spawn_detached({"touch", target}).ok);

  // The child runs detached, so the test polls for up to five seconds instead of waiting on it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(target) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(target));
  // With no WNOHANG child left, waitpid(-1) fails with ECHILD, which shows the child was reaped.
  // This check covers the whole test process.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  fs::remove_all(folder);
}

TEST(OpenUrlRules, ProgramThatCannotStartIsReported) {
  // A program that cannot start is reported in the returned Outcome with a non-empty error.
  const Outcome spawned = spawn_detached({"/nonexistent/tessaryn-opener"});
  EXPECT_FALSE(spawned.ok);
  EXPECT_FALSE(spawned.error.empty());
}

TEST(OpenUrlRules, MissingXdgOpenFailsWithTheOpenUrlText) {
  g_autofree gchar* empty_folder = g_dir_make_tmp("no-xdg-open-XXXXXX", nullptr);
  const std::string saved_path = g_getenv("PATH") ? g_getenv("PATH") : "";
  // PATH points at an empty temporary folder, so xdg-open cannot be found.
  g_setenv("PATH", empty_folder, TRUE);

  RateLimit openers(kOpenersPerMinute, std::chrono::minutes(1));
  const Outcome opened = open_url("https://example.com", openers, RateLimit::Clock::now());

  // PATH and the folder are restored before any expectation is checked.
  g_setenv("PATH", saved_path.c_str(), TRUE);
  fs::remove_all(empty_folder);
  EXPECT_FALSE(opened.ok);
  EXPECT_TRUE(opened.error.starts_with("failed to open url: ")) << opened.error;
  // The reason must follow the fixed prefix, so a bare prefix fails the test.
  EXPECT_GT(opened.error.size(), std::string("failed to open url: ").size());
}

}  // namespace
}  // namespace tessaryn
