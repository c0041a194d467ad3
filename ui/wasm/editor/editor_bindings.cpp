// The character editor's buffer for the interface. A session holds the latest EditorState and
// replaces it with the result of each operation, one call after another, so the view always
// applies an event's operations to the state the previous event left. The view's fixed tables
// (tools, palette, hints) come along.
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/utf8.h"
#include "core/editor/cell_edits.h"
#include "core/editor/draw_line.h"
#include "core/editor/editor_state.h"
#include "core/editor/editor_view_tables.h"
#include "core/editor/flood_fill.h"
#include "core/editor/selection_edits.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

namespace ed = quillon::editor;

// Pointer coordinates have no upper bound; anything beyond int is as far out of reach as
// INT_MAX, and NaN counts as 0.
int toCoordinate(double value) {
  // NaN has to be caught before the clamp: every comparison with it is false, so std::clamp would
  // hand it through, and converting NaN to int is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  // Both limits of a 32-bit int are exact as doubles, so a clamped value always fits the cast
  // below: 1e12 becomes 2147483647.
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // Floor, not the cast's truncation towards zero: -0.5 becomes -1, whereas truncation would put a
  // pointer just outside the grid into row or column 0.
  return static_cast<int>(std::clamp(std::floor(value), lo, hi));
}

// The first code point of a JavaScript string; nullopt for an empty one.
std::optional<char32_t> firstCharacter(const std::string& text) {
  // Callers test for nullopt before they move the session's state away, so an empty string makes
  // typeChar, fillSelection and floodFill do nothing.
  if (text.empty()) {
    return std::nullopt;
  }
  std::size_t at = 0;
  // The rest of the string is ignored: "ab" gives 'a'.
  return nextCodePoint(text, at);
}

val cellJs(const ed::CellPosition& cell) {
  val out = val::object();
  out.set("row", cell.row);
  out.set("col", cell.col);
  return out;
}

val selectionJs(const std::optional<ed::Selection>& selection) {
  if (!selection) {
    return val::null();
  }
  val out = val::object();
  out.set("startRow", selection->startRow);
  out.set("startCol", selection->startCol);
  out.set("endRow", selection->endRow);
  out.set("endCol", selection->endCol);
  return out;
}

// Farther than any pointer travels on a screen; beyond it a drag's path is not followed.
constexpr int kPointerReach = 1 << 20;

// The four-iterator form of std::equal also compares the lengths, so a buffer that gained or lost
// a line at its end counts as different.
bool sameLines(const ed::BufferLines& a, const ed::BufferLines& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Operations that may touch the text move state_ into a core function and hand the result to
// apply, which counts changes of the lines and stores the new state. The tool, grid and line-start
// setters write their one field directly, since they cannot alter the lines, so the revision stays
// put and a caller sees their effect only by calling view again.
class EditorSession {
 public:
  explicit EditorSession(const std::string& initialArt)
      : state_(ed::createEditorState(initialArt)) {}

  // What the view draws besides the text; `revision` moves on whenever the lines change.
  val view() const {
    val out = val::object();
    out.set("revision", revision_);
    out.set("cursor", cellJs(state_.cursor));
    out.set("tool", str(ed::toolId(state_.activeTool)));
    out.set("selection", selectionJs(state_.selection));
    // The selection above goes out as the state holds it; this is the same selection after
    // normaliseSelection. Both are null together when nothing is selected.
    out.set("selectionBox", state_.selection
                                ? selectionJs(ed::normaliseSelection(*state_.selection))
                                : val::null());
    out.set("showGrid", state_.showGrid);
    out.set("lineDrawStart", state_.lineDrawStart ? cellJs(*state_.lineDrawStart) : val::null());
    out.set("canUndo", ed::canUndo(state_));
    out.set("canRedo", ed::canRedo(state_));
    out.set("columns", static_cast<double>(ed::bufferWidth(state_)));
    out.set("rows", ed::lineCount(state_));
    return out;
  }

  std::string text() const { return ed::editorText(state_); }
  std::string selectionText() const { return ed::selectionText(state_); }
  int lineLength(double row) const {
    // The row is floored like a pointer coordinate, so 2.7 asks for row 2 and NaN for row 0; a row
    // outside the buffer is left to lineAt.
    return static_cast<int>(ed::lineAt(state_, toCoordinate(row)).size());
  }

  void typeChar(const std::string& ch) {
    if (auto c = firstCharacter(ch)) {
      apply(ed::typeChar(std::move(state_), *c));
    }
  }
  void blankAtCursor() { apply(ed::blankAtCursor(std::move(state_))); }
  void backspace() { apply(ed::backspace(std::move(state_))); }
  void setCursor(double row, double col) {
    apply(ed::setCursor(std::move(state_), toCoordinate(row), toCoordinate(col)));
  }
  void moveCursor(double dRow, double dCol) {
    // Steps are floored too, so whole numbers are expected: 0.5 moves by 0, but -0.5 by -1.
    apply(ed::moveCursor(std::move(state_), toCoordinate(dRow), toCoordinate(dCol)));
  }
  void setSelection(double startRow, double startCol, double endRow, double endCol) {
    apply(ed::setSelection(std::move(state_),
                           ed::Selection{toCoordinate(startRow), toCoordinate(startCol),
                                         toCoordinate(endRow), toCoordinate(endCol)}));
  }
  void removeSelection() { apply(ed::setSelection(std::move(state_), std::nullopt)); }
  void clearSelection() { apply(ed::clearSelection(std::move(state_))); }
  void fillSelection(const std::string& ch) {
    if (auto c = firstCharacter(ch)) {
      apply(ed::fillSelection(std::move(state_), *c));
    }
  }
  void stampBlock(const std::string& text, double row, double col) {
    apply(ed::stampBlock(std::move(state_), text, toCoordinate(row), toCoordinate(col)));
  }
  void eraseAt(double row, double col) {
    apply(ed::eraseAt(std::move(state_), toCoordinate(row), toCoordinate(col)));
  }
  // An erase drag from the cell of the previous pointer move to this one: the pointer may skip
  // cells between two moves, and each cell passed is erased as its own step. The first cell
  // was erased by the previous move.
  void eraseAlong(double fromRow, double fromCol, double toRow, double toCol) {
    const ed::CellPosition from{toCoordinate(fromRow), toCoordinate(fromCol)};
    const ed::CellPosition to{toCoordinate(toRow), toCoordinate(toCol)};
    // The coordinate farthest from 0 decides for the whole drag: with a reach of 1048576, a column
    // of 1048575 is still followed and one of 1048576 is not.
    const bool onScreen = std::max({std::abs(from.row), std::abs(from.col), std::abs(to.row),
                                    std::abs(to.col)}) < kPointerReach;
    if (!onScreen) {
      // Only the cell under the pointer is erased here; the cells between the two moves stay as
      // they are.
      apply(ed::eraseAt(std::move(state_), to.row, to.col));
      return;
    }
    const std::vector<ed::CellPosition> cells = ed::lineCells(from, to);
    // Index 0 is the starting cell, already erased: from (2,3) to (2,6) this erases columns 4, 5
    // and 6. When both ends floor to the same cell, the loop starts at 0, or a press without
    // movement would erase nothing.
    for (std::size_t i = from == to ? 0 : 1; i < cells.size(); ++i) {
      apply(ed::eraseAt(std::move(state_), cells[i].row, cells[i].col));
    }
  }
  void floodFill(double row, double col, const std::string& ch) {
    if (auto c = firstCharacter(ch)) {
      apply(ed::floodFill(std::move(state_), toCoordinate(row), toCoordinate(col), *c));
    }
  }
  void drawLine(double startRow, double startCol, double endRow, double endCol) {
    // The start comes from the arguments, not from state_.lineDrawStart, which this class itself
    // only stores, resets and shows in view.
    apply(ed::drawLine(std::move(state_), toCoordinate(startRow), toCoordinate(startCol),
                       toCoordinate(endRow), toCoordinate(endCol)));
  }
  // An undo that changes the lines raises the revision like any edit, say from 5 to 6, never back
  // to 4, so an equal revision means unchanged lines.
  void undo() { apply(ed::undo(std::move(state_))); }
  void redo() { apply(ed::redo(std::move(state_))); }

  // An unknown id leaves the tool as it is.
  void setTool(const std::string& id) {
    if (auto tool = ed::toolFromId(id)) {
      state_.activeTool = *tool;
    }
  }
  void setShowGrid(bool on) { state_.showGrid = on; }
  void setLineDrawStart(double row, double col) {
    state_.lineDrawStart = ed::CellPosition{toCoordinate(row), toCoordinate(col)};
  }
  void clearLineDrawStart() { state_.lineDrawStart.reset(); }

 private:
  void apply(ed::EditorState next) {
    // The comparison uses linesBefore_ because state_ may already be moved from by the time this
    // runs; reading state_.lines here would be wrong.
    if (!sameLines(next.lines, linesBefore_)) {
      ++revision_;
      // This copy must come before the move below, which may leave next.lines empty. It is made
      // only when the lines differ, so cursor moves don't copy the text.
      linesBefore_ = next.lines;
    }
    state_ = std::move(next);
  }

  ed::EditorState state_;
  // Members are initialised in the order they are declared, so this must stay below state_, whose
  // lines it copies. The initial art thereby counts as revision 0.
  ed::BufferLines linesBefore_ = state_.lines;
  int revision_ = 0;
};

val editorToolsJs() {
  val array = val::array();
  for (const ed::ToolFace& face : ed::toolFaces()) {
    val entry = val::object();
    // The id written here is what setTool and editorStatusHint turn back into a tool with
    // toolFromId, so toolId and toolFromId must stay inverses.
    entry.set("id", str(ed::toolId(face.tool)));
    entry.set("label", str(face.label));
    entry.set("title", str(face.title));
    entry.set("cursorColour", str(face.cursorColour));
    entry.set("pointer", str(face.pointer));
    array.call<void>("push", entry);
  }
  return array;
}

val paletteGroupsJs() {
  val array = val::array();
  for (const ed::PaletteGroup& group : ed::paletteGroups()) {
    val characters = val::array();
    for (char32_t ch : group.characters) {
      val entry = val::object();
      // A string rather than a number, as one code point above U+FFFF takes two UTF-16 units in
      // JavaScript.
      entry.set("char", encodeUtf8(std::u32string(1, ch)));
      entry.set("code", ed::codePointLabel(ch));
      characters.call<void>("push", entry);
    }
    val entry = val::object();
    entry.set("name", str(group.name));
    entry.set("characters", characters);
    array.call<void>("push", entry);
  }
  return array;
}

std::string statusHintJs(const std::string& toolId,
                         bool hasSelection,
                         const std::string& activeCharacter) {
  // An unknown tool id gives an empty hint, not an error.
  auto tool = ed::toolFromId(toolId);
  return tool ? ed::statusHint(*tool, hasSelection, activeCharacter) : std::string();
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_editor) {
  using emscripten::class_;
  class_<EditorSession> session("EditorSession");
  // An object built from JavaScript lives in the module's heap, so its owner there must call
  // delete() on it when done.
  session.constructor<const std::string&>();
  checkedMethod(session, "EditorSession", "view", &EditorSession::view);
  checkedMethod(session, "EditorSession", "text", &EditorSession::text);
  checkedMethod(session, "EditorSession", "selectionText", &EditorSession::selectionText);
  checkedMethod(session, "EditorSession", "lineLength", &EditorSession::lineLength);
  checkedMethod(session, "EditorSession", "typeChar", &EditorSession::typeChar);
  checkedMethod(session, "EditorSession", "blankAtCursor", &EditorSession::blankAtCursor);
  checkedMethod(session, "EditorSession", "backspace", &EditorSession::backspace);
  checkedMethod(session, "EditorSession", "setCursor", &EditorSession::setCursor);
  checkedMethod(session, "EditorSession", "moveCursor", &EditorSession::moveCursor);
  checkedMethod(session, "EditorSession", "setSelection", &EditorSession::setSelection);
  checkedMethod(session, "EditorSession", "removeSelection", &EditorSession::removeSelection);
  checkedMethod(session, "EditorSession", "clearSelection", &EditorSession::clearSelection);
  checkedMethod(session, "EditorSession", "fillSelection", &EditorSession::fillSelection);
  checkedMethod(session, "EditorSession", "stampBlock", &EditorSession::stampBlock);
  checkedMethod(session, "EditorSession", "eraseAt", &EditorSession::eraseAt);
  checkedMethod(session, "EditorSession", "eraseAlong", &EditorSession::eraseAlong);
  checkedMethod(session, "EditorSession", "floodFill", &EditorSession::floodFill);
  checkedMethod(session, "EditorSession", "drawLine", &EditorSession::drawLine);
  checkedMethod(session, "EditorSession", "undo", &EditorSession::undo);
  checkedMethod(session, "EditorSession", "redo", &EditorSession::redo);
  checkedMethod(session, "EditorSession", "setTool", &EditorSession::setTool);
  checkedMethod(session, "EditorSession", "setShowGrid", &EditorSession::setShowGrid);
  checkedMethod(session, "EditorSession", "setLineDrawStart", &EditorSession::setLineDrawStart);
  checkedMethod(session, "EditorSession", "clearLineDrawStart", &EditorSession::clearLineDrawStart);
  checkedFunction("editorTools", &editorToolsJs);
  checkedFunction("paletteGroups", &paletteGroupsJs);
  // The exported names are what the interface calls, and may differ from the C++ ones, as here;
  // renaming the function is harmless, changing the string breaks callers.
  checkedFunction("editorStatusHint", &statusHintJs);
}

}  // namespace quillon::wasm
