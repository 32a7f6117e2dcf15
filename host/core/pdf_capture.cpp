#include "core/pdf_capture.hpp"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tessaryn {

namespace {

// How WebKit prints a page of paper `w` x `h` points at a print scale of `s`:
// it lays the document out floor(1.25 w) CSS pixels wide, and cuts that
// layout into pages of the paper's proportions, shrunk by s and truncated to
// whole pixels, left to right, then top to bottom; each page is drawn across
// the paper's width. A page of exactly w x h pixels therefore prints at one
// point per pixel, and every row of the layout holds one such page and,
// beside it, the rest of the layout's width as a page of its own. This holds
// while the document is no wider than that layout, as the editor's export
// mode (210 mm) is.
constexpr double kLayoutPerPaperWidth = 1.25;

struct Scales {
  double low;   // exclusive
  double high;  // inclusive
  bool empty() const { return !(low < high); }
  double middle() const { return (low + high) / 2; }
};

// The scales at which WebKit cuts pages exactly `pixels` long out of a layout
// `layout_pixels` long.
Scales cutting(double layout_pixels, double pixels) {
  return {layout_pixels / (pixels + 1), layout_pixels / pixels};
}

// Pages exactly `height` pixels tall, so that a page's successor shows the
// area directly below it, and where a scale allows it, exactly `width` wide.
double print_scale(double width, double height) {
  if (!(width > 0 && height > 0)) return kLayoutPerPaperWidth;  // WebKit refuses such paper itself
  const double layout_width = std::floor(width * kLayoutPerPaperWidth);
  const Scales tall = cutting(std::floor(layout_width * height / width), height);
  const Scales wide = cutting(layout_width, width);
  const Scales both{std::max(tall.low, wide.low), std::min(tall.high, wide.high)};
  return both.empty() ? tall.middle() : both.middle();
}

// The pages of the first column, one per row of the layout.
std::vector<int> first_column_pages(double width, int page_count) {
  const int columns = width > 0 ? static_cast<int>(std::ceil(std::floor(width * kLayoutPerPaperWidth) / width)) : 1;
  std::vector<int> pages;
  for (int row = 0; row < page_count; ++row) pages.push_back(row * columns);
  return pages;
}

std::string css_pixels(double value) {
  char text[512];  // room for any double in fixed notation
  // + 0.0 turns -0 into 0.
  const auto end = std::to_chars(text, text + sizeof text, value + 0.0, std::chars_format::fixed).ptr;
  return std::string(text, end) + "px";
}

}  // namespace

PrintLayout rect_print_layout(const CaptureRect& rect, int page_count) {
  // Moving the root moves the rectangle to the top left of the first page.
  // A transformed root is also the containing block of fixed elements, so a
  // page parked out of sight with position: fixed prints like any other.
  std::string style_sheet = "@media print { html { transform: translate(" + css_pixels(-rect.x) + ", " +
                            css_pixels(-rect.y) + ") !important; transform-origin: 0 0 !important; } }";
  return {rect.width, rect.height, 100 * print_scale(rect.width, rect.height),
          first_column_pages(rect.width, page_count), std::move(style_sheet)};
}

PrintLayout whole_print_layout(double view_width, double view_height) {
  return {view_width, view_height, 100, {}, {}};
}

ByteEncoding requested_encoding(const Json& params) {
  const auto found = params.find("encoding");
  return found != params.end() && *found == "base64" ? ByteEncoding::Base64 : ByteEncoding::List;
}

Outcome capture_outcome(const std::optional<std::string>& webkit_error, const std::optional<std::string>& pdf,
                        ByteEncoding encoding) {
  if (webkit_error) return Outcome::failure(webkit_error->empty() ? "WebKit returned an error" : *webkit_error);
  if (!pdf) return Outcome::failure("createPDF returned no data");
  if (pdf->empty()) return Outcome::failure("createPDF returned empty data");
  if (encoding == ByteEncoding::Base64) {
    g_autofree gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(pdf->data()), pdf->size());
    return Outcome::success(std::string(text));
  }
  return Outcome::success(std::vector<std::uint8_t>(pdf->begin(), pdf->end()));
}

}  // namespace tessaryn
