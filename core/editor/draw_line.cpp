/*
 * Turns two end cells into a path and writes a box-drawing glyph into each cell of it. drawLine
 * first refuses ends out of reach, then records the undo step and asks lineCells for the path. For
 * each cell joinTowards gathers the directions of its neighbours on the path, and joinGlyph looks
 * up the matching glyph.
 */
#include "core/editor/draw_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/editor/buffer_draft.h"

namespace quillon::editor {
namespace {

// Indexed by the join key read as a binary number, bits up, right, down, left.
constexpr std::array<char32_t, 16> kJoinGlyphs{
    U' ',       // 0000
    U'\u2500',  // 0001 ─
    U'\u2502',  // 0010 │
    U'\u2510',  // 0011 ┐
    U'\u2500',  // 0100 ─
    U'\u2500',  // 0101 ─
    U'\u250C',  // 0110 ┌
    U'\u252C',  // 0111 ┬
    U'\u2502',  // 1000 │
    U'\u2518',  // 1001 ┘
    U'\u2502',  // 1010 │
    U'\u2524',  // 1011 ┤
    U'\u2514',  // 1100 └
    U'\u2534',  // 1101 ┴
    U'\u251C',  // 1110 ├
    U'\u253C',  // 1111 ┼
};

struct Joins {
  bool up = false;
  bool right = false;
  bool down = false;
  bool left = false;
};

// Flags only accumulate, so one call per neighbour combines both. A diagonal neighbour sets two:
// from (0, 0) towards (1, 1) gives right and down.
void joinTowards(Joins& joins, CellPosition from, CellPosition to) {
  joins.up = joins.up || to.row < from.row;
  joins.right = joins.right || to.col > from.col;
  joins.down = joins.down || to.row > from.row;
  joins.left = joins.left || to.col < from.col;
}

}  // namespace

std::vector<CellPosition> lineCells(CellPosition start, CellPosition end) {
  const int dx = std::abs(end.col - start.col);
  const int dy = std::abs(end.row - start.row);
  const int sx = start.col < end.col ? 1 : -1;
  const int sy = start.row < end.row ? 1 : -1;
  int err = dx - dy;
  std::vector<CellPosition> cells;
  cells.reserve(static_cast<std::size_t>(std::max(dx, dy)) + 1);
  CellPosition cell = start;
  while (true) {
    cells.push_back(cell);
    if (cell == end) {
      break;
    }
    // Both tests use the error from before this step. For (0, 0) to (1, 3), err starts at 2, so e2
    // = 4 moves the column only; then err is 1 and e2 = 2 moves both, reaching (1, 2).
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      cell.col += sx;
    }
    if (e2 < dx) {
      err += dx;
      cell.row += sy;
    }
  }
  return cells;
}

char32_t joinGlyph(bool up, bool right, bool down, bool left) {
  // Right and down give 4 + 2 = 6, the entry for ┌.
  const auto key = (up ? 8U : 0U) | (right ? 4U : 0U) | (down ? 2U : 0U) | (left ? 1U : 0U);
  return kJoinGlyphs[key];
}

EditorState drawLine(EditorState state, int startRow, int startCol, int endRow, int endCol) {
  const CellPosition start{startRow, startCol};
  const CellPosition end{endRow, endCol};
  {
    const BufferDraft probe(state.lines);
    // The path stays inside the rectangle spanned by its ends, so checking these two covers every
    // cell between them.
    if (!probe.reachable(start.row, start.col) || !probe.reachable(end.row, end.col)) {
      return state;
    }
  }
  state = pushUndo(std::move(state));
  const std::vector<CellPosition> cells = lineCells(start, end);
  BufferDraft draft(std::move(state.lines));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Joins joins;
    if (i > 0) {
      joinTowards(joins, cells[i], cells[i - 1]);
    }
    if (i + 1 < cells.size()) {
      joinTowards(joins, cells[i], cells[i + 1]);
    }
    draft.put(cells[i].row, cells[i].col, joinGlyph(joins.up, joins.right, joins.down, joins.left));
  }
  state.lines = std::move(draft).finish();
  // Writing the last cell created its row if needed, so the cursor's row is a valid line index.
  state.cursor = end;
  state.lineDrawStart.reset();
  return state;
}

}  // namespace quillon::editor
