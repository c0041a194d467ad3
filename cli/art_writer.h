// Streamed art on its way to standard output. Nothing leaves until a visible character has been
// drawn, since blank art takes the whole-input road after all; the blank rows drawn until then
// are kept as runs, for a long blank input repeats one row. Rows are moved for -c and -r as
// they leave (they are final then) and written in large pieces.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/piece_runs.h"

namespace quillon::cli {

class ArtWriter {
 public:
  ArtWriter(std::ostream& out, Justify justify, int width)
      : out_(out), justify_(justify), width_(width) {}

  // Where the rows are appended, each ended by an LF.
  std::string& rows() { return rows_; }

  // Passes the rows on: once enough of them wait, or at once with `now`.
  void write(bool now);

  // Whether a visible character has been drawn, and so written.
  bool shown() const { return shown_; }

 private:
  void emit(std::string_view rows);

  std::ostream& out_;
  Justify justify_;
  int width_;
  std::string rows_;
  std::string justified_;
  PieceRuns blankRows_;
  bool shown_ = false;
};

}  // namespace quillon::cli
