// Rendering an input one line at a time, for inputs too long to hold whole: each input line is
// laid out as it comes, and the rows that no later line can change leave at once. What stays is
// one figure's worth of rows, which the next line's vertical join may still reach.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/figure_stack.h"
#include "core/fonts/figure_widths.h"
#include "core/fonts/font_types.h"
#include "core/fonts/line_layout.h"

namespace quillon::fonts {

class FigureStream : private RowSink {
 public:
  // `widest`: the longest first row among the figure lines of the whole input, as
  // `FigureWidths` measures it. Given, the rows come out exactly as `renderWithFont` gives them
  // for the same lines; without it, a row is padded only as wide as the art was when it left,
  // since a wider line later widens the rows above it. `justify` moves each figure line as
  // `renderWithFont` does (and `widest` then counts the shifts too).
  FigureStream(const FontRecord& font,
               const FontOptions& effective,
               std::optional<std::size_t> widest = std::nullopt,
               FigureJustify justify = {});

  // Lays out one input line (without its line end; CR and LF already split off) and appends to
  // `out` the rows that are final, each ended by LF.
  void addLine(std::u32string& line, std::string& out);

  // Appends the rows still held for the next line's join, so that they show now; the next line
  // then starts below them without a join. At the end of the input this completes the art.
  void release(std::string& out);

  // Called after each row leaves (into `out` or the held rows), so that the caller can pass on
  // what one long line draws before the line ends.
  void afterEachRow(std::function<void()> call) { afterRow_ = std::move(call); }

  // Whether any figure line was laid: without one the art is empty.
  bool any() const { return any_; }

  // From now on the rows that leave are kept here, unpadded, until `writeHeld`: without the
  // widest line known beforehand, a row's padding is known only once the lines below it are,
  // and a short input is over before the rows need to leave.
  void hold() { holding_ = true; }
  bool holding() const { return holding_; }
  // The memory the rows held so far take: their text and a record for each, so that a long
  // run of empty rows counts too.
  std::size_t heldBytes() const { return held_.size() + heldRows_.size() * sizeof(HeldRow); }
  // Appends the held rows, padded as wide as the art is now, and stops holding.
  void writeHeld(std::string& out);

 private:
  // A held row: where its text ends in `held_`, and the stack's padding count when it left.
  struct HeldRow {
    std::size_t end;
    std::size_t padAt;
  };

  void row(std::u32string_view text, std::size_t padAt) override;
  std::size_t padding() const;
  void figureDone();

  FontOptions effective_;
  std::size_t height_;
  LineLayout layout_;
  GlyphIndex glyphs_;
  // Where each glyph goes: a line repeats the places of earlier ones.
  EdgeMemo edges_;
  FigureStack stack_;
  std::optional<std::size_t> widest_;
  std::string* out_ = nullptr;
  bool any_ = false;
  bool holding_ = false;
  std::string held_;
  std::vector<HeldRow> heldRows_;
  std::function<void()> afterRow_;
};

// Calls `each` with every input line of one piece of input read up to an LF (`ended`) or up to
// the end of the input, the way a whole render splits: CR LF and a lone CR end a line too.
template <typename Each>
void splitInputLines(std::u32string& piece, bool ended, Each&& each) {
  if (ended && !piece.empty() && piece.back() == U'\r') {
    piece.pop_back();
  }
  std::size_t cr = piece.find(U'\r');
  if (cr == std::u32string::npos) {
    each(piece);
    return;
  }
  std::size_t from = 0;
  std::u32string line;
  while (true) {
    line.assign(piece, from, cr == std::u32string::npos ? std::u32string::npos : cr - from);
    each(line);
    if (cr == std::u32string::npos) {
      return;
    }
    from = cr + 1;
    cr = piece.find(U'\r', from);
  }
}

}  // namespace quillon::fonts
