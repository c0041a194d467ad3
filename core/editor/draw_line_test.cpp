/*
 * Checks the glyph for all sixteen direction keys, lines of different slopes, and the refusal of
 * ends out of reach. The drawing tests set lineDrawStart beforehand, so they can see it cleared by
 * a drawn line and kept by a refused one.
 */
#include "core/editor/draw_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/utf8.h"

namespace quillon::editor {
namespace {

TEST(JoinGlyph, EachKeyGetsTheGlyphJoiningExactlyItsDirections) {
  // Keys are up, right, down, left.
  struct Case {
    const char* key;
    char32_t glyph;
  };
  const Case cases[] = {
      {"0000", U' '}, {"0001", U'─'}, {"0010", U'│'}, {"0011", U'┐'},
      {"0100", U'─'}, {"0101", U'─'}, {"0110", U'┌'}, {"0111", U'┬'},
      {"1000", U'│'}, {"1001", U'┘'}, {"1010", U'│'}, {"1011", U'┤'},
      {"1100", U'└'}, {"1101", U'┴'}, {"1110", U'├'}, {"1111", U'┼'},
  };
  for (const Case& c : cases) {
    const std::string key = c.key;
    EXPECT_EQ(joinGlyph(key[0] == '1', key[1] == '1', key[2] == '1', key[3] == '1'), c.glyph)
        << key;
  }
}

TEST(DrawLine, DrawsBresenhamsCellsWithTheirJoins) {
  struct Case {
    const char* name;
    const char* art;
    CellPosition start;
    CellPosition end;
    const char* expected;
  };
  // The steep case passes (0, 0), (1, 0), (2, 1) and (3, 1). Cell (1, 0) joins up, right and down,
  // hence ├, and (2, 1) joins up, down and left, hence ┤. The horizontal cases start in row 2 of
  // empty art, so two empty lines come first.
  const Case cases[] = {
      {"horizontal", "", {2, 1}, {2, 5}, "\n\n ─────"},
      {"horizontal drawn backwards", "", {2, 5}, {2, 1}, "\n\n ─────"},
      {"vertical", "", {0, 1}, {2, 1}, " │\n │\n │"},
      {"diagonal", "", {0, 0}, {2, 2}, "┌\n ┼\n  ┘"},
      {"shallow", "", {0, 0}, {1, 3}, "─┬\n  ┴─"},
      {"steep", "", {0, 0}, {3, 1}, "│\n├\n ┤\n │"},
      {"a single cell writes a space", "abc", {0, 1}, {0, 1}, "a c"},
      {"overwrites without joining earlier lines",
       " │ \n │ \n │ ",
       {1, 0},
       {1, 2},
       " │ \n───\n │ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState before = createEditorState(c.art);
    before.lineDrawStart = c.start;
    EditorState after = drawLine(before, c.start.row, c.start.col, c.end.row, c.end.col);
    EXPECT_EQ(editorText(after), c.expected);
    EXPECT_EQ(after.cursor, c.end);
    EXPECT_FALSE(after.lineDrawStart);
    EXPECT_EQ(after.undoStack.size(), 1U);
    EXPECT_EQ(editorText(undo(after)), c.art);
  }
}

TEST(DrawLine, AnEndOutsideTheReachChangesNothing) {
  // For "abc" both limits are 1000, so the last two ends are the first row and the first column
  // out of reach. The start (0, 0) is valid throughout, which leaves the end as the cause of each
  // refusal.
  const CellPosition ends[] = {{-1, 3}, {2, -1}, {kMaxGrownRows, 0}, {0, kMaxGrownColumns}};
  for (CellPosition end : ends) {
    EditorState before = createEditorState("abc");
    before.lineDrawStart = CellPosition{0, 0};
    EditorState after = drawLine(before, 0, 0, end.row, end.col);
    EXPECT_EQ(editorText(after), "abc");
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.lineDrawStart, before.lineDrawStart);
    EXPECT_FALSE(canUndo(after));
  }
}

}  // namespace
}  // namespace quillon::editor
