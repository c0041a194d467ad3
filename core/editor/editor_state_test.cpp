/*
 * Exercises the editor's buffer operations as plain value transformations, with no screen or input
 * device. Where a buffer is involved, text goes in through createEditorState, the resulting state
 * passes through one or more operations, and the outcome is read back through editorText or the
 * state's fields. A state is moved into a call when its old value is no longer needed, and copied
 * when a later check compares against it. Comparing `lines` compares shared pointers, so equality
 * there means the very same strings, not just equal text.
 */
#include "core/editor/editor_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/editor/cell_edits.h"

namespace quillon::editor {
namespace {

TEST(CreateEditorState, EmptyArtGivesOneEmptyLineAndTheDefaults) {
  EditorState state = createEditorState("");
  ASSERT_EQ(lineCount(state), 1);
  EXPECT_EQ(lineAt(state, 0), U"");
  EXPECT_EQ(state.cursor, (CellPosition{0, 0}));
  EXPECT_EQ(state.activeTool, Tool::Draw);
  EXPECT_FALSE(state.selection || state.lineDrawStart || state.showGrid);
  EXPECT_FALSE(canUndo(state) || canRedo(state));
}

TEST(CreateEditorState, KeepsLinesAsTheyAreAndHandsThemBackUnchanged) {
  // The art has a trailing space, an empty line and a last line of blanks, so any trimming would
  // show. Its first line is 4 code points but 10 bytes of UTF-8, so the width check also tells the
  // two counts apart.
  const std::string art = "╔═╗ \n\n║x║\n  ";
  EditorState state = createEditorState(art);
  EXPECT_EQ(lineCount(state), 4);
  EXPECT_EQ(lineAt(state, 0), U"╔═╗ ");
  EXPECT_EQ(lineAt(state, 9), U"");
  EXPECT_EQ(bufferWidth(state), 4U);
  EXPECT_EQ(editorText(state), art);
}

TEST(CreateEditorState, NoCellHoldsACarriageReturn) {
  const struct {
    const char* art;
    const char* text;
  } cases[] = {
      {"ab\r\ncd\r", "ab\ncd"},  // CR LF lines, and a CR ending the last line
      {"a\rb\n\r", "a b\n"},     // a CR inside a line, and a line of a lone CR
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.art);
    EXPECT_EQ(editorText(createEditorState(c.art)), c.text);
  }
}

TEST(ToolId, EveryToolRoundTripsThroughItsId) {
  for (const char* id : {"select", "draw", "fill", "erase", "text", "line"}) {
    auto tool = toolFromId(id);
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(tool) << id;
    EXPECT_EQ(toolId(*tool), id);
  }
  // Ids are matched with their case.
  EXPECT_FALSE(toolFromId("Draw"));
}

TEST(MoveCursor, ClampsRowsAndLowColumnsButNeverHighColumns) {
  struct Case {
    CellPosition from;
    int dRow;
    int dCol;
    CellPosition expected;
  };
  const Case cases[] = {
      {{0, 2}, -1, 0, {0, 2}},                 // up from row 0 stays on row 0
      {{1, 2}, 5, 0, {2, 2}},                  // down stops at the last line
      {{1, 2}, 0, 40, {1, 42}},                // right has no limit
      {{1, 2}, 0, -5, {1, 0}},                 // left stops at column 0
      {{2, INT_MAX - 1}, 0, 9, {2, INT_MAX}},  // a long run right does not overflow
  };
  for (const Case& c : cases) {
    // Starting at INT_MAX - 1 works because setCursor has no upper column bound; adding 9 must
    // then saturate instead of wrapping to a negative column.
    EditorState state = setCursor(createEditorState("ab\ncd\nef"), c.from.row, c.from.col);
    EXPECT_EQ(moveCursor(state, c.dRow, c.dCol).cursor, c.expected)
        << c.from.row << "," << c.from.col << " by " << c.dRow << "," << c.dCol;
  }
}

TEST(EnsureCell, GrowsRowsAndPadsTheTargetLineOnly) {
  struct Case {
    const char* art;
    int row;
    int col;
    const char* expected;
  };
  // The limits are counts while coordinates start at 0, so index kMaxGrownRows is the first row
  // out of reach and kMaxGrownRows - 1 the last within it; columns work the same way.
  const Case cases[] = {
      {"ab", 0, 1, "ab"},              // already there
      {"ab", 0, 4, "ab   "},           // line padded to col + 1
      {"ab\nc", 3, 1, "ab\nc\n\n  "},  // rows appended empty, only the target padded
      {"ab", -1, 0, "ab"},             // negative coordinates create nothing
      {"ab", 0, -3, "ab"},
      {"ab", kMaxGrownRows, 0, "ab"},  // past the growth limit creates nothing
      {"ab", 0, kMaxGrownColumns, "ab"},
  };
  for (const Case& c : cases) {
    EditorState state = createEditorState(c.art);
    state.lines = ensureCell(state.lines, c.row, c.col);
    EXPECT_EQ(editorText(state), c.expected) << c.art << " @ " << c.row << "," << c.col;
  }
}

TEST(NormaliseSelection, PutsTheSmallerCornerFirstWhicheverWayTheDragWent) {
  const Selection expected{1, 2, 4, 7};
  // The last two drags run along the other diagonal, so rows and columns have to be ordered
  // separately: swapping whole corners would leave {1, 7, 4, 2} with its columns reversed.
  for (const Selection& drag : {Selection{1, 2, 4, 7}, Selection{4, 7, 1, 2}, Selection{1, 7, 4, 2},
                                Selection{4, 2, 1, 7}}) {
    EXPECT_EQ(normaliseSelection(drag), expected);
  }
}

// The first `count` characters from 'A' upwards. All differ, so a result that is off by one step
// cannot pass; 60 of them end at '|', still within ASCII.
std::string typed(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text.push_back(static_cast<char>('A' + i));
  }
  return text;
}

TEST(Undo, SixtyEditsAllowFiftyUndosThenRedoAndANewEditEmptiesRedo) {
  EditorState state = createEditorState("");
  for (char ch : typed(60)) {
    state = typeChar(std::move(state), static_cast<char32_t>(ch));
  }
  // Snapshots are taken before each edit, so the 50 kept are those before edits 11 to 60, and the
  // oldest holds ten characters.
  EXPECT_EQ(state.undoStack.size(), kUndoLimit);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(canUndo(state)) << i;
    state = undo(std::move(state));
    // An undo moves one step from one stack to the other, for example to 49 + 1 after the first.
    EXPECT_LE(state.undoStack.size() + state.redoStack.size(), kUndoLimit);
  }
  EXPECT_EQ(editorText(state), typed(10));
  EXPECT_EQ(state.cursor, (CellPosition{0, 10}));

  // Passed as a copy, because the redo below continues from `state`.
  EditorState again = undo(state);  // the 51st changes nothing
  EXPECT_EQ(editorText(again), typed(10));
  EXPECT_EQ(again.redoStack.size(), 50U);

  state = redo(std::move(state));
  EXPECT_EQ(editorText(state), typed(11));
  EXPECT_EQ(state.cursor, (CellPosition{0, 11}));
  EXPECT_EQ(state.redoStack.size(), 49U);

  // '#' lies outside the characters typed() produces here, so it cannot be mistaken for a redone
  // one.
  state = typeChar(std::move(state), U'#');
  EXPECT_EQ(editorText(state), typed(11) + "#");
  EXPECT_FALSE(canRedo(state));
  EXPECT_EQ(redo(state).lines, state.lines);
}

TEST(Undo, RestoresTheSavedCursorAndLeavesSelectionToolAndLineStartAlone) {
  EditorState state = setCursor(createEditorState("abc\ndef"), 0, 1);
  state = typeChar(std::move(state), U'X');  // snapshot holds the cursor at (0, 1)
  state = setCursor(std::move(state), 1, 3);
  state.selection = Selection{0, 0, 1, 1};
  state.activeTool = Tool::Select;
  state.lineDrawStart = CellPosition{1, 1};

  EditorState undone = undo(state);
  EXPECT_EQ(editorText(undone), "abc\ndef");
  EXPECT_EQ(undone.cursor, (CellPosition{0, 1}));
  EXPECT_EQ(undone.selection, state.selection);
  EXPECT_EQ(undone.activeTool, Tool::Select);
  EXPECT_EQ(undone.lineDrawStart, state.lineDrawStart);

  EditorState redone = redo(undone);
  EXPECT_EQ(editorText(redone), "aXc\ndef");
  // Redo returns to where the cursor stood when undo was called, (1, 3), not to where typing left
  // it, so undo has to record the current cursor as well as the lines.
  EXPECT_EQ(redone.cursor, (CellPosition{1, 3}));
}

TEST(Undo, EmptyHistoryChangesNothing) {
  EditorState state = createEditorState("abc");
  EXPECT_EQ(undo(state).lines, state.lines);
  EXPECT_EQ(redo(state).lines, state.lines);
}

TEST(Snapshots, AnEditSharesUntouchedLinesAndLeavesTheEarlierStateAsItWas) {
  const EditorState before = setCursor(createEditorState("one\ntwo\nthree"), 1, 0);
  const EditorState after = typeChar(before, U'T');
  EXPECT_EQ(editorText(before), "one\ntwo\nthree");
  EXPECT_EQ(editorText(after), "one\nTwo\nthree");
  EXPECT_EQ(after.lines[0], before.lines[0]);  // same string, not a copy
  EXPECT_EQ(after.lines[2], before.lines[2]);
  EXPECT_NE(after.lines[1], before.lines[1]);
  // Must hold before back() is called, which is undefined on an empty vector.
  ASSERT_EQ(after.undoStack.size(), 1U);
  EXPECT_EQ(after.undoStack.back()->lines, before.lines);
}

}  // namespace
}  // namespace quillon::editor
