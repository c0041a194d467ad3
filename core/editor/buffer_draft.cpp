/*
 * Grows and writes a list of shared lines on behalf of one edit. Two parallel vectors carry the
 * state, lines_ with the line pointers and owned_ with a writable pointer or null for each, so
 * they must grow and change together. A write runs from put through ensureCell, padRow and
 * ensureRow, which keep it within the limits, and gets its string from writable. finish gives the
 * lines away, so it comes last.
 */
#include "core/editor/buffer_draft.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quillon::editor {

BufferDraft::BufferDraft(BufferLines lines) : lines_(std::move(lines)), owned_(lines_.size()) {
  for (const auto& line : lines_) {
    startWidth_ = std::max(startWidth_, line->size());
  }
  constexpr std::size_t kIntMax = std::numeric_limits<int>::max();
  // The larger of art and growth limit wins: 3 rows give a limit of 1000, 1500 rows keep 1500.
  rowLimit_ = static_cast<int>(std::max<std::size_t>(std::min(lines_.size(), kIntMax),
                                                     static_cast<std::size_t>(kMaxGrownRows)));
  colLimit_ = static_cast<int>(std::max<std::size_t>(std::min(startWidth_, kIntMax),
                                                     static_cast<std::size_t>(kMaxGrownColumns)));
}

std::u32string_view BufferDraft::line(int row) const {
  if (row < 0 || row >= rowCount()) {
    return {};
  }
  return *lines_[static_cast<std::size_t>(row)];
}

char32_t BufferDraft::at(int row, int col) const {
  std::u32string_view text = line(row);
  if (col < 0 || static_cast<std::size_t>(col) >= text.size()) {
    return U' ';
  }
  return text[static_cast<std::size_t>(col)];
}

bool BufferDraft::reachable(int row, int col) const {
  return row >= 0 && col >= 0 && row < rowLimit_ && col < colLimit_;
}

bool BufferDraft::ensureRow(int row) {
  if (row < 0 || row >= rowLimit_) {
    return false;
  }
  while (rowCount() <= row) {
    auto fresh = std::make_shared<std::u32string>();
    // The string lives on the heap, so this pointer stays valid when either vector reallocates.
    owned_.push_back(fresh.get());
    lines_.push_back(std::move(fresh));
  }
  return true;
}

void BufferDraft::padRow(int row, std::size_t length) {
  length = std::min(length, static_cast<std::size_t>(colLimit_));
  // ensureRow must succeed before writable indexes the row below.
  if (!ensureRow(row) || line(row).size() >= length) {
    return;
  }
  std::u32string& text = writable(row);
  text.append(length - text.size(), U' ');
}

bool BufferDraft::ensureCell(int row, int col) {
  if (!reachable(row, col)) {
    return false;
  }
  padRow(row, static_cast<std::size_t>(col) + 1);
  return true;
}

bool BufferDraft::put(int row, int col, char32_t ch) {
  if (!ensureCell(row, col)) {
    return false;
  }
  // Skipping an equal character leaves a shared line uncopied.
  if (at(row, col) != ch) {
    writable(row)[static_cast<std::size_t>(col)] = ch;
  }
  return true;
}

BufferLines BufferDraft::finish() && {
  return std::move(lines_);
}

std::u32string& BufferDraft::writable(int row) {
  auto index = static_cast<std::size_t>(row);
  if (owned_[index] == nullptr) {
    auto copy = std::make_shared<std::u32string>(*lines_[index]);
    owned_[index] = copy.get();
    lines_[index] = std::move(copy);
  }
  return *owned_[index];
}

bool isCellCharacter(char32_t ch) {
  return ch != U'\n' && ch != U'\r' && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

}  // namespace quillon::editor
