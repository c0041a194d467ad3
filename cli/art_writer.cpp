#include "cli/art_writer.h"

#include "cli/art_layout.h"
#include "core/common/text.h"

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
    blankRows_.replay([this](std::string_view row) { emit(row); });
    blankRows_ = PieceRuns();
  }
  if (now || rows_.size() >= kPiece) {
    emit(rows_);
    rows_.clear();
  }
}

void ArtWriter::emit(std::string_view rows) {
  if (justify_ == Justify::Center || justify_ == Justify::Right) {
    justified_.clear();
    appendJustifiedRows(justified_, rows, justify_, width_);
    rows = justified_;
  }
  out_.write(rows.data(), static_cast<std::streamsize>(rows.size()));
}

}  // namespace quillon::cli
