/*
 * Checks the copy, clear and fill operations on a rectangle selection. The selecting helper builds
 * the start states; clearing and filling share one table of rectangles, so their different
 * treatment of missing rows shows side by side. For those rectangles each edit must also drop the
 * selection, leave one undo step and undo to the original art.
 */
#include "core/editor/selection_edits.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace quillon::editor {
namespace {

EditorState selecting(const char* art, std::optional<Selection> selection) {
  return setSelection(createEditorState(art), selection);
}

TEST(SelectionText, TakesEachRowsCharactersWithoutPadding) {
  struct Case {
    const char* name;
    const char* art;
    std::optional<Selection> selection;
    const char* expected;
  };
  // A selection lists start row, start column, end row and end column, both ends included. In the
  // first case the middle line ends before column 2 and gives an empty line between the two line
  // feeds.
  const Case cases[] = {
      {"middle row shorter than the start column", "abcdef\nab\nABCDEF", Selection{0, 2, 2, 4},
       "cde\n\nCDE"},
      {"dragged up and left", "abcdef\nab\nABCDEF", Selection{2, 4, 0, 2}, "cde\n\nCDE"},
      {"short line gives fewer characters", "abcdef\nabcd", Selection{0, 1, 1, 5}, "bcdef\nbcd"},
      {"rows past the end give empty lines", "ab", Selection{0, 0, 2, 1}, "ab\n\n"},
      {"code points, not bytes", "╔═══╗\n║ A ║", Selection{0, 1, 1, 3}, "═══\n A "},
      {"no selection", "abc", std::nullopt, ""},
      {"negative rows are left out", "abc\ndef", Selection{-2, 0, 0, 1}, "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(selectionText(selecting(c.art, c.selection)), c.expected) << c.name;
  }
}

TEST(SelectionText, AHugeSelectionStopsAtTheGrowthLimit) {
  std::string text = selectionText(selecting("abc", Selection{0, 1, INT_MAX, INT_MAX}));
  // The rows stop at kMaxGrownRows - 1, which makes kMaxGrownRows - 1 line feeds between them; the
  // one real line gives "bc" from column 1 on.
  EXPECT_EQ(text, "bc" + std::string(kMaxGrownRows - 1, '\n'));
}

struct RectCase {
  const char* name;
  const char* art;
  Selection selection;
  const char* cleared;
  const char* filled;
};

// The second rectangle is dragged up and left and covers rows 0 to 1, columns 1 to 3: "ab" is
// cleared to "a" and three spaces, while "abcdef" keeps its last two characters. The last one
// changes no text but still costs the selection and an undo step.
const RectCase kRectCases[] = {
    {"two rows below the last line",
     "abcd\nabcd",
     {0, 1, 3, 2},
     "a  d\na  d",
     "a##d\na##d\n ##\n ##"},
    {"short lines padded to the end column",
     "ab\nabcdef",
     {1, 3, 0, 1},
     "a   \na   ef",
     "a###\na###ef"},
    {"single cell", "abc", {0, 1, 0, 1}, "a c", "a#c"},
    {"beyond the growth limit", "ab", {kMaxGrownRows, 0, kMaxGrownRows + 2, 3}, "ab", "ab"},
};

TEST(ClearSelection, BlanksExistingRowsOnlyAndRemovesTheSelection) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    EditorState state = clearSelection(selecting(c.art, c.selection));
    EXPECT_EQ(editorText(state), c.cleared);
    EXPECT_FALSE(state.selection);
    EXPECT_EQ(state.undoStack.size(), 1U);
    EXPECT_EQ(editorText(undo(state)), c.art);
  }
}

TEST(FillSelection, FillsEverySelectedCellCreatingRowsAndRemovesTheSelection) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    EditorState state = fillSelection(selecting(c.art, c.selection), U'#');
    EXPECT_EQ(editorText(state), c.filled);
    EXPECT_FALSE(state.selection);
    EXPECT_EQ(state.undoStack.size(), 1U);
    EXPECT_EQ(editorText(undo(state)), c.art);
  }
}

TEST(SelectionEdits, DoNothingWithoutASelectionOrWithALineFeed) {
  const EditorState plain = createEditorState("abc");
  const EditorState selected = selecting("abc", Selection{0, 0, 0, 1});
  for (const EditorState& after :
       {clearSelection(plain), fillSelection(plain, U'#'), fillSelection(selected, U'\n')}) {
    EXPECT_EQ(editorText(after), "abc");
    EXPECT_FALSE(canUndo(after));
  }
  // A refused character leaves the selection in place.
  EXPECT_TRUE(fillSelection(selected, U'\n').selection);
}

}  // namespace
}  // namespace quillon::editor
