#include "core/pdf_capture.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

namespace tessaryn {

namespace {

// WebKit lays a print page out 1.25 times as wide as the paper and shrinks it
// to fit; printing at 125 % undoes the shrink, so one CSS pixel of the page
// becomes one point of the paper. This holds while the page laid out at that
// width is no wider than it, as the editor's export mode (210 mm) is.
constexpr double kOnePointPerCssPixel = 125;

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
  return {rect.width, rect.height, kOnePointPerCssPixel, page_count, std::move(style_sheet)};
}

PrintLayout whole_print_layout(double view_width, double view_height) {
  return {view_width, view_height, 100, 0, {}};
}

Outcome capture_outcome(const std::optional<std::string>& webkit_error, const std::optional<std::string>& pdf) {
  if (webkit_error) return Outcome::failure(webkit_error->empty() ? "WebKit returned an error" : *webkit_error);
  if (!pdf) return Outcome::failure("createPDF returned no data");
  if (pdf->empty()) return Outcome::failure("createPDF returned empty data");
  return Outcome::success(std::vector<std::uint8_t>(pdf->begin(), pdf->end()));
}

}  // namespace tessaryn
