/*
 * Copies, blanks or fills the rectangle selection. All three cut it to a CellRange through
 * reachableRange and differ in the row limit they pass: blanking stops at the existing rows, while
 * reading and filling may reach past them. The two edits record an undo step and drop the
 * selection through takeSelection, then write through a BufferDraft that holds the lines until
 * finish hands them back.
 */
#include "core/editor/selection_edits.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/common/utf8.h"
#include "core/editor/buffer_draft.h"

namespace quillon::editor {
namespace {

// The normalised selection cut down to the cells an edit may reach. Empty when nothing of it
// lies inside.
struct CellRange {
  // Both ends are inclusive, so the defaults, with last one below first, describe an empty range.
  int firstRow = 0;
  int lastRow = -1;
  int firstCol = 0;
  int lastCol = -1;
  bool empty() const { return firstRow > lastRow || firstCol > lastCol; }
};

// The limits are exclusive, hence the - 1. With a limit of ten, rows -2 to 50 become 0 to 9, and a
// selection of rows 12 to 14 gives 12 to 9, which is empty.
CellRange reachableRange(const Selection& selection, int rowLimit, int colLimit) {
  Selection s = normaliseSelection(selection);
  return CellRange{std::max(s.startRow, 0), std::min(s.endRow, rowLimit - 1),
                   std::max(s.startCol, 0), std::min(s.endCol, colLimit - 1)};
}

// The state with one undo step recorded and the selection removed.
EditorState takeSelection(EditorState state) {
  state = pushUndo(std::move(state));
  state.selection.reset();
  return state;
}

}  // namespace

std::string selectionText(const EditorState& state) {
  if (!state.selection) {
    return {};
  }
  // Reading never grows anything, so only the rows are held to the reach; columns end with
  // their lines anyway.
  const int rowLimit = std::max(lineCount(state), kMaxGrownRows);
  const Selection s = normaliseSelection(*state.selection);
  const CellRange range = reachableRange(s, rowLimit, std::numeric_limits<int>::max());
  std::string text;
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    // The separator comes ahead of the skip below, so a row that gives no characters still counts
    // as a line.
    if (row > range.firstRow) {
      text.push_back('\n');
    }
    std::u32string_view line = lineAt(state, row);
    auto first = static_cast<std::size_t>(range.firstCol);
    // This also skips empty lines, for which size() - 1 below would wrap around.
    if (range.lastCol < range.firstCol || first >= line.size()) {
      continue;
    }
    auto last = std::min(static_cast<std::size_t>(range.lastCol), line.size() - 1);
    text += encodeUtf8(line.substr(first, last - first + 1));
  }
  return text;
}

EditorState clearSelection(EditorState state) {
  if (!state.selection) {
    return state;
  }
  // Copied first, because takeSelection clears it.
  const Selection selection = *state.selection;
  state = takeSelection(std::move(state));
  BufferDraft draft(std::move(state.lines));
  const CellRange range = reachableRange(selection, draft.rowCount(), draft.colLimit());
  if (!range.empty()) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      for (int col = range.firstCol; col <= range.lastCol; ++col) {
        draft.put(row, col, U' ');
      }
    }
  }
  state.lines = std::move(draft).finish();
  return state;
}

EditorState fillSelection(EditorState state, char32_t ch) {
  // A refused character returns before takeSelection, so the selection stays and no step is
  // recorded.
  if (!state.selection || !isCellCharacter(ch)) {
    return state;
  }
  const Selection selection = *state.selection;
  state = takeSelection(std::move(state));
  BufferDraft draft(std::move(state.lines));
  const CellRange range = reachableRange(selection, draft.rowLimit(), draft.colLimit());
  if (!range.empty()) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      // The last selected column is asked for first, so the row has its full width before the
      // writes.
      draft.ensureCell(row, range.lastCol);
      for (int col = range.firstCol; col <= range.lastCol; ++col) {
        draft.put(row, col, ch);
      }
    }
  }
  state.lines = std::move(draft).finish();
  return state;
}

}  // namespace quillon::editor
