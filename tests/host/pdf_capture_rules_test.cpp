/*
 * Tests the print layouts used to capture the web view as PDF. rect_print_layout makes a rectangle
 * the paper size, selects pages, and writes a print style sheet that shifts the rectangle to the
 * page corner. whole_print_layout prints on view-sized pages. The tests also check the
 * render_webview_pdf_rect arguments, and capture_outcome's turning of a WebKit error or file into
 * an Outcome with bytes as a list or base64.
 */
#include "core/command_table.hpp"
#include "core/pdf_capture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tessaryn {
namespace {

// The page WebKit cuts out of a print at a scale (see core/pdf_capture.cpp):
// from a layout 1.25 times as wide as the paper, in whole pixels.
struct Cut {
  int width;
  int height;
  bool operator==(const Cut&) const = default;
};

// For paper 800 x 1000 at 125 %: the layout is floor(1000) wide and floor(1000 * 1000 / 800) =
// 1250 tall, so the cut is 1000 / 1.25 by 1250 / 1.25, or 800 x 1000. Truncation to int drops
// fractions.
Cut webkit_cut(const PrintLayout& layout) {
  const double layout_width = std::floor(layout.paper_width * 1.25);
  const double layout_page_height = std::floor(layout_width * layout.paper_height / layout.paper_width);
  const double scale = layout.scale_percent / 100;
  return {static_cast<int>(layout_width / scale), static_cast<int>(layout_page_height / scale)};
}

TEST(PdfCaptureRules, ARectangleBecomesOnePageOfItsSizeAtOnePointPerPixel) {
  struct Case {
    CaptureRect rect;
    std::string shift;
  };
  // The shift is the negative of x and y, in plain decimal, so 1e21 is written out in full. A zero
  // coordinate gives "0px", not "-0px".
  const std::vector<Case> cases{
      // A preview page parked out of sight by the editor's export.
      {{0, -100000, 794, 1122}, "translate(0px, 100000px)"},
      {{12.5, 3, 300, 122}, "translate(-12.5px, -3px)"},
      {{0, 0, 1390, 866}, "translate(0px, 0px)"},
      {{-20, 40.25, 10, 10}, "translate(20px, -40.25px)"},
      {{0, 1e21, 10, 10}, "translate(0px, -1000000000000000000000px)"},
  };
  for (const Case& c : cases) {
    const PrintLayout layout = rect_print_layout(c.rect, 1);
    EXPECT_EQ(layout.paper_width, c.rect.width);
    EXPECT_EQ(layout.paper_height, c.rect.height);
    EXPECT_EQ(webkit_cut(layout), (Cut{static_cast<int>(c.rect.width), static_cast<int>(c.rect.height)}))
        << c.rect.width << " x " << c.rect.height << " at " << layout.scale_percent << " %";
    EXPECT_EQ(layout.pages, std::vector<int>{0});
    EXPECT_EQ(layout.style_sheet, "@media print { html { transform: " + c.shift +
                                      " !important; transform-origin: 0 0 !important; } }");
  }
}

TEST(PdfCaptureRules, WhenNoScaleCutsTheWholeRectangleItsHeightIsKept) {
  // A page a little narrower or wider only scales the drawing a little; pages
  // of another height would drift away from the areas stacked below the first.
  const PrintLayout layout = rect_print_layout({0, 0, 794, 100}, 3);
  EXPECT_EQ(webkit_cut(layout).height, 100);
  EXPECT_NEAR(webkit_cut(layout).width, 794, 794 * 0.02);
}

TEST(PdfCaptureRules, StackedPagesAreTheFirstPageOfEveryRowOfThePrint) {
  // Beside each page WebKit cuts the rest of the layout's width, a quarter of
  // the paper, as a page of its own.
  EXPECT_EQ(rect_print_layout({0, -100000, 794, 1122}, 4).pages, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(rect_print_layout({0, 0, 10, 10}, 2).pages, (std::vector<int>{0, 2}));
  const PrintLayout ten = rect_print_layout({0, -99972, 794, 1122}, 10);
  EXPECT_EQ(ten.pages.size(), 10u);
  EXPECT_EQ(ten.pages.back(), 18);
  EXPECT_EQ(ten.paper_height, 1122);
  EXPECT_EQ(ten.style_sheet, rect_print_layout({0, -99972, 794, 1122}, 1).style_sheet);
}

TEST(PdfCaptureRules, ThePageCountIsOptionalAndAWholeNumberOfPages) {
  const CommandSpec* rect = find_command("render_webview_pdf_rect");
  ASSERT_NE(rect, nullptr);
  const Json page{{"x", 0}, {"y", -99972}, {"width", 794}, {"height", 1122}};
  EXPECT_EQ(check_arguments(*rect, page), std::nullopt);
  // A null pageCount counts as omitted. Only whole numbers from 1 to 10000 pass; fractions, texts,
  // zero, negatives and larger values are refused.
  for (const Json& count : {Json(1), Json(10), Json(10000), Json(nullptr)}) {
    Json stack = page;
    stack["pageCount"] = count;
    EXPECT_EQ(check_arguments(*rect, stack), std::nullopt) << count;
  }
  for (const Json& count : {Json(0), Json(-2), Json(2.5), Json("3"), Json(10001), Json(1000000000000)}) {
    Json stack = page;
    stack["pageCount"] = count;
    EXPECT_EQ(check_arguments(*rect, stack),
              "Command render_webview_pdf_rect: the argument pageCount must be a whole number from 1 to 10000")
        << count;
  }
}

TEST(PdfCaptureRules, ARectangleCaptureMayAskForItsBytesAsBase64) {
  const CommandSpec* rect = find_command("render_webview_pdf_rect");
  ASSERT_NE(rect, nullptr);
  Json request{{"x", 0}, {"y", -99972}, {"width", 794}, {"height", 1122}, {"pageCount", 10}, {"encoding", "base64"}};
  EXPECT_EQ(check_arguments(*rect, request), std::nullopt);
  // Only the exact lowercase text "base64" passes. Without the field, requested_encoding gives
  // List.
  for (const Json& encoding : {Json("hex"), Json("BASE64"), Json(64), Json::array({"base64"})}) {
    request["encoding"] = encoding;
    EXPECT_EQ(check_arguments(*rect, request),
              "Command render_webview_pdf_rect: the argument encoding must be \"base64\"")
        << encoding;
  }
  EXPECT_EQ(requested_encoding(Json{{"encoding", "base64"}}), ByteEncoding::Base64);
  EXPECT_EQ(requested_encoding(Json{{"x", 0}}), ByteEncoding::List);
}


TEST(PdfCaptureRules, TheWholeContentIsPrintedOnViewSizedPagesWithoutAStyleSheet) {
  // The paper is the given view size at 100 %, with no page selection and an empty style sheet.
  const PrintLayout layout = whole_print_layout(1400, 876);
  EXPECT_EQ(layout.paper_width, 1400);
  EXPECT_EQ(layout.paper_height, 876);
  EXPECT_EQ(layout.scale_percent, 100);
  EXPECT_TRUE(layout.pages.empty());
  EXPECT_EQ(layout.style_sheet, "");
}

TEST(PdfCaptureRules, APrintAnswersWithItsBytesOrTheReasonItHasNone) {
  struct Case {
    std::optional<std::string> webkit_error;
    std::optional<std::string> file;
    std::string error;  // empty: success
  };
  // A non-empty WebKit error wins even when a file exists. An empty error text gets a generic
  // message. A missing file and an empty file each get their own message. Every case gives the
  // same result for both encodings.
  const std::vector<Case> cases{
      {"Invalid page range", std::nullopt, "Invalid page range"},
      {"Printer not found", std::string("%PDF"), "Printer not found"},
      {"", std::nullopt, "WebKit returned an error"},
      {std::nullopt, std::nullopt, "createPDF returned no data"},
      {std::nullopt, std::string(), "createPDF returned empty data"},
  };
  for (const Case& c : cases) {
    for (const ByteEncoding encoding : {ByteEncoding::List, ByteEncoding::Base64}) {
      const Outcome outcome = capture_outcome(c.webkit_error, c.file, encoding);
      EXPECT_FALSE(outcome.ok) << c.error;
      EXPECT_EQ(outcome.error, c.error);
    }
  }

  // The explicit length keeps the NUL and 0xFF bytes. List gives each byte as 0 to 255, so 0xFF is
  // 255. Base64 of the six bytes is "JVBERgD/".
  const std::string pdf("%PDF\0\xff", 6);
  const Outcome bytes = capture_outcome(std::nullopt, pdf, ByteEncoding::List);
  ASSERT_TRUE(bytes.ok);
  EXPECT_EQ(bytes.value, Json::array({37, 80, 68, 70, 0, 255}));
  const Outcome text = capture_outcome(std::nullopt, pdf, ByteEncoding::Base64);
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.value, "JVBERgD/");
}

}  // namespace
}  // namespace tessaryn
