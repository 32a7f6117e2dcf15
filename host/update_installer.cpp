// tessaryn-update-installer BUNDLE SIGNATURE
//
// Replaces the installation this program belongs to with BUNDLE, once the
// signature in the file SIGNATURE verifies against the release key built in.
// It runs with administrator rights (through pkexec), so it trusts nothing
// it is handed: not the key, not the target, not the bundle's signature.

#include "core/update_install.hpp"
#include "core/update_settings.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>

namespace {

constexpr std::streamsize kMaxSignatureBytes = 4096;

int fail(const std::string& reason) {
  std::cerr << reason << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessaryn;
  if (argc != 3) return fail("usage: tessaryn-update-installer BUNDLE SIGNATURE");
  if (!config::kUpdateTestSettings.empty()) return fail("a test build installs no updates with administrator rights");

  std::ifstream signature_file(argv[2], std::ios::binary);
  std::string signature(kMaxSignatureBytes, '\0');
  signature_file.read(signature.data(), kMaxSignatureBytes);
  if (signature_file.bad()) return fail(std::string("couldn't read the signature ") + argv[2]);
  signature.resize(static_cast<size_t>(signature_file.gcount()));

  const auto key = read_minisign_key(config::kUpdatePublicKey);
  if (const auto* refusal = std::get_if<std::string>(&key)) return fail(*refusal);
  const auto root = installation_of(std::filesystem::read_symlink("/proc/self/exe"));
  if (const auto* refusal = std::get_if<std::string>(&root)) return fail(*refusal);

  if (auto failure = install_bundle(argv[1], signature, std::get<MinisignKey>(key),
                                    std::get<std::filesystem::path>(root))) {
    return fail(*failure);
  }
  return 0;
}
