#include "core/file_url.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

TEST(FileUrlDecoding, LocalFileUrlsBecomeDecodedPaths) {
  // %2F decodes to a real slash, so a%2Fb comes out as the two components a and b.
  const std::pair<const char*, const char*> cases[] = {
      {"file:///home/ana/Shoot.tessaryn", "/home/ana/Shoot.tessaryn"},
      {"file://localhost/home/ana/Shoot.tessaryn", "/home/ana/Shoot.tessaryn"},
      {"file://LocalHost/home/ana/Shoot.tessaryn", "/home/ana/Shoot.tessaryn"},
      {"file:/home/ana/Shoot.tessaryn", "/home/ana/Shoot.tessaryn"},
      {"FILE:///home/ana/Shoot.tessaryn", "/home/ana/Shoot.tessaryn"},
      {"file:///home/ana/Day%201%20%26%202%20%2325%25.marlowen", "/home/ana/Day 1 & 2 #25%.marlowen"},
      {"file:///home/ana/Caf%C3%A9%20%E6%97%A5.tessaryn", "/home/ana/Café 日.tessaryn"},
      {"file:///home/ana/Caf%E9.tessaryn", "/home/ana/Caf\uFFFD.tessaryn"},
      {"file:///home/ana/a%2Fb", "/home/ana/a/b"},
      {"file:///home/ana/x.tessaryn?view=1#top", "/home/ana/x.tessaryn"},
  };
  for (const auto& [url, path] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(file_url_to_path(url), std::optional<std::string>(path));
  }
}

TEST(FileUrlDecoding, UrlsNamingNoLocalFileAreSkipped) {
  // Refused cases: other hosts, non-file schemes, relative or empty paths, bad escapes and an
  // escaped NUL.
  const char* cases[] = {
      "file://fileserver/share/Shoot.tessaryn",
      "file://localhost.example.com/Shoot.tessaryn",
      "https://localhost/Shoot.tessaryn",
      "file:Shoot.tessaryn",
      "file:",
      "file://",
      "file:///home/ana/bad%zzescape",
      "file:///home/ana/nul%00byte",
      "",
      "/home/ana/Shoot.tessaryn",
  };
  for (const char* url : cases) EXPECT_EQ(file_url_to_path(url), std::nullopt) << url;
}

}  // namespace
}  // namespace tessaryn
