/*
 * Checks how the cloud connection settings are resolved and then served to the page.
 * resolve_cloud_settings receives a built-in URL and key, plus the path of a user config file. The
 * fixture writes that file into a temporary folder only when a case supplies text, so a null case
 * runs with no file at all. with_cloud_settings edits the page HTML in two ways: it appends the
 * chosen origin to connect-src, and it inserts a hidden element carrying the settings as JSON
 * right after the body tag.
 */
#include "core/cloud_settings.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace tessaryn {

namespace {

using test_support::TempFolderTest;

// Built-in pair that a missing file, or a file without the two keys, must leave in place; the
// first two rows of the table expect exactly these values.
const CloudSettings kBuiltIn{"https://built.example.co", "sb_publishable_builtin"};

class CloudSettingsFile : public TempFolderTest {
 protected:
  // Passing nullptr skips writing, so resolve_cloud_settings is handed a path that has nothing on
  // disk.
  CloudSettings resolve(const std::string* file_text, std::string& problem) {
    const std::string path = at("config.json");
    if (file_text) put(path, *file_text);
    return resolve_cloud_settings(kBuiltIn, path, problem);
  }
};

TEST_F(CloudSettingsFile, TheUserFileOverridesTheBuildAndBadSettingsMeanNoCloud) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* url;
    const char* key;
    bool problem;
  };
  for (const Case& c : {
           // Rejected rows expect both fields empty rather than the built-in pair, so a present
           // but invalid file switches the cloud off instead of falling back. A valid URL loses
           // its trailing slash, as the third row shows.
           Case{nullptr, "https://built.example.co", "sb_publishable_builtin", false},
           Case{R"({"other": 1})", "https://built.example.co", "sb_publishable_builtin", false},
           Case{R"({"supabaseUrl": "http://127.0.0.1:54321/", "supabaseAnonKey": "k.e-y_1"})", "http://127.0.0.1:54321",
                "k.e-y_1", false},
           Case{R"({"supabaseUrl": "https://studio.example"})", "", "", true},
           Case{R"({"supabaseUrl": "https://a.example/path", "supabaseAnonKey": "k"})", "", "", true},
           Case{R"({"supabaseUrl": "https://a.example; script-src *", "supabaseAnonKey": "k"})", "", "", true},
           Case{R"({"supabaseUrl": "file:///etc", "supabaseAnonKey": "k"})", "", "", true},
           Case{R"({"supabaseUrl": "https://a.example", "supabaseAnonKey": "k\"<"})", "", "", true},
           Case{"not json", "", "", true},
       }) {
    std::string problem;
    // The pointer handed to resolve refers to this local copy, which lives until the end of the
    // iteration.
    const std::string text = c.file ? c.file : "";
    const CloudSettings got = resolve(c.file ? &text : nullptr, problem);
    EXPECT_EQ(got.url, c.url) << (c.file ? c.file : "no file");
    EXPECT_EQ(got.anon_key, c.key) << (c.file ? c.file : "no file");
    EXPECT_EQ(!problem.empty(), c.problem) << (c.file ? c.file : "no file");
    // Deletes the file so the next row starts with no config on disk, whatever the previous row
    // wrote.
    std::filesystem::remove(at("config.json"));
  }
}

TEST(CloudSettingsServing, ThePageLearnsTheSettingsAndMayConnectToThatOriginAlone) {
  const std::string html =
      "<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; connect-src 'self' "
      "data: blob:; object-src 'none'\"></head><body><script>x</script></body></html>";
  // The expected text shows the origin added at the end of the existing connect-src list, before
  // its semicolon. The settings JSON has its keys in alphabetical order and sits right after the
  // opening body tag.
  const std::string served = with_cloud_settings(html, {"http://127.0.0.1:5000", "sb_publishable_k"});
  EXPECT_NE(served.find("connect-src 'self' data: blob: http://127.0.0.1:5000; object-src"), std::string::npos);
  EXPECT_NE(served.find(R"(<body><div hidden id="tessaryn-cloud">{"supabaseAnonKey":"sb_publishable_k","supabaseUrl":"http://127.0.0.1:5000"}</div>)"),
            std::string::npos);

  // Empty settings leave the connect-src list as it was.
  const std::string local_only = with_cloud_settings(html, {});
  EXPECT_NE(local_only.find("connect-src 'self' data: blob:; object-src"), std::string::npos);

  // Here connect-src ends at the closing quote instead of a semicolon, and the origin still goes
  // in just before that quote.
  const std::string other_sources = "<meta content=\"connect-src 'self' https://tiles.example\">";
  EXPECT_NE(with_cloud_settings(other_sources, {"https://db.example", "k"})
                .find("connect-src 'self' https://tiles.example https://db.example\""),
            std::string::npos);
  // A page with no connect-src directive can't be given the origin, so the call throws rather than
  // returning HTML.
  EXPECT_THROW(with_cloud_settings("<meta content=\"default-src 'self'\">", {"https://db.example", "k"}),
               std::runtime_error);
}

}  // namespace

}  // namespace tessaryn
