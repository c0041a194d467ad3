/*
 * Implements the editor's state as a value: an operation takes an EditorState, changes its copy
 * and returns it. Lines are shared pointers to constant strings, so a snapshot copies pointers and
 * no text. pushUndo has to run before an edit, because it saves the state as it stands; undo and
 * redo then pass snapshots between the two stacks.
 */
#include "core/editor/editor_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/common/art_text.h"
#include "core/editor/buffer_draft.h"

namespace quillon::editor {
namespace {

struct ToolName {
  Tool tool;
  std::string_view id;
};

constexpr std::array<ToolName, 6> kToolNames{{
    {Tool::Select, "select"},
    {Tool::Draw, "draw"},
    {Tool::Fill, "fill"},
    {Tool::Erase, "erase"},
    {Tool::Text, "text"},
    {Tool::Line, "line"},
}};

// Cursor arithmetic saturates so that a long run of moves cannot overflow.
int saturatedSum(int a, int b) {
  // Widened before the addition, as overflow in int is undefined. The largest int plus 1 stays the
  // largest int.
  auto sum = static_cast<std::int64_t>(a) + b;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max());
  return static_cast<int>(sum);
}

// Saves the lines and the cursor alone, so undo and redo leave the selection as it is.
std::shared_ptr<const UndoSnapshot> snapshotOf(const EditorState& state) {
  return std::make_shared<const UndoSnapshot>(UndoSnapshot{state.lines, state.cursor});
}

// Moves the newest snapshot of `from` into the state, leaving the current one on `to`.
EditorState restoreFrom(EditorState state,
                        UndoHistory EditorState::*from,
                        UndoHistory EditorState::*to) {
  UndoHistory& source = state.*from;
  if (source.empty()) {
    return state;
  }
  std::shared_ptr<const UndoSnapshot> target = std::move(source.back());
  source.pop_back();
  (state.*to).push_back(snapshotOf(state));
  // The current lines and cursor must already be on `to` when they are replaced here, or the
  // opposite step could not bring them back. One snapshot leaves a stack as one joins the other,
  // so their total does not grow and pushUndo alone trims.
  state.lines = target->lines;
  state.cursor = target->cursor;
  return state;
}

}  // namespace

std::string_view toolId(Tool tool) {
  for (const auto& entry : kToolNames) {
    if (entry.tool == tool) {
      return entry.id;
    }
  }
  return "draw";
}

std::optional<Tool> toolFromId(std::string_view id) {
  for (const auto& entry : kToolNames) {
    if (entry.id == id) {
      return entry.tool;
    }
  }
  return std::nullopt;
}

EditorState createEditorState(std::string_view initialArt) {
  EditorState state;
  for (auto& line : toLines(initialArt)) {
    // As a pasted block: a CR ending a line (CR LF text) is dropped, any other becomes a space, so
    // that no cell holds a character that moves the terminal's cursor.
    if (!line.empty() && line.back() == U'\r') {
      line.pop_back();
    }
    std::replace(line.begin(), line.end(), U'\r', U' ');
    state.lines.push_back(std::make_shared<const std::u32string>(std::move(line)));
  }
  return state;
}

std::string editorText(const EditorState& state) {
  Lines lines;
  lines.reserve(state.lines.size());
  for (const auto& line : state.lines) {
    lines.push_back(*line);
  }
  return fromLines(lines);
}

int lineCount(const EditorState& state) {
  return static_cast<int>(state.lines.size());
}

// The view points into a line that `state` shares, so it must not outlive the last state or
// snapshot holding that line.
std::u32string_view lineAt(const EditorState& state, int row) {
  if (row < 0 || row >= lineCount(state)) {
    return {};
  }
  return *state.lines[static_cast<std::size_t>(row)];
}

std::size_t bufferWidth(const EditorState& state) {
  std::size_t width = 0;
  for (const auto& line : state.lines) {
    width = std::max(width, line->size());
  }
  return width;
}

bool canUndo(const EditorState& state) {
  return !state.undoStack.empty();
}

bool canRedo(const EditorState& state) {
  return !state.redoStack.empty();
}

EditorState pushUndo(EditorState state) {
  state.undoStack.push_back(snapshotOf(state));
  // Drops the oldest snapshots from the front and keeps the newest kUndoLimit.
  if (state.undoStack.size() > kUndoLimit) {
    state.undoStack.erase(state.undoStack.begin(),
                          state.undoStack.end() - static_cast<std::ptrdiff_t>(kUndoLimit));
  }
  // A new edit starts from the current buffer, so the undone states no longer follow from it.
  state.redoStack.clear();
  return state;
}

EditorState undo(EditorState state) {
  return restoreFrom(std::move(state), &EditorState::undoStack, &EditorState::redoStack);
}

EditorState redo(EditorState state) {
  return restoreFrom(std::move(state), &EditorState::redoStack, &EditorState::undoStack);
}

EditorState setCursor(EditorState state, int row, int col) {
  // The inner max keeps the upper bound at 0 for a buffer without lines, since std::clamp needs
  // ordered bounds. With 3 lines, row 9 becomes 2. The column has no upper bound and may lie past
  // the end of the line.
  state.cursor.row = std::clamp(row, 0, std::max(lineCount(state) - 1, 0));
  state.cursor.col = std::max(col, 0);
  return state;
}

EditorState moveCursor(EditorState state, int dRow, int dCol) {
  // Both sums are read before the state is moved from in the call below.
  int row = saturatedSum(state.cursor.row, dRow);
  int col = saturatedSum(state.cursor.col, dCol);
  return setCursor(std::move(state), row, col);
}

BufferLines ensureCell(BufferLines lines, int row, int col) {
  BufferDraft draft(std::move(lines));
  draft.ensureCell(row, col);
  return std::move(draft).finish();
}

// Rows and columns are ordered separately, so a drag in any direction gives top left to bottom
// right: (4, 1) to (2, 7) becomes (2, 1) to (4, 7).
Selection normaliseSelection(const Selection& selection) {
  return Selection{
      std::min(selection.startRow, selection.endRow),
      std::min(selection.startCol, selection.endCol),
      std::max(selection.startRow, selection.endRow),
      std::max(selection.startCol, selection.endCol),
  };
}

EditorState setSelection(EditorState state, std::optional<Selection> selection) {
  state.selection = selection;
  return state;
}

}  // namespace quillon::editor
