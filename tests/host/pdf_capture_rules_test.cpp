#include "core/file_commands.hpp"
#include "core/pdf_capture.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tessaryn {
namespace {

TEST(PdfCaptureRules, ARectangleBecomesOnePageOfItsSizeAtOnePointPerPixel) {
  struct Case {
    CaptureRect rect;
    std::string shift;
  };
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
    EXPECT_EQ(layout.scale_percent, 125);
    EXPECT_EQ(layout.page_count, 1);
    EXPECT_EQ(layout.style_sheet, "@media print { html { transform: " + c.shift +
                                      " !important; transform-origin: 0 0 !important; } }");
  }
}

TEST(PdfCaptureRules, TheWholeContentIsPrintedOnViewSizedPagesWithoutAStyleSheet) {
  const PrintLayout layout = whole_print_layout(1400, 876);
  EXPECT_EQ(layout.paper_width, 1400);
  EXPECT_EQ(layout.paper_height, 876);
  EXPECT_EQ(layout.scale_percent, 100);
  EXPECT_EQ(layout.page_count, 0);
  EXPECT_EQ(layout.style_sheet, "");
}

TEST(PdfCaptureRules, APrintAnswersWithItsBytesOrTheReasonItHasNone) {
  struct Case {
    std::optional<std::string> webkit_error;
    std::optional<std::string> file;
    std::string error;  // empty: success
  };
  const std::vector<Case> cases{
      {"Invalid page range", std::nullopt, "Invalid page range"},
      {"Printer not found", std::string("%PDF"), "Printer not found"},
      {"", std::nullopt, "WebKit returned an error"},
      {std::nullopt, std::nullopt, "createPDF returned no data"},
      {std::nullopt, std::string(), "createPDF returned empty data"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = capture_outcome(c.webkit_error, c.file);
    EXPECT_FALSE(outcome.ok) << c.error;
    EXPECT_EQ(outcome.error, c.error);
  }

  const Outcome bytes = capture_outcome(std::nullopt, std::string("%PDF\0\xff", 6));
  ASSERT_TRUE(bytes.ok);
  EXPECT_EQ(bytes.value, Json::array({37, 80, 68, 70, 0, 255}));
}

TEST(PdfCaptureRules, TheDestinationFolderIsPreparedBeforeAnyCapture) {
  namespace fs = std::filesystem;
  g_autofree gchar* made = g_dir_make_tmp("pdf-folder-XXXXXX", nullptr);
  ASSERT_NE(made, nullptr);
  const fs::path root = made;

  EXPECT_TRUE(prepare_pdf_folder((root / "a" / "b" / "Sheet.pdf").string()).ok);
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_FALSE(fs::exists(root / "a" / "b" / "Sheet.pdf"));

  std::ofstream(root / "plain") << "x";
  const Outcome blocked = prepare_pdf_folder((root / "plain" / "Sheet.pdf").string());
  EXPECT_FALSE(blocked.ok);
  EXPECT_EQ(blocked.error, std::string("Couldn't prepare destination folder: ") + g_strerror(ENOTDIR));

  fs::remove_all(root);
}

}  // namespace
}  // namespace tessaryn
