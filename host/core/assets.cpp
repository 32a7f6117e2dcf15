/*
 * Looks up embedded assets by exact path and falls back to index.html for any unknown path. The
 * chosen asset is Brotli-decompressed into a buffer of its recorded size and labelled with a
 * content type picked by its file suffix.
 */
#include "core/assets.hpp"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace tessaryn {

namespace {

// A linear, exact comparison: a path that differs by so much as a trailing slash finds nothing,
// and serve_asset then answers with index.html.
const EmbeddedAsset* find_asset(std::string_view path) {
  for (std::size_t i = 0; i < kEmbeddedAssetCount; ++i) {
    if (path == kEmbeddedAssets[i].path) return &kEmbeddedAssets[i];
  }
  return nullptr;
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::optional<std::string> decompress_asset(const EmbeddedAsset& asset) {
  std::string out(asset.size, '\0');
  size_t decoded = out.size();
  // The buffer is sized to the recorded uncompressed size, so a decode that needs more fails. One
  // that yields fewer bytes is refused by the size check below.
  const auto result = BrotliDecoderDecompress(asset.compressed_size, asset.compressed, &decoded,
                                              reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != asset.size) return std::nullopt;
  return out;
}

std::string content_type_for(std::string_view path) {
  static const std::array<std::pair<std::string_view, std::string_view>, 7> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
  }};
  for (const auto& [suffix, type] : types) {
    if (ends_with(path, suffix)) return std::string(type);
  }
  return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(std::string_view request_path) {
  const EmbeddedAsset* asset = find_asset(request_path);
  if (asset == nullptr) asset = find_asset("/index.html");
  if (asset == nullptr) return std::nullopt;
  auto body = decompress_asset(*asset);
  if (!body) return std::nullopt;
  return ServedAsset{asset->path, content_type_for(asset->path), std::move(*body)};
}

}  // namespace tessaryn
