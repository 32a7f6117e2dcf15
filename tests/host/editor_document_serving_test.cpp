/*
 * Defines this test binary's own embedded asset table and checks how serve_asset and
 * with_store_snapshot use it. Each asset is Brotli-compressed at startup and described by its
 * path, compressed bytes, compressed size and original size. serve_asset is expected to return the
 * original body, pick a content type from the extension and answer any unknown path with
 * /index.html. The snapshot test checks that store JSON is inserted after the body tag as escaped
 * text.
 */
#include "core/assets.hpp"
#include "core/editor_document.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <vector>

namespace tessaryn {

namespace {

const unsigned char* compressed(const std::string& raw, size_t& size) {
  // Each compressed buffer is kept in this static list, so the returned pointer stays valid for
  // the whole run, as the global asset table needs.
  static std::vector<std::vector<unsigned char>> keep;
  auto& out = keep.emplace_back(BrotliEncoderMaxCompressedSize(raw.size()) + 64);
  // size starts as the buffer's capacity; BrotliEncoderCompress reads it as the space available
  // and overwrites it with the number of bytes actually written.
  size = out.size();
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                        reinterpret_cast<const uint8_t*>(raw.data()), &size, out.data());
  return out.data();
}

EmbeddedAsset asset(const char* path, const std::string& raw) {
  size_t size = 0;
  const unsigned char* data = compressed(raw, size);
  return {path, data, size, raw.size()};
}

}  // namespace

// This test binary embeds a small editor of its own.
const EmbeddedAsset kEmbeddedAssets[] = {
    asset("/index.html", "<!doctype html><html><head><title>T</title></head><body class=\"app\"><p>x</p></body></html>"),
    asset("/vendor/pdf-lib.min.js", "var PDFLib={};"),
};
// Must equal the number of entries in kEmbeddedAssets above.
const size_t kEmbeddedAssetCount = 2;

namespace {

TEST(EditorDocumentServing, ServesEmbeddedFilesAndIndexForAnythingElse) {
  struct Case {
    const char* request;
    const char* served;
    const char* type;
  };
  // Unknown paths, including ones that climb with .., are answered with index.html rather than a
  // failure.
  for (const Case& c : {Case{"/index.html", "/index.html", "text/html; charset=utf-8"},
                        Case{"/vendor/pdf-lib.min.js", "/vendor/pdf-lib.min.js", "text/javascript; charset=utf-8"},
                        Case{"/", "/index.html", "text/html; charset=utf-8"},
                        Case{"/../../etc/passwd", "/index.html", "text/html; charset=utf-8"},
                        Case{"/vendor/missing.js", "/index.html", "text/html; charset=utf-8"}}) {
    const auto served = serve_asset(c.request);
    ASSERT_TRUE(served) << c.request;
    EXPECT_EQ(served->path, c.served) << c.request;
    EXPECT_EQ(served->content_type, c.type) << c.request;
  }
  EXPECT_EQ(serve_asset("/vendor/pdf-lib.min.js")->body, "var PDFLib={};");
}

TEST(EditorDocumentServing, TheStoreSnapshotIsTextThatCannotBecomeMarkup) {
  const std::string html = serve_asset("/index.html")->body;
  // The expected text shows < escaped as &lt; and & as &amp;, while > is left alone, so the
  // snapshot can neither close the div nor open a script element.
  const std::string served = with_store_snapshot(html, R"({"k":"</div><script>alert(1)</script> &amp;"})");
  EXPECT_NE(served.find(R"(<body class="app"><div hidden id="tessaryn-store">{"k":"&lt;/div>&lt;script>alert(1)&lt;/script> &amp;amp;"}</div><p>x</p>)"),
            std::string::npos)
      << served;
  EXPECT_EQ(served.find("<script>"), std::string::npos);
  EXPECT_NE(served.find("<head><title>T</title></head>"), std::string::npos);
}

}  // namespace
}  // namespace tessaryn
