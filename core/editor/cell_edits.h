// Edits at single cells and at the cursor. Each one that changes the buffer records one undo
// step first; none of them shifts the rest of a line (there is no insert mode).
#pragma once

#include <string_view>

#include "core/editor/editor_state.h"

namespace quillon::editor {

// Overwrites the cell under the cursor with `ch` (growing the line with spaces as needed) and
// moves the cursor one column right, with no wrapping. Always one undo step, except for a
// character that no cell may hold (LF, CR, a surrogate or a value past U+10FFFF), which is
// ignored.
EditorState typeChar(EditorState state, char32_t ch);

// Delete: blanks the character under the cursor when the cursor is inside its line. Records an
// undo step even when nothing changes; the cursor stays.
EditorState blankAtCursor(EditorState state);

// Backspace: one column left, then blankAtCursor; nothing at all in column 0. Never joins lines.
EditorState backspace(EditorState state);

// Blanks one existing cell; nothing (no undo step) where the cell does not exist.
EditorState eraseAt(EditorState state, int row, int col);

// Writes a block of UTF-8 text, lines split at LF (a CR ending a line is dropped, any other CR
// is written as a space), with its top-left corner at (row, col). The block is opaque: its spaces
// overwrite too. Missing rows are created and short lines padded to `col`, even for an empty block
// line. The cursor stays; empty text does nothing.
//
//   stampBlock(<one empty line>, "AB\nC", 0, 3)  ->  "   AB\n   C"
EditorState stampBlock(EditorState state, std::string_view text, int row, int col);

}  // namespace quillon::editor
