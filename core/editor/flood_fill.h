// The fill tool: a flood fill of 4-connected cells of equal character.
#pragma once

#include "core/editor/editor_state.h"

namespace quillon::editor {

// Fills the region of cells holding the same character as (row, col) with `ch`, spreading up,
// down, left and right (never diagonally). The fill stays inside the buffer's rectangle as it
// is when the fill starts: the rows that exist and the columns below the longest line's
// length. Inside it, a cell past the end of a short line counts as a space and is created when
// filled; outside it nothing matches, so a fill of the open space around the art stops at the
// longest line.
//
// One undo step, even when the start cell lies outside the rectangle and nothing is written.
// Nothing at all when the start cell already holds `ch` (a missing cell holds a space) or when
// no cell may hold `ch`. The cursor stays.
//
//   "┌──┐\n│  │\n└──┘" filled with '#' from (1, 1)  ->  "┌──┐\n│##│\n└──┘"
EditorState floodFill(EditorState state, int row, int col, char32_t ch);

}  // namespace quillon::editor
