/*
 * Checks the cell edits mainly through tables of cases, each pairing some art and a cursor with an
 * edit and the expected outcome. expectCase builds the state, applies the edit, compares text,
 * cursor and undo availability, and then undoes the edit if it should have recorded a step. Two
 * tests stand outside the tables because they need several edits, or a cursor move between an edit
 * and its undo.
 */
#include "core/editor/cell_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillon::editor {
namespace {

using Edit = std::function<EditorState(EditorState)>;

// The edit is a closure so that operations with different parameters fit one table. recordsUndo is
// listed apart from the expected art because some edits record a step without changing any text.
struct Case {
  const char* name;
  const char* art;
  CellPosition cursor;
  Edit edit;
  const char* expectedArt;
  CellPosition expectedCursor;
  bool recordsUndo;
};

Edit typing(char32_t ch) {
  return [ch](EditorState s) { return typeChar(std::move(s), ch); };
}
Edit erasing(int row, int col) {
  return [row, col](EditorState s) { return eraseAt(std::move(s), row, col); };
}
// The text is captured by value because the closure runs after this function has returned.
Edit stamping(std::string text, int row, int col) {
  return [text, row, col](EditorState s) { return stampBlock(std::move(s), text, row, col); };
}

const Edit kDelete = [](EditorState s) { return blankAtCursor(std::move(s)); };
const Edit kBackspace = [](EditorState s) { return backspace(std::move(s)); };

void expectCase(const Case& c) {
  SCOPED_TRACE(c.name);
  EditorState before = setCursor(createEditorState(c.art), c.cursor.row, c.cursor.col);
  // Passing a copy leaves `before` intact. A fresh state has no history, so any undo step found
  // afterwards comes from this edit.
  EditorState after = c.edit(before);
  EXPECT_EQ(editorText(after), c.expectedArt);
  EXPECT_EQ(after.cursor, c.expectedCursor);
  EXPECT_EQ(canUndo(after), c.recordsUndo);
  if (c.recordsUndo) {
    EXPECT_EQ(editorText(undo(after)), c.art);
  }
}

TEST(TypeChar, OverwritesUnderTheCursorAndMovesRightWithoutWrapping) {
  // In the last case the column limit for "ab" is 1000, so column 1000 is the first one out of
  // reach: the text stays, yet the step is recorded and the cursor moves to 1001.
  const Case cases[] = {
      {"empty art", "", {0, 0}, typing(U'A'), "A", {0, 1}, true},
      {"past the end pads with spaces", "ab", {0, 5}, typing(U'X'), "ab   X", {0, 6}, true},
      {"overwrites, no insert", "abc\ndef", {1, 1}, typing(U'█'), "abc\nd█f", {1, 2}, true},
      {"line feed is ignored", "ab", {0, 1}, typing(U'\n'), "ab", {0, 1}, false},
      {"surrogate is ignored", "ab", {0, 1}, typing(0xD800), "ab", {0, 1}, false},
      {"past the growth limit writes nothing",
       "ab",
       {0, kMaxGrownColumns},
       typing(U'X'),
       "ab",
       {0, kMaxGrownColumns + 1},
       true},
  };
  for (const Case& c : cases) {
    expectCase(c);
  }
}

TEST(TypeChar, SuccessiveCharactersExtendTheLine) {
  EditorState state = setCursor(createEditorState("ab"), 0, 1);
  for (char32_t ch : U"XYZ") {
    // Iterating over the literal also visits its terminating null, which isCellCharacter accepts,
    // so without this test it would be typed as a fourth character.
    if (ch != 0) {
      state = typeChar(std::move(state), ch);
    }
  }
  EXPECT_EQ(editorText(state), "aXYZ");
  EXPECT_EQ(state.undoStack.size(), 3U);
}

TEST(DeleteAndBackspace, BlankInPlaceAndNeverShiftOrJoin) {
  // In the last case the cursor moves from column 4 to 3, still past the end of "ab", so nothing
  // is blanked but a step is recorded.
  const Case cases[] = {
      {"delete inside the line", "abcdef", {0, 2}, kDelete, "ab def", {0, 2}, true},
      {"delete past the end still records", "ab", {0, 5}, kDelete, "ab", {0, 5}, true},
      {"backspace in column 3", "abcdef", {0, 3}, kBackspace, "ab def", {0, 2}, true},
      {"backspace in column 0", "ab\ncd", {1, 0}, kBackspace, "ab\ncd", {1, 0}, false},
      {"backspace past the end", "ab", {0, 4}, kBackspace, "ab", {0, 3}, true},
  };
  for (const Case& c : cases) {
    expectCase(c);
  }
}

TEST(Backspace, UndoRestoresTheCursorWhereTheBlankingHappened) {
  // The step is recorded after the move left, as for a Delete typed there.
  EditorState state = backspace(setCursor(createEditorState("abcdef"), 0, 3));
  // Moving the cursor away first shows that undo takes the position from the snapshot and does not
  // merely leave it alone.
  state = setCursor(std::move(state), 0, 0);
  EditorState undone = undo(state);
  EXPECT_EQ(editorText(undone), "abcdef");
  EXPECT_EQ(undone.cursor, (CellPosition{0, 2}));
}

TEST(EraseAt, BlanksOnlyCellsThatExist) {
  const Case cases[] = {
      {"existing cell", "abc\ndef", {0, 0}, erasing(1, 2), "abc\nde ", {0, 0}, true},
      {"already blank still records", "a c", {0, 0}, erasing(0, 1), "a c", {0, 0}, true},
      {"past the end of its line", "abc\nd", {0, 0}, erasing(1, 1), "abc\nd", {0, 0}, false},
      {"row past the end", "abc", {0, 0}, erasing(1, 0), "abc", {0, 0}, false},
      {"negative column", "abc", {0, 0}, erasing(0, -1), "abc", {0, 0}, false},
  };
  for (const Case& c : cases) {
    expectCase(c);
  }
}

TEST(StampBlock, WritesAnOpaqueBlockGrowingTheBufferAndLeavesTheCursor) {
  // In the negative column case A falls on column -1 and is dropped, B and C land on columns 0 and
  // 1, and z survives. The empty block line at column 2 leaves a row of two spaces, which is the
  // padding alone.
  const Case cases[] = {
      {"at (0, 3) on empty art", "", {0, 0}, stamping("AB\nC", 0, 3), "   AB\n   C", {0, 0}, true},
      {"spaces overwrite too", "xxxxx", {0, 4}, stamping(" Y ", 0, 1), "x Y x", {0, 4}, true},
      {"empty block line still makes its row",
       "q",
       {0, 0},
       stamping("A\n\nB", 1, 2),
       "q\n  A\n  \n  B",
       {0, 0},
       true},
      {"long line is extended",
       "abc\nabc",
       {1, 1},
       stamping("╔══╗\n╚══╝", 0, 2),
       "ab╔══╗\nab╚══╝",
       {1, 1},
       true},
      {"CR LF line ends", "", {0, 0}, stamping("AB\r\nC\r\n", 0, 0), "AB\nC\n", {0, 0}, true},
      {"lone CR becomes a space", "xxx", {0, 0}, stamping("a\rb", 0, 0), "a b", {0, 0}, true},
      {"negative column is cut off", "xyz", {0, 0}, stamping("ABC", 0, -1), "BCz", {0, 0}, true},
      {"empty text does nothing", "abc", {0, 1}, stamping("", 0, 0), "abc", {0, 1}, false},
  };
  for (const Case& c : cases) {
    expectCase(c);
  }
}

}  // namespace
}  // namespace quillon::editor
