/*
 * Fills a region breadth first: a queue of matching cells grows as each cell's neighbours are
 * checked, while a draft of the lines takes the writes. Matching reads the lines as they were
 * before the fill, and a grid of visited flags keeps a cell from being queued twice. The draft's
 * lines go back into the state at the end.
 */
#include "core/editor/flood_fill.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/editor/buffer_draft.h"

namespace quillon::editor {
namespace {

struct Step {
  int dRow;
  int dCol;
};

// Up, down, left, right.
constexpr std::array<Step, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

}  // namespace

EditorState floodFill(EditorState state, int row, int col, char32_t ch) {
  const std::u32string_view startLine = lineAt(state, row);
  // A missing cell reads as a space, so on the line "ab" column 9 gives a space. The character is
  // copied out, as the view into the line should not be used once state is moved below.
  const char32_t target = col >= 0 && static_cast<std::size_t>(col) < startLine.size()
                              ? startLine[static_cast<std::size_t>(col)]
                              : U' ';
  if (target == ch || !isCellCharacter(ch)) {
    return state;
  }
  // The step is recorded before the bounds check, which is why a start outside the rectangle still
  // leaves one.
  state = pushUndo(std::move(state));
  // Cells are matched against the buffer as it was; a cell is written only after it has been
  // visited, so nothing written is ever examined again.
  const BufferLines original = state.lines;
  const int rows = lineCount(state);
  const auto width = static_cast<int>(bufferWidth(state));
  const auto inside = [&](int r, int c) { return r >= 0 && c >= 0 && r < rows && c < width; };
  if (!inside(row, col)) {
    return state;
  }
  const auto holdsTarget = [&](int r, int c) {
    const std::u32string& line = *original[static_cast<std::size_t>(r)];
    const auto index = static_cast<std::size_t>(c);
    return (index < line.size() ? line[index] : U' ') == target;
  };
  std::vector<bool> visited(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width));
  // Marks the cell and tells whether it was unmarked. Cells are numbered row by row: at width 5,
  // row 2 column 3 is 13.
  const auto firstVisit = [&](int r, int c) {
    const auto cell =
        static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
    const bool seen = visited[cell];
    visited[cell] = true;
    return !seen;
  };

  BufferDraft draft(std::move(state.lines));
  std::vector<CellPosition> queue{{row, col}};
  firstVisit(row, col);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    // Copied, not referenced, because push_back below may move the queue's storage.
    const CellPosition cell = queue[next];
    if (!holdsTarget(cell.row, cell.col)) {
      continue;
    }
    draft.put(cell.row, cell.col, ch);
    for (const Step& step : kNeighbours) {
      const int r = cell.row + step.dRow;
      const int c = cell.col + step.dCol;
      // The order matters: firstVisit indexes the grid without a check of its own, so inside must
      // come first.
      if (inside(r, c) && firstVisit(r, c) && holdsTarget(r, c)) {
        queue.push_back({r, c});
      }
    }
  }
  state.lines = std::move(draft).finish();
  return state;
}

}  // namespace quillon::editor
