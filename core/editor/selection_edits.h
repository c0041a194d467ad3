// Operations on the rectangle selection. Each normalises the selection first, so the drag may
// have gone in any direction.
#pragma once

#include <string>

#include "core/editor/editor_state.h"

namespace quillon::editor {

// The selected text for copying, as UTF-8: one line per selected row, joined with LFs, each
// holding the characters of that row from start to end column. Short lines give fewer
// characters and rows past the buffer's end give empty lines; nothing is padded. Empty
// without a selection.
//
//   lines "abcdef", "ab", "ABCDEF"; selection rows 0..2, columns 2..4  ->  "cde\n\nCDE"
std::string selectionText(const EditorState& state);

// Blanks every selected cell of the existing rows (short lines are padded to the end column;
// rows past the buffer's end are not created) and removes the selection. One undo step;
// nothing without a selection.
EditorState clearSelection(EditorState state);

// Writes `ch` into every selected cell, creating rows and padding lines as needed, and removes
// the selection. One undo step; nothing without a selection or for a character no cell may
// hold.
EditorState fillSelection(EditorState state, char32_t ch);

}  // namespace quillon::editor
