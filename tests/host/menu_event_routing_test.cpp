#include "core/event_routing.hpp"

#include <gtest/gtest.h>

namespace tessaryn {
namespace {

using Labels = std::vector<std::string>;

TEST(MenuEventRouting, GoesToTheFocusedEditorElseToEveryEditor) {
  EXPECT_EQ(menu_event_targets({{"main", false}, {"sheet-cs_2", true}}), Labels{"sheet-cs_2"});
  EXPECT_EQ(menu_event_targets({{"main", false}, {"sheet-cs_2", false}}), (Labels{"main", "sheet-cs_2"}));
  // A failed focus query counts as not focused.
  EXPECT_EQ(menu_event_targets({{"main", std::nullopt}, {"sheet-cs_2", false}}), (Labels{"main", "sheet-cs_2"}));
  // Windows that are not editors never receive it, focused or not.
  EXPECT_EQ(menu_event_targets({{"about", true}, {"main", false}}), Labels{"main"});
  EXPECT_EQ(menu_event_targets({}), Labels{});
}

TEST(MenuEventRouting, EditorWindowsAreMainAndSheets) {
  EXPECT_TRUE(is_editor_window("main"));
  EXPECT_TRUE(is_editor_window("sheet-cs_1"));
  EXPECT_FALSE(is_editor_window("sheet"));
  EXPECT_FALSE(is_editor_window("mainx"));
}

}  // namespace
}  // namespace tessaryn
