/*
 * Verifies minisign signatures with libsodium. read_minisign_key decodes the configured Base64
 * text into a public-key file, then splits the Base64 blob on its second line into an algorithm
 * tag, a key id and an Ed25519 key. check_minisign parses the .minisig text and matches its key
 * id. It then checks the signature over the file's BLAKE2b-512 digest or its whole bytes, and
 * finally checks the global signature over the signature bytes followed by the trusted comment.
 * Both functions return a reason text on any failure.
 */
#include "core/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace tessaryn {

namespace {

// Both blobs start with a two-byte algorithm tag and an eight-byte key id, so a signature blob is
// 2 + 8 + 64 = 74 bytes and a key blob is 2 + 8 + 32 = 42 bytes.
constexpr size_t kSignatureBlobSize = 2 + 8 + crypto_sign_BYTES;
constexpr size_t kKeyBlobSize = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
constexpr size_t kReadChunk = 1 << 16;

bool sodium_ready() {
  // sodium_init returns 0 on first success, 1 when already initialised and -1 on failure; the
  // check runs once and its result is reused.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Decoded Base64 is never longer than its text, so a buffer of the text's size is enough; it is
  // then trimmed to the decoded length.
  std::vector<unsigned char> bytes(text.size());
  size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Strips a trailing carriage return so CRLF files parse the same as LF files; a final newline
    // ends the loop without adding an empty last line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

struct Signature {
  bool prehashed = false;
  std::array<unsigned char, 8> key_id{};
  std::array<unsigned char, crypto_sign_BYTES> bytes{};
  std::string_view trusted_comment;
  std::array<unsigned char, crypto_sign_BYTES> global{};
};

std::optional<Signature> read_signature(std::string_view text) {
  const auto lines = lines_of(text);
  // The expected line order is untrusted comment, signature blob, trusted comment, global
  // signature; the first line's content is not checked.
  if (lines.size() < 4 || !lines[2].starts_with(kTrustedPrefix)) return std::nullopt;
  const auto blob = from_base64(lines[1]);
  const auto global = from_base64(lines[3]);
  if (!blob || blob->size() != kSignatureBlobSize || !global || global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  const std::string_view algorithm(reinterpret_cast<const char*>(blob->data()), 2);
  if (algorithm != "ED" && algorithm != "Ed") return std::nullopt;
  Signature signature;
  signature.prehashed = algorithm == "ED";
  std::copy_n(blob->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(blob->begin() + 10, crypto_sign_BYTES, signature.bytes.begin());
  signature.trusted_comment = lines[2].substr(kTrustedPrefix.size());
  std::copy(global->begin(), global->end(), signature.global.begin());
  return signature;
}

// What the signature covers: the file's BLAKE2b-512 digest, or the file.
std::optional<std::vector<unsigned char>> signed_message(const std::filesystem::path& file, bool prehashed) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> chunk(kReadChunk);
  std::vector<unsigned char> whole;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  // Reads in 64 KiB chunks. The last read may be short, and gcount gives how many bytes it filled,
  // so a partial chunk is still hashed or kept.
  while (in) {
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<size_t>(in.gcount());
    if (prehashed) crypto_generichash_update(&state, chunk.data(), count);
    else whole.insert(whole.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // End of file sets failbit, which ends the loop normally; only badbit marks a read error.
  if (in.bad()) return std::nullopt;
  if (!prehashed) return whole;
  std::vector<unsigned char> digest(crypto_generichash_BYTES_MAX);
  crypto_generichash_final(&state, digest.data(), digest.size());
  return digest;
}

}  // namespace

std::variant<MinisignKey, std::string> read_minisign_key(std::string_view configured) {
  const std::string invalid = "The update public key is not a minisign public key";
  if (!sodium_ready()) return std::string("libsodium could not start");
  const auto file = from_base64(configured);
  if (!file) return invalid;
  const auto lines = lines_of(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  if (lines.size() < 2) return invalid;
  const auto blob = from_base64(lines[1]);
  if (!blob || blob->size() != kKeyBlobSize || (*blob)[0] != 'E' || (*blob)[1] != 'd') return invalid;
  MinisignKey key;
  std::copy_n(blob->begin() + 2, 8, key.key_id.begin());
  std::copy_n(blob->begin() + 10, crypto_sign_PUBLICKEYBYTES, key.public_key.begin());
  return key;
}

std::optional<std::string> check_minisign(const MinisignKey& key, std::string_view signature_text,
                                          const std::filesystem::path& file) {
  if (!sodium_ready()) return "libsodium could not start";
  const auto signature = read_signature(signature_text);
  if (!signature) return "the update's signature is missing or malformed";
  if (signature->key_id != key.key_id) return "the update was signed with another key";
  const auto message = signed_message(file, signature->prehashed);
  if (!message) return "couldn't read the downloaded update " + file.string();
  if (crypto_sign_verify_detached(signature->bytes.data(), message->data(), message->size(),
                                  key.public_key.data()) != 0) {
    return "the update's signature does not match the downloaded bundle";
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment text, so
  // any edit to the comment makes this check fail.
  std::vector<unsigned char> global_message(signature->bytes.begin(), signature->bytes.end());
  global_message.insert(global_message.end(), signature->trusted_comment.begin(), signature->trusted_comment.end());
  if (crypto_sign_verify_detached(signature->global.data(), global_message.data(), global_message.size(),
                                  key.public_key.data()) != 0) {
    return "the update signature's trusted comment has been changed";
  }
  return std::nullopt;
}

}  // namespace tessaryn
