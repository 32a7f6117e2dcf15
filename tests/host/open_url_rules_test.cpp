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

TEST(OpenUrlRules, RefusedAddressIsTheCommandsFailure) {
  const Outcome opened = open_url("ftp://example.com");
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.error, "only http/https/mailto URLs are allowed");
}

TEST(OpenUrlRules, AddressIsXdgOpensOneArgument) {
  const std::string url = "https://example.com/a b;$(rm -rf ~)&c=d";
  EXPECT_EQ(open_url_argv(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST(OpenUrlRules, SpawnPassesArgumentsWithoutAShellAndLeavesNoZombie) {
  g_autofree gchar* folder = g_dir_make_tmp("spawn-XXXXXX", nullptr);
  const std::string target = std::string(folder) + "/a b;$(echo c)";

  ASSERT_TRUE(spawn_detached({"touch", target}).ok);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(target) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  fs::remove_all(folder);
}

TEST(OpenUrlRules, ProgramThatCannotStartIsReported) {
  const Outcome spawned = spawn_detached({"/nonexistent/tessaryn-opener"});
  EXPECT_FALSE(spawned.ok);
  EXPECT_FALSE(spawned.error.empty());
}

TEST(OpenUrlRules, MissingXdgOpenFailsWithTheOpenUrlText) {
  g_autofree gchar* empty_folder = g_dir_make_tmp("no-xdg-open-XXXXXX", nullptr);
  const std::string saved_path = g_getenv("PATH") ? g_getenv("PATH") : "";
  g_setenv("PATH", empty_folder, TRUE);

  const Outcome opened = open_url("https://example.com");

  g_setenv("PATH", saved_path.c_str(), TRUE);
  fs::remove_all(empty_folder);
  EXPECT_FALSE(opened.ok);
  EXPECT_TRUE(opened.error.starts_with("failed to open url: ")) << opened.error;
  EXPECT_GT(opened.error.size(), std::string("failed to open url: ").size());
}

}  // namespace
}  // namespace tessaryn
