#pragma once
// Checks minisign signatures (Ed25519; the prehashed "ED" form over the
// file's BLAKE2b-512 digest and the legacy "Ed" form over the file itself),
// including the global signature that binds the trusted comment.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessaryn {

struct MinisignKey {
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, 32> public_key{};
};

// The key in the form the build configuration holds it: the Base64 text of
// a whole minisign public-key file (its comment line and its key line).
std::variant<MinisignKey, std::string> read_minisign_key(std::string_view configured);

// nullopt when `signature` (the text of a .minisig file) is a valid
// signature of `file` by `key`, else why not.
std::optional<std::string> check_minisign(const MinisignKey& key, std::string_view signature,
                                          const std::filesystem::path& file);

}  // namespace tessaryn
