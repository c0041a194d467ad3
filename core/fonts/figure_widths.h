// Where each glyph of a line goes, worked out from the figure's right edge alone, and the
// measuring pass for an exact stream built on it: the widest figure line of an input is known
// before any row is written, since it pads every row above it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fonts/figure_justify.h"
#include "core/fonts/font_types.h"
#include "core/fonts/line_layout.h"

namespace quillon::fonts {

// Places glyphs on a figure as `LineLayout` does, keeping only what the next place depends on.
//
// A long input repeats itself: the same few edges meet the same few glyphs again and again.
// How far a glyph slides in, what it adds to the figure's width and how the right edge then
// looks depend only on that edge (per row: how far the row and its last visible cell end from
// the figure's end, and that cell) and on the glyph, as long as the glyph slides in less than
// the shortest row is long. So each such place is remembered, and once seen it costs a lookup
// instead of a layout.
class EdgeMemo {
 public:
  EdgeMemo(const FontRecord& font, const FontOptions& effective);

  struct Place {
    std::size_t slide;  // how far the glyph slides into the figure
    // When the wrap width broke the figure before the glyph: the first row's length of the
    // figure that ended there.
    std::optional<std::size_t> ended;
  };
  // Places the glyph of `code`; `first`: it is the line's first character. Inline: it is asked
  // for every character, and nearly always answers from the memo.
  Place place(const GlyphIndex::Glyph& glyph, char32_t code, bool first) {
    ++places_;
    if (const std::optional<std::size_t> slide = replay(code, glyph.width, first)) {
      return {*slide, std::nullopt};
    }
    return lay(glyph, code, first);
  }

  // False once places have been found too seldom the same (a text of ever new letter pairs):
  // each place is then laid out, with nothing remembered.
  bool remembering() const { return remembering_; }

  std::size_t width() const { return width_; }
  std::size_t firstRowLength() const;
  // Starts an empty figure for the next line.
  void clear();

 private:
  // A figure's row, as far as the next place is concerned, measured back from the figure's end.
  struct EdgeRow {
    std::uint32_t fromEnd;  // the figure's width less the row's length; kEmptyRow when empty
    std::uint32_t tail;     // the row's length less its last ink's position; kNoTail without
    char32_t ink;           // the last visible cell (blank without one)
  };
  // One place remembered: the edge it leads to, how much wider the figure grew and how far the
  // glyph slid in (which must stay below every row's length for the place to repeat).
  struct Move {
    std::uint32_t next;
    std::uint32_t growth;
    std::uint32_t overlap;
  };
  static constexpr std::uint32_t kEmptyRow = UINT32_MAX;
  static constexpr std::uint32_t kNoTail = UINT32_MAX;
  static constexpr std::uint32_t kUnknown = UINT32_MAX;  // an edge not remembered
  static constexpr std::uint32_t kEmptyEdge = 0;         // the empty figure
  static constexpr char32_t kCodes = 128;                // glyphs remembered: the ASCII ones
  // Bounds the memo (under 400 kB): a text that keeps meeting new edges is laid out as before.
  static constexpr std::size_t kMostEdges = 256;
  // Every so many places, the memo is given up if more than a quarter of them were new: a new
  // place costs a layout and a lookup more than laying it out alone.
  static constexpr std::size_t kJudgedEvery = 4096;

  // Takes the place remembered for the glyph from this edge, where it repeats: its slide.
  std::optional<std::size_t> replay(char32_t code, std::size_t glyphWidth, bool first) {
    if (edge_ == kUnknown || code >= kCodes) {
      return std::nullopt;
    }
    const Move& move = moves_[edge_ * kCodes + code];
    if (move.next == kUnknown) {
      return std::nullopt;
    }
    // A row shorter than the slide would have clipped it, and the place would differ.
    const std::size_t reach = reach_[edge_];
    if (edge_ != kEmptyEdge && !(reach < width_ && move.overlap < width_ - reach)) {
      return std::nullopt;
    }
    // Near the wrap width the figure may break before the glyph, which only a layout tells.
    const int wrap = effective_.width;
    if (wrap > 0 && !first &&
        std::max<std::size_t>(width_, move.overlap) + glyphWidth >=
            static_cast<std::size_t>(wrap)) {
      return std::nullopt;
    }
    edge_ = move.next;
    width_ += move.growth;
    synced_ = false;
    return move.overlap;
  }
  Place lay(const GlyphIndex::Glyph& glyph, char32_t code, bool first);
  std::uint32_t edgeOfLayout();
  void syncLayout();
  void judge();

  FontOptions effective_;
  std::size_t height_;
  LineLayout layout_;

  // The figure: its edge and width, which the layout catches up with only when a place is not
  // remembered (`synced_`). With `kUnknown` the layout alone knows it.
  std::uint32_t edge_ = kEmptyEdge;
  std::size_t width_ = 0;
  bool synced_ = true;
  bool remembering_ = true;
  std::size_t places_ = 0;  // since the memo was last judged
  std::size_t misses_ = 0;

  std::vector<EdgeRow> edgeRows_;   // `height_` per edge
  std::vector<std::size_t> reach_;  // per edge, its longest `fromEnd` (kNone: not replayed)
  std::vector<Move> moves_;         // `kCodes` per edge
  std::unordered_map<std::u32string, std::uint32_t> edgeIds_;
  std::u32string key_;
  std::vector<LineLayout::Edge> edges_;
};

// The longest first row among the figure lines of the lines given, without building them; with
// a `justify`, each counted with the shift it is moved by.
class FigureWidths {
 public:
  FigureWidths(const FontRecord& font, const FontOptions& effective, FigureJustify justify = {});

  void addLine(std::u32string& line);

  // Nothing while no figure line was laid.
  std::optional<std::size_t> widest() const { return widest_; }

 private:
  void figureDone(std::size_t firstRow);

  FontOptions effective_;
  FigureJustify justify_;
  GlyphIndex glyphs_;
  EdgeMemo edges_;
  std::optional<std::size_t> widest_;
};

}  // namespace quillon::fonts
