// The character editor's buffer: a grid of cells held as lines, with cursor, selection and
// history. Every operation takes a state and returns a new one; nothing here knows a screen,
// a keyboard or a clipboard.
//
// Lines are shared, immutable strings: an edit copies the list of line pointers and replaces
// only the lines it touches, and an undo snapshot is one more such list, so the history stays
// cheap even for large art.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::editor {

using SharedLine = std::shared_ptr<const std::u32string>;
// One entry per buffer line; row r, column c is the c-th code point of line r.
using BufferLines = std::vector<SharedLine>;

// Edits never grow the buffer past this many rows or columns (or past the art's own size, when
// that is larger): a cell picked far away by mistake must not exhaust memory. Reads and writes
// outside that reach, or at negative coordinates, do nothing.
inline constexpr int kMaxGrownRows = 1000;
inline constexpr int kMaxGrownColumns = 1000;

// The most undo snapshots kept; the undo and redo stacks together never hold more.
inline constexpr std::size_t kUndoLimit = 50;

struct CellPosition {
  int row = 0;
  int col = 0;
  bool operator==(const CellPosition&) const = default;
};

// A rectangle of cells given by the two corners of a drag, in either order and possibly
// outside the buffer; both corners are included.
struct Selection {
  int startRow = 0;
  int startCol = 0;
  int endRow = 0;
  int endCol = 0;
  bool operator==(const Selection&) const = default;
};

enum class Tool { Select, Draw, Fill, Erase, Text, Line };

// "select", "draw", "fill", "erase", "text", "line".
std::string_view toolId(Tool tool);
std::optional<Tool> toolFromId(std::string_view id);

struct UndoSnapshot {
  BufferLines lines;
  CellPosition cursor;
};

// Oldest first. Snapshots are shared so that copying a state does not copy its history.
using UndoHistory = std::vector<std::shared_ptr<const UndoSnapshot>>;

struct EditorState {
  BufferLines lines;    // never empty
  CellPosition cursor;  // row is always a line index; col may lie past the end of its line
  Tool activeTool = Tool::Draw;
  std::optional<Selection> selection;
  bool showGrid = false;
  UndoHistory undoStack;
  UndoHistory redoStack;
  std::optional<CellPosition> lineDrawStart;
};

// The buffer for `initialArt` (UTF-8, lines split at LF; invalid bytes become U+FFFD; a CR ending
// a line is dropped, any other CR becomes a space). Empty
// art gives one empty line. The cursor starts at (0, 0) with the draw tool and no history.
EditorState createEditorState(std::string_view initialArt);

// The lines joined with LFs, as UTF-8: what the editor hands back.
std::string editorText(const EditorState& state);

int lineCount(const EditorState& state);
// The text of one row; empty for a row that does not exist.
std::u32string_view lineAt(const EditorState& state, int row);
// The longest line's length in code points (0 for a buffer of empty lines).
std::size_t bufferWidth(const EditorState& state);

bool canUndo(const EditorState& state);
bool canRedo(const EditorState& state);

// Records the current lines and cursor as an undo step (dropping the oldest beyond
// kUndoLimit) and empties the redo stack. The lines are not changed.
EditorState pushUndo(EditorState state);
// Undo and redo restore only lines and cursor; selection, tool, grid and line start stay.
EditorState undo(EditorState state);
EditorState redo(EditorState state);

// Row clamped to an existing line, column raised to 0; there is no upper column bound.
EditorState setCursor(EditorState state, int row, int col);
EditorState moveCursor(EditorState state, int dRow, int dCol);

// A copy of `lines` in which `row` exists and is longer than `col`: empty lines are appended,
// then that line is filled with spaces to col + 1. Cells outside the reach are not created.
BufferLines ensureCell(BufferLines lines, int row, int col);

// The same rectangle with the smaller row and column as start and the larger as end.
Selection normaliseSelection(const Selection& selection);
EditorState setSelection(EditorState state, std::optional<Selection> selection);

}  // namespace quillon::editor
