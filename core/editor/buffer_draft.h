// Internal to the editor: the working copy one operation writes into. It copies a line the
// first time the operation touches it and shares every other line with the state it started
// from, which is what keeps undo snapshots cheap.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/editor_state.h"

namespace quillon::editor {

class BufferDraft {
 public:
  explicit BufferDraft(BufferLines lines);
  // A copy would share the lines this draft is still writing.
  BufferDraft(const BufferDraft&) = delete;
  BufferDraft& operator=(const BufferDraft&) = delete;

  int rowCount() const { return static_cast<int>(lines_.size()); }
  // The widest line when the draft was made.
  std::size_t startWidth() const { return startWidth_; }
  // Empty for a row that does not exist.
  std::u32string_view line(int row) const;
  // The character of a cell; a space where the cell does not exist.
  char32_t at(int row, int col) const;

  // Rows and columns below these may be created (the growth limits, or the art's own size).
  int rowLimit() const { return rowLimit_; }
  int colLimit() const { return colLimit_; }
  // Whether the cell may be created: not negative and inside the growth limits.
  bool reachable(int row, int col) const;
  // Appends empty lines until `row` exists; false when the row lies outside the reach.
  bool ensureRow(int row);
  // Pads line `row` with spaces to `length`, capped at the reach.
  void padRow(int row, std::size_t length);
  // Grows the buffer until the cell exists; false (and nothing created) outside the reach.
  bool ensureCell(int row, int col);
  // ensureCell, then writes the character; false when the cell is out of reach.
  bool put(int row, int col, char32_t ch);

  BufferLines finish() &&;

 private:
  std::u32string& writable(int row);

  BufferLines lines_;
  // The lines this draft owns and may still change; null for lines shared with others.
  std::vector<std::u32string*> owned_;
  std::size_t startWidth_ = 0;
  int rowLimit_ = 0;
  int colLimit_ = 0;
};

// Characters a cell may hold: line breaks would split the art, and values that are not
// Unicode scalar values cannot be encoded.
bool isCellCharacter(char32_t ch);

}  // namespace quillon::editor
