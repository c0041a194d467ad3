// Vertical layout: figure lines stacked from the top under the font's vertical rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fonts/figure_justify.h"
#include "core/fonts/font_types.h"
#include "core/fonts/line_layout.h"

namespace quillon::fonts {

// Where the stack sends each row once no later figure can change it. Widening the art pads
// every row above, so the blanks a row is owed are not known when it leaves: the row comes with
// the stack's padding count at the time it last caught up (`padAt`), and owes `pad - padAt`
// blanks for the final `pad`.
class RowSink {
 public:
  virtual void row(std::u32string_view text, std::size_t padAt) = 0;

 protected:
  ~RowSink() = default;
};

// The rows as UTF-8, encoded for a sink: plain ASCII narrowed in a loop that vectorises. Then
// `blanks` blanks and, with `lineFeed`, an LF: the string grows once for all of it.
void appendRowUtf8(std::string& out,
                   std::u32string_view row,
                   std::size_t blanks = 0,
                   bool lineFeed = false);

// Only the last `height` rows can still take part in a join; older rows go to the sink, so the
// stack holds one figure's worth of rows however many lines come. With a `justify`, each figure
// is moved right by its own shift before it joins the rows above.
class FigureStack {
 public:
  FigureStack(const FittingRules& rules,
              std::size_t height,
              RowSink& sink,
              FigureJustify justify = {})
      : rules_(rules), height_(height), sink_(sink), justify_(justify) {
    // A figure's rows join the live ones before the oldest leave, and each buffer in use comes
    // back as a spare: room for both up front rather than growing one row at a time.
    live_.reserve(2 * height_);
    spare_.reserve(2 * height_);
    lower_.resize(height_);
    lowerInk_.resize(height_);
  }

  // Stacks the layout's finished figure, read in place.
  void add(const LineLayout& lower);

  // Sends the rows still held to the sink: the next figure starts below them, unjoined.
  void release();

  // Blanks added to the width of the art since its first row was laid.
  std::size_t pad() const { return pad_; }

  // The length of the first figure's first row, once there is one.
  std::optional<std::size_t> firstWidth() const { return firstWidth_; }

 private:
  // A row's first and last non-blank cell, both kNone for a blank row: two rows can only clash
  // between the later of the firsts and the earlier of the lasts.
  struct Ink {
    std::size_t first = kNone;
    std::size_t last = kNone;
  };
  struct LiveRow {
    std::u32string text;
    std::size_t padAt;  // `pad_` when the row last caught up with the padding
    Ink ink;
  };

  enum class Verdict { Valid, Ends, Invalid };

  void push(std::u32string& row, Ink ink);
  static Ink inkOf(std::u32string_view row);
  static std::optional<std::pair<std::size_t, std::size_t>> clash(Ink upper, Ink lower);
  void materialise(LiveRow& row) const;
  void settle();
  void freeze(std::size_t count);
  std::size_t firstRowLength() const;
  std::size_t shiftOf(const LineLayout& lower) const;
  void load(const LineLayout& lower, std::size_t shift, std::size_t extra);
  std::size_t equalise(std::size_t lowerWidth);
  std::size_t overlap() const;
  Verdict judge(const LiveRow& upperRow, std::u32string_view lower, Ink lowerInk) const;
  void mergeInto(LiveRow& upperRow, std::u32string_view lower, Ink lowerInk) const;

  const FittingRules& rules_;
  std::size_t height_;
  RowSink& sink_;
  FigureJustify justify_;
  std::vector<LiveRow> live_;  // the last rows, at most `height_` between joins
  // The figure being added, padded, and the ink of its rows.
  std::vector<std::u32string> lower_;
  std::vector<Ink> lowerInk_;
  // The buffers of rows that left, kept for the rows to come: in a long stack every row would
  // otherwise be allocated, grown by its padding, and freed.
  std::vector<std::u32string> spare_;
  bool started_ = false;
  // The art's first row once it has left: its length and padding count then.
  std::optional<std::pair<std::size_t, std::size_t>> firstRow_;
  std::optional<std::size_t> firstWidth_;
  std::size_t pad_ = 0;
};

}  // namespace quillon::fonts
