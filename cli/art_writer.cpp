/*
 * Holds drawn rows back until one shows something visible, then streams them, for HTML escaped
 * inside a page. The caller fills rows(), calls write as it goes and finish once at the end. Data
 * passes from write through emit to put, which sends the page head before the first bytes.
 */
#include "cli/art_writer.h"

#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/output/html_export.h"

namespace quillon::cli {

namespace {

// A write per line would cost more than drawing it.
constexpr std::size_t kPiece = std::size_t{1} << 16;

}  // namespace

void ArtWriter::write(bool now) {
  if (!shown_) {
    // Only what was drawn since the last look is looked at.
    if (isBlankText(rows_)) {
      blankRows_.addRows(rows_);
      rows_.clear();
      return;
    }
    shown_ = true;
    // Blank rows drawn earlier must leave before rows_, which follows them in the art.
    blankRows_.replay([this](std::string_view row) { emit(row); });
    blankRows_ = PieceRuns();
  }
  if (now || rows_.size() >= kPiece) {
    emit(rows_);
    rows_.clear();
  }
}

void ArtWriter::emit(std::string_view rows) {
  if (!html_) {
    put(rows);
    return;
  }
  if (rows.empty()) {
    return;
  }
  // "a\n" and then "b\n" put "a", "\n" and "b"; the last line feed stays owed.
  if (lineFeedOwed_) {
    put("\n");
  }
  lineFeedOwed_ = rows.back() == '\n';
  if (lineFeedOwed_) {
    rows.remove_suffix(1);
  }
  put(output::escapeHtml(sanitizeUtf8(rows)));
}

void ArtWriter::put(std::string_view bytes) {
  if (html_ && !headWritten_) {
    headWritten_ = true;
    const std::string_view head = output::htmlPageHead();
    out_.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ArtWriter::finish() {
  write(true);
  if (html_ && shown_) {
    const std::string_view tail = output::htmlPageTail();
    put(tail);
    put("\n");
  }
}

}  // namespace quillon::cli
