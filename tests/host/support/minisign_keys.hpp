#pragma once
// Throwaway minisign key pairs and signatures, made by the real minisign
// tool at test time.

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tessaryn::test_support {

inline std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void run_minisign(std::vector<std::string> args) {
  args.insert(args.begin(), "minisign");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  g_autofree char* errors = nullptr;
  int status = 0;
  ASSERT_TRUE(g_spawn_sync(nullptr, argv.data(), nullptr,
                           static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr,
                           nullptr, nullptr, &errors, &status, nullptr))
      << "minisign is not installed";
  ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << errors;
}

struct MinisignPair {
  std::filesystem::path public_file;
  std::filesystem::path secret_file;

  // A pair in `folder`, its files named after `name`.
  static MinisignPair make(const std::filesystem::path& folder, const std::string& name) {
    MinisignPair pair{folder / (name + ".pub"), folder / (name + ".key")};
    run_minisign({"-G", "-W", "-p", pair.public_file.string(), "-s", pair.secret_file.string()});
    return pair;
  }

  // The public key as the build configuration holds it.
  std::string configured() const {
    const std::string text = read_whole(public_file);
    g_autofree char* encoded = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
    return encoded;
  }

  // The text of a signature of `file`; `legacy` signs the file itself
  // rather than its digest.
  std::string sign(const std::filesystem::path& file, bool legacy = false) const {
    const std::filesystem::path signature = file.string() + ".minisig";
    std::vector<std::string> args{"-S", "-s", secret_file.string(), "-t", "tessaryn test", "-m", file.string(),
                                  "-x", signature.string()};
    if (legacy) args.insert(args.begin() + 1, "-l");
    run_minisign(args);
    return read_whole(signature);
  }
};

}  // namespace tessaryn::test_support
