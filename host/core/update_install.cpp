/*
 * Finds the installation that a running executable belongs to, tells whether it may be replaced,
 * and replaces it. install_bundle makes a StagingFolder beside the root, copies the bundle into it
 * and checks the copy's signature. It then unpacks the copy with tar, confirms that the result
 * holds bin/tessaryn and the marker, and exchanges it with the root. Each step returns text and
 * stops on failure. The staging folder is removed on every return, taking with it the unpacked
 * copy or, after the exchange, the old installation.
 */
#include "core/update_install.hpp"

#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace tessaryn {

namespace fs = std::filesystem;

namespace {

std::string system_reason(const std::error_code& error) { return error.message(); }

// A folder of our own beside the installation, so the final rename stays
// within one file system; removed with whatever it holds when done.
class StagingFolder {
 public:
  // mkdtemp fills in the X's within name itself, which then becomes the path. On failure path_
  // stays empty and error_ holds the text for errno; callers test path() for emptiness.
  explicit StagingFolder(const fs::path& root) {
    std::string name = (root.parent_path() / ".tessaryn-update-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) path_ = name;
    else error_ = std::strerror(errno);
  }
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  const fs::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  fs::path path_;
  std::string error_;
};

std::optional<std::string> unpack(const fs::path& archive, const fs::path& into) {
  const std::string archive_text = archive.string();
  const std::string into_text = into.string();
  // --no-same-owner keeps tar from giving files the owners recorded in the archive. Standard
  // output is discarded and error output is captured for the refusal text.
  const char* argv[] = {"tar", "--extract", "--gzip", "--no-same-owner", "--file", archive_text.c_str(),
                        "--directory", into_text.c_str(), nullptr};
  g_autofree char* errors = nullptr;
  int status = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL),
                    nullptr, nullptr, nullptr, &errors, &status, &error)) {
    return std::string("couldn't run tar: ") + error->message;
  }
  // Anything other than a normal zero exit refuses the update, quoting tar's error output with
  // surrounding whitespace stripped.
  if (!g_spawn_check_wait_status(status, nullptr)) {
    return "couldn't unpack the update: " + std::string(errors ? g_strstrip(errors) : "tar failed");
  }
  return std::nullopt;
}

std::optional<std::string> swap_folders(const fs::path& a, const fs::path& b) {
  // RENAME_EXCHANGE swaps the two existing paths in one step, so at every moment each path names a
  // whole folder.
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) {
    return "couldn't switch " + b.string() + " to the new version: " + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace

std::variant<fs::path, std::string> installation_of(const fs::path& executable) {
  // For /opt/t/bin/tessaryn the root is /opt/t. It counts only when the executable sits in a
  // folder named bin and the root holds the marker file.
  const fs::path root = executable.parent_path().parent_path();
  std::error_code error;
  if (executable.parent_path().filename() != "bin" || !fs::is_regular_file(root / kBundleMarker, error)) {
    return "this copy of Tessaryn (" + executable.string() +
           ") was not installed from a release bundle; update it the way it was installed";
  }
  return root;
}

bool installation_writable(const fs::path& root) {
  // Write access to the root's parent is needed too, because the exchange renames an entry there.
  return access(root.parent_path().c_str(), W_OK) == 0 && access(root.c_str(), W_OK) == 0;
}

std::optional<std::string> install_bundle(const fs::path& bundle, std::string_view signature, const MinisignKey& key,
                                          const fs::path& root) {
  StagingFolder staging(root);
  if (staging.path().empty()) {
    return "couldn't make a folder beside " + root.string() + ": " + staging.error();
  }
  const fs::path copy = staging.path() / "bundle.tar.gz";
  const fs::path unpacked = staging.path() / "new";
  std::error_code error;
  if (!fs::copy_file(bundle, copy, error)) return "couldn't copy the update beside " + root.string() + ": " + system_reason(error);
  if (auto refusal = check_minisign(key, signature, copy)) return refusal;
  if (!fs::create_directory(unpacked, error)) return "couldn't unpack the update: " + system_reason(error);
  if (auto failure = unpack(copy, unpacked)) return failure;
  if (!fs::is_regular_file(unpacked / "bin" / "tessaryn", error) || !fs::is_regular_file(unpacked / kBundleMarker, error)) {
    return std::string("the update bundle holds no Tessaryn installation");
  }
  // The new folder takes the root's permission bits, so after the exchange the installation folder
  // keeps the same access it had.
  fs::permissions(unpacked, fs::status(root, error).permissions(), error);
  return swap_folders(unpacked, root);
}

}  // namespace tessaryn
