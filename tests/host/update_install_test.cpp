// Replacing an installation with a signed bundle: all of it or nothing.

#include "core/update_install.hpp"
#include "support/minisign_keys.hpp"
#include "support/temp_folder.hpp"

#include <variant>

namespace tessaryn {
namespace {

namespace fs = std::filesystem;
using test_support::MinisignPair;

// Each test starts with a minisign pair made in the folder, the key read from its configured form,
// and an old installation at installs/tessaryn.
class UpdateInstall : public test_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    pair_ = MinisignPair::make(folder_, "release");
    auto read = read_minisign_key(pair_.configured());
    ASSERT_TRUE(std::holds_alternative<MinisignKey>(read));
    key_ = std::get<MinisignKey>(read);
    root_ = folder_ / "installs" / "tessaryn";
    make_installation(root_, "old version");
  }

  // An installation is bin/tessaryn holding program plus the kBundleMarker file, which
  // installation_of checks for.
  static void make_installation(const fs::path& root, const std::string& program) {
    fs::create_directories(root / "bin");
    put((root / "bin" / "tessaryn").string(), program);
    put((root / kBundleMarker).string(), "");
  }

  // A bundle of an installation whose program reads `program`.
  fs::path bundle_of(const std::string& program, bool with_marker = true) {
    // content is rebuilt on each call and the bundle path never changes, so a later call
    // overwrites the earlier bundle.
    const fs::path content = folder_ / "content";
    fs::remove_all(content);
    make_installation(content, program);
    if (!with_marker) fs::remove(content / kBundleMarker);
    const fs::path bundle = folder_ / "bundle.tar.gz";
    // -C with . archives the entries relative to content's root, and the single quotes keep the
    // paths whole for the shell.
    const std::string command = "tar -czf '" + bundle.string() + "' -C '" + content.string() + "' .";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return bundle;
  }

  std::string installed_program() const { return contents((root_ / "bin" / "tessaryn").string()); }

  // Only the installation is left in its folder: no staging folder remains.
  void expect_only_the_installation() const {
    std::vector<std::string> names;
    // Listing the folder that holds root_ would reveal any staging folder left beside the
    // installation.
    for (const auto& entry : fs::directory_iterator(root_.parent_path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"tessaryn"});
  }

  MinisignPair pair_;
  MinisignKey key_;
  fs::path root_;
};

TEST_F(UpdateInstall, ReplacesTheInstallationWithTheSignedBundle) {
  const fs::path bundle = bundle_of("new version");
  // nullopt means the install succeeded.
  EXPECT_EQ(install_bundle(bundle, pair_.sign(bundle), key_, root_), std::nullopt);
  EXPECT_EQ(installed_program(), "new version");
  EXPECT_TRUE(fs::exists(root_ / kBundleMarker));
  expect_only_the_installation();
}

TEST_F(UpdateInstall, InstallsNothingFromABundleThatIsNotTheSignedOne) {
  const fs::path bundle = bundle_of("new version");
  const std::string signature = pair_.sign(bundle);
  const MinisignPair other = MinisignPair::make(folder_, "other");
  // This rewrites bundle.tar.gz with other content after the signature was made over the first.
  bundle_of("tampered version");
  EXPECT_EQ(install_bundle(bundle, signature, key_, root_),
            "the update's signature does not match the downloaded bundle");
  // The other key's signature fits the bundle's present bytes, so only the key differs.
  EXPECT_EQ(install_bundle(bundle, other.sign(bundle), key_, root_), "the update was signed with another key");
  EXPECT_EQ(installed_program(), "old version");
  expect_only_the_installation();
}

TEST_F(UpdateInstall, InstallsNothingFromASignedBundleThatHoldsNoInstallation) {
  const fs::path bundle = bundle_of("new version", /*with_marker=*/false);
  EXPECT_EQ(install_bundle(bundle, pair_.sign(bundle), key_, root_), "the update bundle holds no Tessaryn installation");
  // The bundle is signed but cannot be read as a tar file; any refusal will do.
  put(bundle.string(), "not a tar file");
  EXPECT_NE(install_bundle(bundle, pair_.sign(bundle), key_, root_), std::nullopt);
  EXPECT_EQ(installed_program(), "old version");
  expect_only_the_installation();
}

TEST_F(UpdateInstall, UpdatesOnlyInstallationsMadeFromABundle) {
  // From the program path under bin it gives root_ while the marker is present.
  EXPECT_EQ(std::get<fs::path>(installation_of(root_ / "bin" / "tessaryn")), root_);
  fs::remove(root_ / kBundleMarker);
  EXPECT_TRUE(std::holds_alternative<std::string>(installation_of(root_ / "bin" / "tessaryn")));
  // A path outside a bundle installation gives a reason instead of a folder.
  EXPECT_TRUE(std::holds_alternative<std::string>(installation_of("/usr/libexec/tessaryn")));
}

}  // namespace
}  // namespace tessaryn
