/*
 * Pins the view tables to literal expectations, so that a change of order, size or wording covered
 * by them fails here. The tables are read through toolFaces and paletteGroups, while the label and
 * hint functions are called directly.
 */
#include "core/editor/editor_view_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::editor {
namespace {

TEST(EditorViewTables, ToolsInToolbarOrderWithTheirIds) {
  std::vector<std::string> ids;
  for (const ToolFace& face : toolFaces()) {
    ids.emplace_back(toolId(face.tool));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"select", "draw", "fill", "erase", "text", "line"}));
  EXPECT_EQ(toolFaces()[0].label, "[\u2006]");
}

TEST(EditorViewTables, PaletteGroupsHoldTheirCharactersInOrder) {
  struct Expected {
    std::string_view name;
    std::size_t count;
    char32_t first;
    char32_t last;
  };
  // Size and both end characters stand for each group; the sizes count code points, since the
  // groups are UTF-32.
  const Expected expected[] = {
      {"Box Drawing", 43, U'\u2500', U'\u250A'}, {"Block Elements", 14, U'\u2588', U'\u259E'},
      {"Arrows", 18, U'\u2190', U'\u2196'},      {"Symbols", 28, U'\u2605', U'\u2298'},
      {"Misc", 20, U'\u00B7', U'\u2122'},
  };
  // The loop indexes the groups by the expected table, so a different size has to end the test
  // first.
  ASSERT_EQ(paletteGroups().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const PaletteGroup& group = paletteGroups()[i];
    SCOPED_TRACE(std::string(group.name));
    EXPECT_EQ(group.name, expected[i].name);
    EXPECT_EQ(group.characters.size(), expected[i].count);
    EXPECT_EQ(group.characters.front(), expected[i].first);
    EXPECT_EQ(group.characters.back(), expected[i].last);
  }
}

// One label is padded with zeros, one fills four digits exactly and one needs five, which must not
// be cut.
TEST(EditorViewTables, CodePointLabelsHaveAtLeastFourUpperCaseDigits) {
  EXPECT_EQ(codePointLabel(U'\u00B7'), "U+00B7");
  EXPECT_EQ(codePointLabel(U'\u256C'), "U+256C");
  EXPECT_EQ(codePointLabel(U'\U0001F600'), "U+1F600");
}

TEST(EditorViewTables, StatusHintsByToolAndSelection) {
  struct Case {
    Tool tool;
    bool selection;
    std::string hint;
  };
  // Draw with a selection still gives no hint: the selection counts for Select alone.
  const Case cases[] = {
      {Tool::Line, false, " (Shift+Click to set points)"},
      {Tool::Select, true, " (Type to fill, Del to clear)"},
      {Tool::Select, false, ""},
      {Tool::Text, false, " (Type text in toolbar, click to place)"},
      {Tool::Fill, false, " (Click to flood fill with '\u2588')"},
      {Tool::Draw, true, ""},
      {Tool::Erase, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toolId(c.tool)));
    EXPECT_EQ(statusHint(c.tool, c.selection, "\u2588"), c.hint);
  }
}

}  // namespace
}  // namespace quillon::editor
