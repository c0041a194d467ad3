/*
 * Collects text as pieces with repeat counts and expands them in order when the whole text is
 * wanted.
 */
#include "cli/piece_runs.h"

namespace quillon::cli {

void PieceRuns::add(std::string_view piece) {
  size_ += piece.size();
  // Only the last run is compared, which preserves order: a, a, b, a becomes three runs.
  if (!runs_.empty() && runs_.back().first == piece) {
    ++runs_.back().second;
    return;
  }
  runs_.emplace_back(std::string(piece), 1);
}

void PieceRuns::addRows(std::string_view rows) {
  while (!rows.empty()) {
    const std::size_t end = rows.find('\n');
    // The LF stays with its row: "a\n\nb" gives "a\n", "\n" and "b".
    const std::size_t length = end == std::string_view::npos ? rows.size() : end + 1;
    add(rows.substr(0, length));
    rows.remove_prefix(length);
  }
}

std::string PieceRuns::joined() const {
  std::string text;
  text.reserve(size_);
  replay([&](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace quillon::cli
