/*
 * Checks the application menu model: the titles and entries of every submenu, the spelling of
 * labels and accelerators, and the list of custom ids. describe flattens an entry into one
 * comparable line, so each whole submenu is checked as a vector of strings.
 */
#include "core/menu_model.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace tessaryn {
namespace {

// One line per entry: "id | label | accelerator", "---", or "<kind> label".
std::string describe(const MenuEntry& entry) {
  // A custom entry shows its id, label and accelerator; an empty accelerator still leaves the
  // trailing separator.
  if (const auto* item = std::get_if<CustomItem>(&entry)) {
    return item->id + " | " + item->label + " | " + item->accelerator;
  }
  if (const auto* item = std::get_if<PredefinedItem>(&entry)) {
    // A predefined entry is shown by the numeric value of its kind, so the expected lines built
    // through predefined() follow the same path.
    return "<" + std::to_string(static_cast<int>(item->kind)) + "> " + item->label;
  }
  // Any entry that is neither kind is shown as a separator.
  return "---";
}

// The label defaults to empty for predefined items shown without one.
std::string predefined(PredefinedKind kind, const std::string& label = "") {
  return describe(PredefinedItem{kind, label});
}

std::vector<std::string> describe(const Submenu& submenu) {
  std::vector<std::string> lines;
  for (const MenuEntry& entry : submenu.entries) lines.push_back(describe(entry));
  return lines;
}

TEST(MenuModel, SubmenusHoldTheirItemsInOrder) {
  using enum PredefinedKind;
  // Settings appears twice: in the Tessaryn menu with <Control>comma and in View with <Control>5.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"Tessaryn",
       {predefined(about, "About Tessaryn"), "---", "check_updates | Check for Updates… | ", "---",
        "view_settings | Settings… | <Control>comma", "---", predefined(hide), predefined(hide_others),
        predefined(show_all), "---", predefined(quit)}},
      {"File",
       {"new | New | <Control>n", "open | Open… | <Control>o", "open_recent | Open Recent… | <Control><Shift>o",
        "---", "save | Save | <Control>s", "save_as | Save As… | <Control><Shift>s", "duplicate | Duplicate | ",
        "rename | Rename… | ", "---", "export_pdf | Export to PDF… | <Control>p",
        "send_email | Send Call Sheet… | <Control><Shift>e"}},
      {"Edit",
       {predefined(undo), predefined(redo), "---", predefined(cut), predefined(copy), predefined(paste),
        predefined(select_all)}},
      {"View",
       {"view_templates | Brand Profile | <Control>1", "view_callsheet | Call Sheet | <Control>2",
        "view_contacts | Crew | <Control>3", "view_locations | Locations | <Control>4", "---",
        "view_settings | Settings | <Control>5"}},
      {"Window", {predefined(minimize), predefined(maximize), predefined(fullscreen)}},
      {"Help",
       {"help_send_feedback | Send feedback… | ", "help_visit_website | Tessaryn website | ", "---",
        "help_keyboard_shortcuts | Keyboard shortcuts | <Control>slash"}},
  };

  const std::vector<Submenu>& menu = application_menu();
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].title, expected[i].first);
    EXPECT_EQ(describe(menu[i]), expected[i].second) << menu[i].title;
  }
}

TEST(MenuModel, LabelsUseTheEllipsisCharacterAndAcceleratorsGtkSyntax) {
  // Accepts <Control>, an optional <Shift>, then one lower-case letter or digit, comma or slash.
  const std::regex gtk_accelerator("<Control>(<Shift>)?([a-z0-9]|comma|slash)");
  for (const Submenu& submenu : application_menu()) {
    for (const MenuEntry& entry : submenu.entries) {
      const auto* item = std::get_if<CustomItem>(&entry);
      if (item == nullptr) continue;
      // Labels must use the single ellipsis character, not three dots.
      EXPECT_EQ(item->label.find("..."), std::string::npos) << item->id;
      if (!item->accelerator.empty()) {
        EXPECT_TRUE(std::regex_match(item->accelerator, gtk_accelerator)) << item->accelerator;
      }
    }
  }
}

TEST(MenuModel, EighteenDistinctCustomIdsInMenuOrder) {
  // The table above holds 19 custom items, with view_settings appearing twice, so 18 distinct ids
  // means the repeat is dropped. view_settings is second, which keeps the position of its first
  // appearance, in the Tessaryn menu.
  const std::vector<std::string> ids = custom_menu_ids();

  ASSERT_EQ(ids.size(), 18u);
  EXPECT_EQ(ids.front(), "check_updates");
  EXPECT_EQ(ids[1], "view_settings");
  EXPECT_EQ(ids.back(), "help_keyboard_shortcuts");
}

}  // namespace
}  // namespace tessaryn
