#pragma once
// The editor's files, embedded Brotli-compressed in the executable and served
// to the web view under the application's own origin.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaryn {

struct EmbeddedAsset {
  const char* path;  // "/index.html", "/vendor/pdf-lib.min.js", …
  const unsigned char* compressed;
  std::size_t compressed_size;
  std::size_t size;
};

extern const EmbeddedAsset kEmbeddedAssets[];
extern const std::size_t kEmbeddedAssetCount;

struct ServedAsset {
  std::string path;  // the embedded path actually served
  std::string content_type;
  std::string body;
};

// The asset for a request path (query and fragment already removed). A path
// that is not embedded is answered with index.html. Returns nullopt only when
// the embedded data cannot be decompressed.
std::optional<ServedAsset> serve_asset(std::string_view request_path);

// Brotli-decompresses one embedded asset.
std::optional<std::string> decompress_asset(const EmbeddedAsset& asset);

std::string content_type_for(std::string_view path);

}  // namespace tessaryn
