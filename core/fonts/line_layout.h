// Horizontal layout: the glyphs of one input line placed side by side under the font's
// horizontal rules, and broken into figure lines at the wrap width.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fonts/font_types.h"
#include "core/fonts/smushing.h"

namespace quillon::fonts {

inline constexpr char32_t kBlank = U' ';
inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What two characters make of one cell under the horizontal rules, remembered per render for
// the ASCII pairs, which are nearly all pairs a line meets: a layout asks about the same few
// pairs thousands of times.
class HorizontalJoins {
 public:
  explicit HorizontalJoins(const FontOptions& opts) : opts_(opts), rules_(opts.fittingRules) {}

  // Whether a rule joins the two visible characters (controlled smushing only).
  bool joins(char32_t a, char32_t b) { return join(a, b) != kApart; }

  // The cell that shows where the visible `b` is laid over the visible `a`.
  char32_t cell(char32_t a, char32_t b) {
    if (rules_.hLayout == LayoutMode::ControlledSmushing) {
      if (const char32_t joined = join(a, b); joined != kApart) {
        return joined;
      }
    }
    return fallback(a, b);
  }

 private:
  static constexpr char32_t kAscii = 0x80;
  static constexpr std::uint8_t kNoJoin = 0xFE;
  static constexpr std::uint8_t kAskAgain = 0xFD;  // a join into a character past ASCII
  // No rule joins the pair. A plain character rather than an optional one: this is asked for
  // every overlapping cell, and an optional came back through memory.
  static constexpr char32_t kApart = 0xFFFFFFFF;

  static char32_t joinedOr(std::optional<char32_t> joined) { return joined.value_or(kApart); }

  // The answer remembered for the pair, else the rules'. Only the lookup is inline: it is asked
  // for every overlapping cell and nearly always answers, and a call costs the WebAssembly core
  // more than the lookup (its engine does not inline calls the compiler left).
  char32_t join(char32_t a, char32_t b) {
    if ((a | b) < kAscii && table_ && (seenLeft_[a / 64] & (std::uint64_t{1} << (a % 64))) &&
        (table_->known[a][b / 64] & (std::uint64_t{1} << (b % 64)))) {
      if (const std::uint8_t entry = table_->answers[a][b]; entry != kAskAgain) {
        return entry == kNoJoin ? kApart : static_cast<char32_t>(entry);
      }
    }
    return joinAsked(a, b);
  }

  [[gnu::noinline]] char32_t joinAsked(char32_t a, char32_t b) {
    if ((a | b) >= kAscii) {
      return joinedOr(smushHorizontal(a, b, opts_.hardBlank, rules_));
    }
    if (!table_) {
      // Neither the answers nor the bits saying which are known are cleared up front: a short
      // word's whole render costs less than clearing them. A left character's bits are cleared
      // when it is first asked about.
      table_.reset(new Table);
    }
    std::uint64_t* known = table_->known[a];
    const std::uint64_t seen = std::uint64_t{1} << (a % 64);
    if (!(seenLeft_[a / 64] & seen)) {
      seenLeft_[a / 64] |= seen;
      known[0] = 0;
      known[1] = 0;
    }
    const char32_t joined = joinedOr(smushHorizontal(a, b, opts_.hardBlank, rules_));
    table_->answers[a][b] = joined == kApart  ? kNoJoin
                            : joined < kAscii ? static_cast<std::uint8_t>(joined)
                                              : kAskAgain;
    known[b / 64] |= std::uint64_t{1} << (b % 64);
    return joined;
  }

  // The later glyph wins, except that a hard blank never covers a visible cell.
  char32_t fallback(char32_t a, char32_t b) const { return b == opts_.hardBlank ? a : b; }

  const FontOptions& opts_;
  const FittingRules& rules_;
  // Per left character, a bit per right one saying whether `answers` holds the pair.
  struct Table {
    std::uint64_t known[kAscii][kAscii / 64];
    std::uint8_t answers[kAscii][kAscii];
  };
  std::unique_ptr<Table> table_;
  std::array<std::uint64_t, kAscii / 64> seenLeft_{};  // whose bits in `known` are cleared
};

// The font's glyphs by character code, the ASCII ones looked up once per render.
class GlyphIndex {
 public:
  // A glyph's first row, or nothing when the font has no glyph for the code; its longest row,
  // which bounds how much wider it can make a figure; and whether it shows the hard blank.
  // Sixteen bytes, so that it comes back in registers.
  struct Glyph {
    const GlyphRow* rows = nullptr;
    std::uint32_t width = 0;
    bool hardBlanks = true;
  };

  // `marksHardBlanks`: whether each glyph is looked over for hard blanks (else every glyph
  // counts as showing them): worth it only where the index serves a long input.
  explicit GlyphIndex(const FontRecord& font, bool marksHardBlanks = false)
      : font_(font),
        height_(static_cast<std::size_t>(std::max(0, font.options.height))),
        marksHardBlanks_(marksHardBlanks) {
    ascii_.fill({kUnknown, 0});
  }

  Glyph find(char32_t code) {
    if (code < ascii_.size()) {
      Entry& entry = ascii_[code];
      if (entry.row == kUnknown) {
        entry.row = firstRow(code);
        entry.width = entry.row == kMissing ? 0 : longestRow(entry.row);
        hardBlanks_[code] = !marksHardBlanks_ || entry.row == kMissing || showsHardBlank(entry.row);
      }
      return entry.row == kMissing
                 ? Glyph{}
                 : Glyph{font_.rows.data() + entry.row, entry.width, hardBlanks_[code]};
    }
    const std::uint32_t row = firstRow(code);
    return row == kMissing ? Glyph{} : Glyph{font_.rows.data() + row, longestRow(row), true};
  }

 private:
  static constexpr std::uint32_t kUnknown = UINT32_MAX;
  static constexpr std::uint32_t kMissing = UINT32_MAX - 1;

  struct Entry {
    std::uint32_t row;
    std::uint32_t width;
  };

  std::uint32_t firstRow(char32_t code) const {
    if (code > static_cast<char32_t>(INT32_MAX)) {
      return kMissing;
    }
    const auto it = font_.glyphs.find(static_cast<std::int32_t>(code));
    return it == font_.glyphs.end() ? kMissing : it->second;
  }

  bool showsHardBlank(std::uint32_t first) const {
    for (std::size_t r = 0; r < height_; ++r) {
      const GlyphRow& row = font_.rows[first + r];
      const std::u32string_view cells(font_.cells.data() + row.offset, row.length);
      if (cells.find(font_.options.hardBlank) != std::u32string_view::npos) {
        return true;
      }
    }
    return false;
  }

  std::uint32_t longestRow(std::uint32_t first) const {
    std::uint32_t longest = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      longest = std::max(longest, font_.rows[first + r].length);
    }
    return longest;
  }

  const FontRecord& font_;
  std::size_t height_;
  bool marksHardBlanks_;
  std::array<Entry, 128> ascii_;
  // Whether each ASCII glyph shows hard blanks, written with its entry (so left unfilled).
  std::array<bool, 128> hardBlanks_;
};

// Places glyphs side by side for one input line under the font's horizontal rules. The rows
// live in one buffer, each with room for `stride_` cells. The figure being built keeps, per row,
// where its last non-blank cell is: ink never turns blank in a merge, so that position only
// moves right, and no row is scanned again.
class LineLayout {
 public:
  // `widthsOnly`: the figures are measured, never read, so no cell is written; what the next
  // glyph's overlap needs of a row is only its last visible character, kept on its own.
  // `spansHardBlanks`: `finish` looks for hard blanks only in the columns of the glyphs that
  // show them (as their index marks them), which pays off over the many figures of a stream.
  LineLayout(const FontRecord& font,
             const FontOptions& opts,
             std::size_t height,
             bool widthsOnly = false,
             bool spansHardBlanks = false)
      : source_(font.cells.data()),
        sourceSize_(font.cells.size()),
        opts_(opts),
        rules_(opts.fittingRules),
        joins_(opts),
        height_(height),
        widthsOnly_(widthsOnly),
        finishesWhole_(!spansHardBlanks || horizontalJoinMakes(opts.hardBlank)) {
    // Room for a typical line; a wider one grows the buffer. The wrap width only bounds the
    // room: a huge width with a short text needs no more than the text does.
    constexpr std::size_t kTypical = 128;
    stride_ =
        opts.width > 0 ? std::min(static_cast<std::size_t>(opts.width) + 16, kTypical) : kTypical;
    if (!widthsOnly_) {
      // Left uncleared: no cell is read before a merge writes it.
      cells_.reset(new char32_t[height_ * stride_]);
    }
    length_.assign(height_, 0);
    lastInk_.assign(height_, kNone);
    inkCell_.assign(height_, kBlank);
  }

  bool empty() const { return width_ == 0; }

  // Lays the glyph onto the figure. With a wrap width, a glyph that would make the figure that
  // wide or wider first hands the figure to `finished` (unless it is the line's first glyph),
  // which reads it (`finish`, `row`) and then starts a new one (`clear`), or drops it (`skip`).
  template <typename Finished>
  void place(const GlyphIndex::Glyph& glyph, bool first, Finished&& finished) {
    const std::size_t glyphWidth = glyph.width;
    const std::size_t k = overlap(glyph.rows);
    lastOverlap_ = k;
    // A glyph lengthens no row by more than its own row there, however far it slides in: far
    // from the wrap width, the merged width need not be worked out beforehand.
    if (opts_.width > 0 && !first &&
        std::max(width_, k) + glyphWidth >= static_cast<std::size_t>(opts_.width) &&
        mergedWidth(glyph.rows, k) >= static_cast<std::size_t>(opts_.width)) {
      // The glyph opens the next figure, still slid by its overlap: a row narrower than the
      // overlap keeps that many cells.
      finished(*this);
    }
    merge(glyph, k);
  }

  // Lays the glyph slid into the figure by `k`, which `place` would have worked out (and the
  // figure broken before it, where `place` would have): for a caller that knows where places go.
  void lay(const GlyphIndex::Glyph& glyph, std::size_t k) { merge(glyph, k); }

  // The length of the figure's first row, which is what stacking compares.
  std::size_t firstRowLength() const { return height_ == 0 ? 0 : length_[0]; }

  // The figure's width: its longest row.
  std::size_t width() const { return width_; }

  // How far the last glyph placed slid into the figure.
  std::size_t lastOverlap() const { return lastOverlap_; }

  // While measuring, all that the next glyph's place depends on, per row: its length, where its
  // last visible cell is (kNone without one) and that cell.
  struct Edge {
    std::size_t length;
    std::size_t lastInk;
    char32_t ink;
  };
  Edge edge(std::size_t r) const { return {length_[r], lastInk_[r], inkCell_[r]}; }

  // While measuring, makes the figure the one whose rows end as `edges` say (one per row): a
  // memo of the measuring pass that skipped some places hands the layout what they made.
  void restore(const Edge* edges) {
    std::size_t width = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      length_[r] = edges[r].length;
      lastInk_[r] = edges[r].lastInk;
      inkCell_[r] = edges[r].ink;
      width = std::max(width, length_[r]);
    }
    width_ = width;
  }

  // Drops the finished figure unread; the layout starts a new one.
  void skip() { clear(); }

  // Shows the finished figure's hard blanks as blanks, for reading its rows with `row` until
  // `clear`: the figure is read where it was built, never copied out. With spans, only the
  // columns where glyphs with hard blanks were laid are looked at, unless a join can make one.
  void finish() {
    if (finishesWhole_) {
      showHardBlanks(0, width_);
      return;
    }
    for (const auto& [from, to] : hardSpans_) {
      showHardBlanks(from, to);
    }
  }

  std::u32string_view row(std::size_t r) const { return {cells_.get() + r * stride_, length_[r]}; }

  // The layout starts a new figure.
  void clear() {
    std::fill(length_.begin(), length_.end(), 0);
    std::fill(lastInk_.begin(), lastInk_.end(), kNone);
    width_ = 0;
    hardSpans_.clear();
  }

 private:
  // How far the glyph slides into the figure: the smallest row overlap.
  std::size_t overlap(const GlyphRow* glyph) {
    if (rules_.hLayout == LayoutMode::FullWidth || height_ == 0) {
      return 0;
    }
    std::size_t k = kNone;
    for (std::size_t r = 0; r < height_ && k > 0; ++r) {
      k = rowOverlap(r, glyph[r], k);
    }
    return k;
  }

  // The smaller of `k` and the row's overlap.
  std::size_t rowOverlap(std::size_t r, const GlyphRow& right, std::size_t k) {
    const std::size_t length = length_[r];
    if (length == 0) {
      return 0;
    }
    const std::size_t p = lastInk_[r];
    if (p == kNone || right.firstInk == kNoInk || right.firstInk > p) {
      return std::min(k, length);
    }
    const std::size_t q = right.firstInk;
    const std::size_t d = length - p + q;
    // The row overlaps by `d` cells where its two inks may share one, else by one less: which
    // of the two matters only when it is smaller than `k`, and asking costs a lookup.
    if (d - 1 >= k) {
      return k;
    }
    const char32_t a = widthsOnly_ ? inkCell_[r] : cells_[r * stride_ + p];
    const char32_t b = source_[right.offset + q];
    switch (rules_.hLayout) {
      case LayoutMode::Smushing:
        return (a == opts_.hardBlank || b == opts_.hardBlank) ? d - 1 : std::min(k, d);
      case LayoutMode::ControlledSmushing:
        return joins_.joins(a, b) ? std::min(k, d) : d - 1;
      default:
        return d - 1;
    }
  }

  std::size_t mergedWidth(const GlyphRow* glyph, std::size_t k) const {
    std::size_t width = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      const std::size_t left = length_[r];
      const std::size_t right = glyph[r].length;
      width = std::max(width, (left > k ? left - k : 0) + std::max(k, right));
    }
    return width;
  }

  void showHardBlanks(std::size_t from, std::size_t to) {
    const char32_t hardBlank = opts_.hardBlank;
    for (std::size_t r = 0; r < height_; ++r) {
      char32_t* row = cells_.get() + r * stride_;
      const std::size_t end = std::min(to, length_[r]);
      for (std::size_t c = from; c < end; ++c) {
        row[c] = row[c] == hardBlank ? kBlank : row[c];
      }
    }
  }

  // Notes the columns the glyph just merged took (each row now ends where the glyph's cells
  // do). A glyph usually starts within the last span, which then grows; spans may overlap,
  // since showing a hard blank twice changes nothing.
  void noteHardBlanks(const GlyphRow* glyph, std::size_t k) {
    std::size_t from = kNone;
    for (std::size_t r = 0; r < height_; ++r) {
      from = std::min(from, length_[r] - std::max<std::size_t>(k, glyph[r].length));
    }
    if (from == kNone) {
      return;
    }
    if (!hardSpans_.empty() && hardSpans_.back().first <= from &&
        from <= hardSpans_.back().second) {
      hardSpans_.back().second = std::max(hardSpans_.back().second, width_);
      return;
    }
    hardSpans_.emplace_back(from, width_);
  }

  void merge(const GlyphIndex::Glyph& placed, std::size_t k) {
    const GlyphRow* glyph = placed.rows;
    if (widthsOnly_) {
      measure(glyph, k);
      return;
    }
    reserve(std::max(width_, k) + placed.width + kBlock);
    std::size_t width = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      char32_t* row = cells_.get() + r * stride_;
      const GlyphRow& right = glyph[r];
      const char32_t* from = source_ + right.offset;
      const std::size_t length = length_[r];
      const std::size_t start = length > k ? length - k : 0;
      for (std::size_t c = length; c < start + k; ++c) {
        row[c] = kBlank;
      }
      const std::size_t shared = std::min<std::size_t>(k, right.length);
      char32_t* to = row + start;
      // Where the glyph overlaps the figure, mostly one side is blank: only a row where both
      // show ink there is blended cell by cell; else the overlap is the figure's cells (the
      // glyph's are blank) or the glyph's (the figure's are).
      std::size_t j = shared;
      if (lastInk_[r] == kNone || lastInk_[r] < start) {
        j = 0;
      } else {
        for (std::size_t c = std::min<std::size_t>(right.firstInk, shared); c < shared; ++c) {
          const char32_t a = to[c];
          const char32_t b = from[c];
          // Blanks never cover a visible cell; two visible ones go to the rules.
          to[c] = b == kBlank ? a : a == kBlank ? b : joins_.cell(a, b);
        }
      }
      copyRest(to, right, j, k);
      length_[r] = start + std::max<std::size_t>(k, right.length);
      width = std::max(width, length_[r]);
      if (right.lastInk != kNoInk) {
        const std::size_t ink = start + right.lastInk;
        lastInk_[r] = lastInk_[r] == kNone ? ink : std::max(lastInk_[r], ink);
      }
    }
    width_ = width;
    if (!finishesWhole_ && placed.hardBlanks) {
      noteHardBlanks(glyph, k);
    }
  }

  // Copies the glyph row's cells from `from` on. A row is a few cells, so they go in blocks of
  // a fixed size rather than one by one; a block may run past the row, into cells past the
  // figure's end that nothing reads (`reserve` leaves room for that). Not so when the row is
  // shorter than the overlap: the figure's own cells follow it.
  void copyRest(char32_t* to, const GlyphRow& right, std::size_t from, std::size_t k) const {
    const char32_t* cells = source_ + right.offset;
    const std::size_t length = right.length;
    std::size_t j = from;
    if (length >= k) {
      for (; j < length && right.offset + j + kBlock <= sourceSize_; j += kBlock) {
        std::memcpy(to + j, cells + j, sizeof(char32_t) * kBlock);
      }
    }
    for (; j < length; ++j) {
      to[j] = cells[j];
    }
  }

  // What `merge` makes of the lengths and the last visible cells, without the cells: past the
  // figure's last ink the glyph lands on blanks, and at that ink only the glyph's cell there can
  // change it.
  void measure(const GlyphRow* glyph, std::size_t k) {
    std::size_t width = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      const GlyphRow& right = glyph[r];
      const std::size_t length = length_[r];
      const std::size_t start = length > k ? length - k : 0;
      length_[r] = start + std::max<std::size_t>(k, right.length);
      width = std::max(width, length_[r]);
      if (right.lastInk == kNoInk) {
        continue;
      }
      const std::size_t ink = start + right.lastInk;
      const std::size_t p = lastInk_[r];
      if (p == kNone || ink > p) {
        lastInk_[r] = ink;
        inkCell_[r] = source_[right.offset + right.lastInk];
      } else if (p >= start && p - start < right.length) {
        const char32_t b = source_[right.offset + (p - start)];
        inkCell_[r] = b == kBlank ? inkCell_[r] : joins_.cell(inkCell_[r], b);
      }
    }
    width_ = width;
  }

  // Room for rows of `width` cells.
  void reserve(std::size_t width) {
    if (width <= stride_) {
      return;
    }
    const std::size_t stride = std::max(width, 2 * stride_);
    std::unique_ptr<char32_t[]> cells(new char32_t[height_ * stride]);
    for (std::size_t r = 0; r < height_; ++r) {
      std::copy_n(cells_.get() + r * stride_, length_[r], cells.get() + r * stride);
    }
    cells_ = std::move(cells);
    stride_ = stride;
  }

  static constexpr std::size_t kBlock = 8;

  const char32_t* source_;
  std::size_t sourceSize_;
  const FontOptions& opts_;
  const FittingRules& rules_;
  HorizontalJoins joins_;
  std::size_t height_;
  std::size_t stride_;
  std::size_t width_ = 0;  // of the figure being built
  std::size_t lastOverlap_ = 0;
  std::unique_ptr<char32_t[]> cells_;
  std::vector<std::size_t> length_;
  std::vector<std::size_t> lastInk_;  // kNone for a row without ink
  bool widthsOnly_;
  std::vector<char32_t> inkCell_;  // the cell at `lastInk_`, when only widths are kept
  // The columns where glyphs showing hard blanks were laid.
  std::vector<std::pair<std::size_t, std::size_t>> hardSpans_;
  // Whether `finish` looks over the whole figure: without spans, or when a join can make the
  // font's hard blank out of two other characters.
  bool finishesWhole_;
};

// Lays out one input line, reversed first for a right-to-left font, handing each finished figure
// line to `finished` (which reads and clears it, or skips it, as `place` says). An empty line gives
// one empty figure; a line whose characters all lack glyphs gives none.
template <typename Finished>
void layoutLine(LineLayout& layout,
                GlyphIndex& glyphs,
                const FontOptions& opts,
                std::u32string& line,
                Finished&& finished) {
  if (opts.printDirection == 1) {
    std::reverse(line.begin(), line.end());
  }
  bool any = false;
  auto handOver = [&](LineLayout& done) {
    any = true;
    finished(done);
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (const GlyphIndex::Glyph glyph = glyphs.find(line[i]); glyph.rows != nullptr) {
      layout.place(glyph, i == 0, handOver);
    }
  }
  if (!layout.empty() || (line.empty() && !any)) {
    handOver(layout);
  }
}

}  // namespace quillon::fonts
