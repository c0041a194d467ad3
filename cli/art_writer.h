// Streamed art on its way to standard output. Nothing leaves until a visible character has been
// drawn, since blank art takes the whole-input road after all; the blank rows drawn until then
// are kept as runs, for a long blank input repeats one row. Rows are written in large pieces.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/piece_runs.h"

namespace quillon::cli {

class ArtWriter {
 public:
  // `html`: the rows go out escaped inside the HTML export's page, as buildHtml writes it.
  explicit ArtWriter(std::ostream& out, bool html = false) : out_(out), html_(html) {}

  // Where the rows are appended, each ended by an LF.
  std::string& rows() { return rows_; }

  // Passes the rows on: once enough of them wait, or at once with `now`.
  void write(bool now);

  // Whether a visible character has been drawn, and so written.
  bool shown() const { return shown_; }

  // After the last row: the page's end, for HTML.
  void finish();

 private:
  void emit(std::string_view rows);
  void put(std::string_view bytes);

  std::ostream& out_;
  bool html_;
  // For HTML the line feed after a row waits for the next row: the last one has none inside
  // the page.
  bool lineFeedOwed_ = false;
  bool headWritten_ = false;
  std::string rows_;
  PieceRuns blankRows_;
  bool shown_ = false;
};

}  // namespace quillon::cli
