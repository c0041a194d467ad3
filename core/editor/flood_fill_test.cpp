/*
 * Runs floodFill on small pieces of art and checks the text and the undo history. It covers two
 * ways in which nothing is written: a refused fill leaves no undo step, while a start outside the
 * rectangle leaves one.
 */
#include "core/editor/flood_fill.h"

#include <gtest/gtest.h>

namespace quillon::editor {
namespace {

TEST(FloodFill, FillsTheFourConnectedRegionInsideTheBuffersRectangle) {
  struct Case {
    const char* name;
    const char* art;
    CellPosition start;
    char32_t ch;
    const char* expected;
  };
  // In the second case "abcde" makes the rectangle five columns wide, so the shorter rows are
  // filled up to column 4. The spaces in column 0 stay, cut off from the start by the box and the
  // x.
  const Case cases[] = {
      {"inside a closed box only",
       "  ┌──┐\n  │  │\n  └──┘",
       {1, 3},
       U'#',
       "  ┌──┐\n  │##│\n  └──┘"},
      {"outside the art, up to the longest line",
       " ┌┐\n └┘\nx\nabcde",
       {2, 3},
       U'.',
       " ┌┐..\n └┘..\nx....\nabcde"},
      {"a region of letters", "aab\naba", {0, 0}, U'x', "xxb\nxba"},
      {"diagonal cells are not connected", " #\n# ", {0, 0}, U'.', ".#\n# "},
      {"start past a short line's end", "abc\n\nabc", {1, 1}, U'~', "abc\n~~~\nabc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState before = setCursor(createEditorState(c.art), 0, 1);
    EditorState after = floodFill(before, c.start.row, c.start.col, c.ch);
    EXPECT_EQ(editorText(after), c.expected);
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.undoStack.size(), 1U);
    EXPECT_EQ(editorText(undo(after)), c.art);
  }
}

TEST(FloodFill, TheSameCharacterOrALineFeedDoesNothingAndRecordsNothing) {
  struct Case {
    CellPosition start;
    char32_t ch;
  };
  const Case cases[] = {
      {{0, 0}, U'a'},   // already under the pointer
      {{0, 9}, U' '},   // a missing cell holds a space
      {{7, 0}, U' '},   // so does a missing row
      {{0, 1}, U'\n'},  // no cell may hold a line feed
  };
  for (const Case& c : cases) {
    EditorState after = floodFill(createEditorState("ab"), c.start.row, c.start.col, c.ch);
    EXPECT_EQ(editorText(after), "ab");
    EXPECT_FALSE(canUndo(after));
  }
}

TEST(FloodFill, AStartOutsideTheRectangleWritesNothingButRecordsAStep) {
  // The art is 2 rows by 2 columns, so these starts lie to its right, below it and above it. A
  // missing cell counts as a space, which differs from '#', so the fill gets as far as recording
  // its step.
  for (CellPosition start : {CellPosition{0, 2}, CellPosition{3, 0}, CellPosition{-1, 0}}) {
    EditorState after = floodFill(createEditorState("ab\nc"), start.row, start.col, U'#');
    EXPECT_EQ(editorText(after), "ab\nc");
    EXPECT_TRUE(canUndo(after));
  }
}

}  // namespace
}  // namespace quillon::editor
