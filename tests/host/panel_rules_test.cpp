/*
 * Tests the helpers around file panels. They suggest names for the save panels, turn a chosen path
 * into the reply Json, replay queued automation answers in place of real panels, and check the
 * arguments of the automation_answer_panels command.
 */
#include "core/command_table.hpp"
#include "core/panels.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

// .tessaryn is added unless the name already ends in it, in any case, so "Old.marlowen" still gets
// it. A blank or whitespace-only name becomes "Untitled", and otherwise surrounding spaces are
// kept. PDF names follow the same pattern with "Call Sheet" and .pdf.
TEST(PanelRules, SaveSuggestionsCarryTheExtensionGtkDoesNotAdd) {
  const std::pair<std::string, std::string> callsheet[] = {
      {"Shoot", "Shoot.tessaryn"},
      {" Shoot ", " Shoot .tessaryn"},
      {"   ", "Untitled.tessaryn"},
      {"", "Untitled.tessaryn"},
      {"Wrap.TESSARYN", "Wrap.TESSARYN"},
      {"Old.marlowen", "Old.marlowen.tessaryn"},
  };
  for (const auto& [given, offered] : callsheet) EXPECT_EQ(callsheet_save_panel_name(given), offered) << given;

  const std::pair<std::string, std::string> pdf[] = {
      {"", "Call Sheet.pdf"},
      {" \t", "Call Sheet.pdf"},
      {"Summer_Launch_Call_Sheet.pdf", "Summer_Launch_Call_Sheet.pdf"},
      {"Acme", "Acme.pdf"},
  };
  for (const auto& [given, offered] : pdf) EXPECT_EQ(pdf_save_panel_name(given), offered) << given;
}

TEST(PanelRules, RepliesAreNullOrValidTextAndPdfPathsEndInPdf) {
  struct Case {
    PanelChoice choice;
    Json reply;
    Json pdf_reply;
  };
  // A cancelled panel replies null. A path whose bytes are not UTF-8 has each bad byte replaced by
  // U+FFFD (EF BF BD), so dumping the reply cannot throw. pdf_panel_reply adds .pdf unless the
  // path already ends in .pdf in any case, so "notes.pdf.txt" gets one.
  const std::vector<Case> cases{
      {std::nullopt, nullptr, nullptr},
      {"/home/p/Shoot.tessaryn", "/home/p/Shoot.tessaryn", "/home/p/Shoot.tessaryn.pdf"},
      {"/home/p/Sheet.PDF", "/home/p/Sheet.PDF", "/home/p/Sheet.PDF"},
      {"/home/p/notes.pdf.txt", "/home/p/notes.pdf.txt", "/home/p/notes.pdf.txt.pdf"},
      {"/home/p/caf\xE9", "/home/p/caf\xEF\xBF\xBD", "/home/p/caf\xEF\xBF\xBD.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel_reply(c.choice), c.reply) << c.reply;
    EXPECT_EQ(pdf_panel_reply(c.choice), c.pdf_reply) << c.pdf_reply;
    EXPECT_NO_THROW(panel_reply(c.choice).dump());
  }
}

TEST(PanelRules, QueuedAnswersAreTakenInOrderThenThePanelsShowAgain) {
  PanelAnswers answers;
  // An empty queue gives nullopt, which the test name ties to the real panels showing.
  EXPECT_EQ(answers.take(), std::nullopt);

  // Each queued array's items are taken one at a time, in order, across queue calls.
  answers.queue(Json::array({"/tmp/a.tessaryn", nullptr}));
  answers.queue(Json::array({"/tmp/b.pdf"}));

  EXPECT_EQ(answers.take(), std::optional<PanelChoice>("/tmp/a.tessaryn"));
  EXPECT_EQ(answers.take(), std::optional<PanelChoice>(PanelChoice()));  // a cancelled panel
  EXPECT_EQ(answers.take(), std::optional<PanelChoice>("/tmp/b.pdf"));
  EXPECT_EQ(answers.take(), std::nullopt);
}

TEST(PanelRules, TheAnswerCommandTakesOnlyAListOfTextsAndNulls) {
  // An empty list is accepted. A bare text, a number or object inside the list, or an object in
  // place of the list are all refused with one message.
  const CommandSpec* command = find_command("automation_answer_panels");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(check_arguments(*command, Json{{"answers", Json::array({"/a", nullptr})}}), std::nullopt);
  EXPECT_EQ(check_arguments(*command, Json{{"answers", Json::array()}}), std::nullopt);
  for (const Json& bad : {Json("/a"), Json::array({1}), Json::array({Json::object()}), Json::object()}) {
    EXPECT_EQ(check_arguments(*command, Json{{"answers", bad}}),
              "Command automation_answer_panels: the argument answers must be a list of texts and nulls")
        << bad;
  }
}

}  // namespace
}  // namespace tessaryn
