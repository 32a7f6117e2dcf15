#pragma once
// The rules of the web view PDF capture. WebKitGTK offers no PDF of a web
// view as such, so the capture prints the page with WebKit's own printing to
// a PDF file: text and drawing stay vector, backgrounds are kept. The page is
// printed for print media, so its print style sheet applies.

#include "core/outcome.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaryn {

// In the page's document coordinates, CSS pixels.
struct CaptureRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PrintLayout {
  double paper_width = 0;   // points, no margins
  double paper_height = 0;  // points
  double scale_percent = 100;
  std::vector<int> pages;   // the pages to print, the first is 0; empty: every page
  std::string style_sheet;  // user style sheet added for the print only; empty: none
};

// `page_count` pages the size of `rect`, one PDF point per CSS pixel for a
// rectangle of whole pixels: the first shows exactly `rect`, each next one the
// area directly below the one before. One print lays the document out and
// embeds its fonts once, however many pages it has.
PrintLayout rect_print_layout(const CaptureRect& rect, int page_count);

// The whole content on as many pages as it takes, each the size of the web
// view, shrunk to fit as WebKit prints.
PrintLayout whole_print_layout(double view_width, double view_height);

// How a capture's bytes cross back to the page: a list of byte values, or,
// when the request asks for it, Base64 text, about a third of the list's
// length, which the page decodes natively.
enum class ByteEncoding { List, Base64 };

// The encoding a request asks for: Base64 when its `encoding` is "base64".
ByteEncoding requested_encoding(const Json& params);

// The capture's answer once printing has ended: WebKit's error text when it
// reported one, else the printed file's bytes in `encoding` (`pdf` is nullopt
// when no file was written).
Outcome capture_outcome(const std::optional<std::string>& webkit_error, const std::optional<std::string>& pdf,
                        ByteEncoding encoding);

}  // namespace tessaryn
