/*
 * Applies edits to one cell, to the cursor's cell or to a block of text. An edit that goes ahead
 * calls pushUndo, moves the lines into a BufferDraft, writes there and takes them back with
 * finish. The snapshot has to come first, while the state still holds the old lines, and the
 * state's lines must not be read between the move and finish.
 */
#include "core/editor/cell_edits.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/common/art_text.h"
#include "core/editor/buffer_draft.h"

namespace quillon::editor {

EditorState typeChar(EditorState state, char32_t ch) {
  if (!isCellCharacter(ch)) {
    return state;
  }
  state = pushUndo(std::move(state));
  BufferDraft draft(std::move(state.lines));
  draft.put(state.cursor.row, state.cursor.col, ch);
  state.lines = std::move(draft).finish();
  // The column advances even if put refused the cell; at the largest int it stays, since the
  // increment would overflow.
  if (state.cursor.col < std::numeric_limits<int>::max()) {
    ++state.cursor.col;
  }
  return state;
}

EditorState blankAtCursor(EditorState state) {
  state = pushUndo(std::move(state));
  const CellPosition cursor = state.cursor;
  // Without this length test, put would pad the line out to the cursor.
  if (static_cast<std::size_t>(cursor.col) < lineAt(state, cursor.row).size()) {
    BufferDraft draft(std::move(state.lines));
    draft.put(cursor.row, cursor.col, U' ');
    state.lines = std::move(draft).finish();
  }
  return state;
}

EditorState backspace(EditorState state) {
  if (state.cursor.col <= 0) {
    return state;
  }
  return blankAtCursor(moveCursor(std::move(state), 0, -1));
}

EditorState eraseAt(EditorState state, int row, int col) {
  if (col < 0 || static_cast<std::size_t>(col) >= lineAt(state, row).size()) {
    return state;
  }
  state = pushUndo(std::move(state));
  BufferDraft draft(std::move(state.lines));
  draft.put(row, col, U' ');
  state.lines = std::move(draft).finish();
  return state;
}

EditorState stampBlock(EditorState state, std::string_view text, int row, int col) {
  if (text.empty()) {
    return state;
  }
  state = pushUndo(std::move(state));
  Lines block = toLines(text);
  BufferDraft draft(std::move(state.lines));
  for (std::size_t k = 0; k < block.size(); ++k) {
    std::u32string& blockLine = block[k];
    // Clipboard text from Windows ends its lines with CR LF; a CR must not land in a cell.
    if (!blockLine.empty() && blockLine.back() == U'\r') {
      blockLine.pop_back();
    }
    const long long target = static_cast<long long>(row) + static_cast<long long>(k);
    if (target < 0) {
      continue;
    }
    if (target > std::numeric_limits<int>::max() || !draft.ensureRow(static_cast<int>(target))) {
      break;
    }
    const int targetRow = static_cast<int>(target);
    draft.padRow(targetRow, static_cast<std::size_t>(std::max(col, 0)));
    for (std::size_t i = 0; i < blockLine.size(); ++i) {
      const long long targetCol = static_cast<long long>(col) + static_cast<long long>(i);
      if (targetCol < 0) {
        continue;
      }
      if (targetCol > std::numeric_limits<int>::max() ||
          !draft.put(targetRow, static_cast<int>(targetCol),
                     isCellCharacter(blockLine[i]) ? blockLine[i] : U' ')) {
        // Columns only increase, so once one is out of reach the rest of this block line is too.
        break;
      }
    }
  }
  state.lines = std::move(draft).finish();
  return state;
}

}  // namespace quillon::editor
