// Editor operations on a 200 x 100 buffer with the undo history full, as a user touching up a
// large piece of art would run them. "per_op" is the average time of one operation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/utf8.h"
#include "core/editor/cell_edits.h"
#include "core/editor/draw_line.h"
#include "core/editor/editor_state.h"
#include "core/editor/flood_fill.h"
#include "core/editor/selection_edits.h"

namespace quillon::editor {
namespace {

constexpr int kRows = 100;
constexpr int kColumns = 200;
constexpr int kOperations = 10000;

// Banner-like art: a frame around bands of hollow block letters with drop shadows on an empty
// background, so that flood fills meet both the small insides of letters and the large open
// space around them.
std::string largeArt() {
  constexpr int kLetterWidth = 12;
  constexpr int kBandHeight = 30;
  constexpr int kLetterHeight = 9;
  std::u32string art;
  for (int row = 0; row < kRows; ++row) {
    if (row > 0) {
      art.push_back(U'\n');
    }
    if (row == 0 || row == kRows - 1) {
      art += row == 0 ? U"╔" : U"╚";
      art.append(kColumns - 2, U'═');
      art += row == 0 ? U"╗" : U"╝";
      continue;
    }
    art.push_back(U'║');
    const int y = row % kBandHeight - 8;
    for (int col = 1; col < kColumns - 1; ++col) {
      const int x = col % kLetterWidth - 2;
      const bool inLetter = x >= 0 && x < 8 && y >= 0 && y < kLetterHeight;
      const bool onOutline = inLetter && (x < 2 || x > 5 || y < 2 || y > kLetterHeight - 3);
      const bool inShadow =
          (x == 8 && y >= 1 && y <= kLetterHeight) || (y == kLetterHeight && x >= 1 && x <= 8);
      art.push_back(onOutline ? U'█' : inShadow ? U'▓' : U' ');
    }
    art.push_back(U'║');
  }
  return encodeUtf8(art);
}

enum class Kind { Type, Delete, Erase, Fill, Line, Flood, Stamp, Undo, Redo };

struct Operation {
  Kind kind;
  int row;
  int col;
  int row2;
  int col2;
  char32_t ch;
};

// The share of each kind in a hundred operations.
struct Share {
  Kind kind;
  int count;
};
constexpr Share kMix[] = {
    {Kind::Type, 35}, {Kind::Delete, 5}, {Kind::Erase, 10}, {Kind::Fill, 8}, {Kind::Line, 10},
    {Kind::Flood, 5}, {Kind::Stamp, 10}, {Kind::Undo, 12},  {Kind::Redo, 5},
};

// A fixed script, so that every run measures the same work.
std::vector<Operation> script() {
  std::uint32_t seed = 12345;
  auto next = [&seed](int bound) {
    seed = seed * 1664525U + 1013904223U;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(bound));
  };
  const char32_t glyphs[] = {U'#', U'*', U'█', U'░', U'o', U' '};
  std::vector<Kind> deck;
  for (const Share& share : kMix) {
    deck.insert(deck.end(), static_cast<std::size_t>(share.count), share.kind);
  }
  std::vector<Operation> ops;
  for (int i = 0; i < kOperations; ++i) {
    const Kind kind = deck[static_cast<std::size_t>(next(static_cast<int>(deck.size())))];
    const int row = next(kRows);
    const int col = next(kColumns);
    int row2 = row;
    int col2 = col;
    if (kind == Kind::Fill) {
      row2 = row + next(6);
      col2 = col + next(12);
    } else if (kind == Kind::Line) {
      row2 = next(kRows);
      col2 = col + next(30);
    }
    ops.push_back({kind, row, col, row2, col2, glyphs[next(6)]});
  }
  return ops;
}

EditorState apply(EditorState state, const Operation& op) {
  switch (op.kind) {
    case Kind::Type:
      return typeChar(setCursor(std::move(state), op.row, op.col), op.ch);
    case Kind::Delete:
      return blankAtCursor(setCursor(std::move(state), op.row, op.col));
    case Kind::Erase:
      return eraseAt(std::move(state), op.row, op.col);
    case Kind::Fill:
      state.selection = Selection{op.row, op.col, op.row2, op.col2};
      return fillSelection(std::move(state), op.ch);
    case Kind::Line:
      return drawLine(std::move(state), op.row, op.col, op.row2, op.col2);
    case Kind::Flood:
      return floodFill(std::move(state), op.row, op.col, op.ch);
    case Kind::Stamp:
      return stampBlock(std::move(state), "+-------+\n| GR33T |\n+-------+", op.row, op.col);
    case Kind::Undo:
      return undo(std::move(state));
    case Kind::Redo:
      return redo(std::move(state));
  }
  return state;
}

// A buffer whose history is already at the cap, so that every edit also drops a snapshot.
EditorState fullHistory() {
  EditorState state = createEditorState(largeArt());
  for (std::size_t i = 0; i <= kUndoLimit + 10; ++i) {
    state = typeChar(std::move(state), U'=');
  }
  return state;
}

void BM_EditorMixedOperations(benchmark::State& bench) {
  const EditorState start = fullHistory();
  const std::vector<Operation> ops = script();
  for (auto _ : bench) {
    EditorState state = start;
    for (const Operation& op : ops) {
      state = apply(std::move(state), op);
    }
    benchmark::DoNotOptimize(state.lines.data());
  }
  bench.counters["per_op"] = benchmark::Counter(
      kOperations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  bench.SetItemsProcessed(bench.iterations() * kOperations);
}
BENCHMARK(BM_EditorMixedOperations)->Unit(benchmark::kMillisecond);

// The slowest single operation: a fill that covers the whole 200 x 100 rectangle.
void BM_EditorFloodFillWholeBuffer(benchmark::State& bench) {
  EditorState state = fullHistory();
  state.lines = ensureCell({std::make_shared<const std::u32string>()}, kRows - 1, kColumns - 1);
  char32_t ch = U'#';
  for (auto _ : bench) {
    state = floodFill(std::move(state), 0, 0, ch);
    ch = ch == U'#' ? U' ' : U'#';
  }
  benchmark::DoNotOptimize(state.lines.data());
}
BENCHMARK(BM_EditorFloodFillWholeBuffer)->Unit(benchmark::kMicrosecond);

// What the interface's editor does natively for each of its measured steps, on the same art:
// opening (the buffer made from the art and its text read back for the first report), one key
// (a character typed with the history full, then the text read back for display), and an
// erase drag across one row of 200 cells, one undo step per cell.
void BM_EditorOpen(benchmark::State& bench) {
  const std::string art = largeArt();
  for (auto _ : bench) {
    EditorState state = createEditorState(art);
    std::string text = editorText(state);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMicrosecond);

void BM_EditorKeyPress(benchmark::State& bench) {
  EditorState state = fullHistory();
  state = setCursor(std::move(state), kRows / 2, 1);
  int col = 1;
  for (auto _ : bench) {
    state = typeChar(std::move(state), U'x');
    std::string text = editorText(state);
    benchmark::DoNotOptimize(text.data());
    if (++col == kColumns - 1) {
      col = 1;
      state = setCursor(std::move(state), kRows / 2, col);
    }
  }
}
BENCHMARK(BM_EditorKeyPress)->Unit(benchmark::kMicrosecond);

void BM_EditorEraseDrag(benchmark::State& bench) {
  const EditorState start = fullHistory();
  for (auto _ : bench) {
    EditorState state = start;
    for (int col = 0; col < kColumns; ++col) {
      state = eraseAt(std::move(state), kRows / 2, col);
    }
    benchmark::DoNotOptimize(state.lines.data());
  }
}
BENCHMARK(BM_EditorEraseDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon::editor
