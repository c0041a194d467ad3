// The line tool: box-drawing lines between two cells.
#pragma once

#include <vector>

#include "core/editor/editor_state.h"

namespace quillon::editor {

// The box-drawing glyph that joins exactly the given directions: a line end (one direction)
// gets the full straight piece and no direction at all gives a space.
char32_t joinGlyph(bool up, bool right, bool down, bool left);

// The cells of Bresenham's integer line from start to end, both included, columns as x and rows
// as y; a step may move both ways at once. The ends must lie within a few million cells of each
// other (the growth reach, or a pointer's travel on screen) so that the error term cannot
// overflow.
std::vector<CellPosition> lineCells(CellPosition start, CellPosition end);

// Draws the line from (startRow, startCol) to (endRow, endCol) along the cells of Bresenham's
// line (columns as x, rows as y; a step may move both ways at once): each cell gets the glyph that
// joins it to its predecessor and successor on the line, overwriting what was there (earlier
// lines are not joined to). The buffer grows as needed; the cursor moves to the end cell and
// the line start is cleared. One undo step. A line with an end outside the reach (a negative
// coordinate, or past the growth limits) is not drawn and changes nothing.
//
//   (0, 0) to (1, 3) passes (0, 0), (0, 1), (1, 2), (1, 3)
//   (0, 0) to (2, 2) on an empty buffer  ->  "┌\n ┼\n  ┘"
//   (0, 0) to (1, 3) on an empty buffer  ->  "─┬\n  ┴─"
EditorState drawLine(EditorState state, int startRow, int startCol, int endRow, int endCol);

}  // namespace quillon::editor
