#include "core/fonts/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/utf8.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/smushing.h"

namespace quillon::fonts {

namespace {

using Figure = std::vector<std::u32string>;

constexpr char32_t kBlank = U' ';
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

void applyOverride(std::string_view mode, bool horizontal, FittingRules& rules) {
  std::optional<LayoutMode> layout;
  bool rulesOn = false;
  if (mode == "full") {
    layout = LayoutMode::FullWidth;
  } else if (mode == "fitted") {
    layout = LayoutMode::Fitting;
  } else if (mode == "controlled smushing") {
    layout = LayoutMode::ControlledSmushing;
    rulesOn = true;
  } else if (mode == "universal smushing") {
    layout = LayoutMode::Smushing;
  }
  if (!layout) {
    return;  // "default", empty and unknown values keep the font's own rules
  }
  if (horizontal) {
    rules.hLayout = *layout;
    rules.hRule1 = rules.hRule2 = rules.hRule3 = rules.hRule4 = rules.hRule5 = rules.hRule6 =
        rulesOn;
  } else {
    rules.vLayout = *layout;
    rules.vRule1 = rules.vRule2 = rules.vRule3 = rules.vRule4 = rules.vRule5 = rulesOn;
  }
}

// What two characters make of one cell under the horizontal rules, remembered per render for
// the ASCII pairs, which are nearly all pairs a line meets: a layout asks about the same few
// pairs thousands of times.
class HorizontalJoins {
 public:
  explicit HorizontalJoins(const FontOptions& opts) : opts_(opts), rules_(opts.fittingRules) {}

  // Whether a rule joins the two visible characters (controlled smushing only).
  bool joins(char32_t a, char32_t b) { return join(a, b).has_value(); }

  // The cell that shows where the visible `b` is laid over the visible `a`.
  char32_t cell(char32_t a, char32_t b) {
    if (rules_.hLayout == LayoutMode::ControlledSmushing) {
      if (const std::optional<char32_t> joined = join(a, b)) {
        return *joined;
      }
    }
    return fallback(a, b);
  }

 private:
  static constexpr char32_t kAscii = 0x80;
  static constexpr std::uint8_t kUnknown = 0xFF;
  static constexpr std::uint8_t kNoJoin = 0xFE;
  static constexpr std::uint8_t kAskAgain = 0xFD;  // a join into a character past ASCII

  std::optional<char32_t> join(char32_t a, char32_t b) {
    if ((a | b) >= kAscii) {
      return smushHorizontal(a, b, opts_.hardBlank, rules_);
    }
    if (table_.empty()) {
      table_.assign(std::size_t{kAscii} * kAscii, kUnknown);
    }
    std::uint8_t& entry = table_[a * kAscii + b];
    if (entry == kUnknown || entry == kAskAgain) {
      const std::optional<char32_t> joined = smushHorizontal(a, b, opts_.hardBlank, rules_);
      entry = !joined ? kNoJoin : *joined < kAscii ? static_cast<std::uint8_t>(*joined) : kAskAgain;
      return joined;
    }
    if (entry == kNoJoin) {
      return std::nullopt;
    }
    return static_cast<char32_t>(entry);
  }

  // The later glyph wins, except that a hard blank never covers a visible cell.
  char32_t fallback(char32_t a, char32_t b) const { return b == opts_.hardBlank ? a : b; }

  const FontOptions& opts_;
  const FittingRules& rules_;
  std::vector<std::uint8_t> table_;
};

// Places glyphs side by side for one input line under the font's horizontal rules. The rows
// live in one buffer, each with room for `stride_` cells. The figure being built keeps, per row,
// where its last non-blank cell is: ink never turns blank in a merge, so that position only
// moves right, and no row is scanned again.
class LineLayout {
 public:
  LineLayout(const FontRecord& font, const FontOptions& opts, std::size_t height)
      : source_(font.cells.data()),
        opts_(opts),
        rules_(opts.fittingRules),
        joins_(opts),
        height_(height) {
    // Room for a typical line; a wider one grows the buffer. The wrap width only bounds the
    // room: a huge width with a short text needs no more than the text does.
    constexpr std::size_t kTypical = 128;
    stride_ =
        opts.width > 0 ? std::min(static_cast<std::size_t>(opts.width) + 16, kTypical) : kTypical;
    cells_.resize(height_ * stride_);
    length_.assign(height_, 0);
    lastInk_.assign(height_, kNone);
  }

  bool empty() const { return width_ == 0; }

  // Lays the glyph onto the figure. With a wrap width, a glyph that would make the figure that
  // wide or wider first sends the figure out as finished (unless it is the line's first glyph).
  void place(const GlyphRow* glyph, bool first, std::vector<Figure>& output) {
    const std::size_t k = overlap(glyph);
    const std::size_t merged = mergedWidth(glyph, k);
    if (opts_.width > 0 && !first && merged >= static_cast<std::size_t>(opts_.width)) {
      // The glyph opens the next figure, still slid by its overlap: a row narrower than the
      // overlap keeps that many cells.
      output.push_back(take());
      merge(glyph, k, mergedWidth(glyph, k));
      return;
    }
    merge(glyph, k, merged);
  }

  // The finished figure, hard blanks shown as blanks; the layout starts a new one.
  Figure take() {
    Figure figure(height_);
    const char32_t hardBlank = opts_.hardBlank;
    for (std::size_t r = 0; r < height_; ++r) {
      char32_t* row = cells_.data() + r * stride_;
      const std::size_t length = length_[r];
      for (std::size_t c = 0; c < length; ++c) {
        row[c] = row[c] == hardBlank ? kBlank : row[c];
      }
      figure[r].assign(row, length);
      length_[r] = 0;
      lastInk_[r] = kNone;
    }
    width_ = 0;
    return figure;
  }

 private:
  // How far the glyph slides into the figure: the smallest row overlap.
  std::size_t overlap(const GlyphRow* glyph) {
    if (rules_.hLayout == LayoutMode::FullWidth || height_ == 0) {
      return 0;
    }
    std::size_t k = kNone;
    for (std::size_t r = 0; r < height_ && k > 0; ++r) {
      k = std::min(k, rowOverlap(r, glyph[r]));
    }
    return k;
  }

  std::size_t rowOverlap(std::size_t r, const GlyphRow& right) {
    const std::size_t length = length_[r];
    if (length == 0) {
      return 0;
    }
    const std::size_t p = lastInk_[r];
    if (p == kNone || right.firstInk == kNoInk || right.firstInk > p) {
      return length;
    }
    const std::size_t q = right.firstInk;
    const std::size_t d = length - p + q;
    const char32_t a = cells_[r * stride_ + p];
    const char32_t b = source_[right.offset + q];
    switch (rules_.hLayout) {
      case LayoutMode::Smushing:
        return (a == opts_.hardBlank || b == opts_.hardBlank) ? d - 1 : d;
      case LayoutMode::ControlledSmushing:
        return joins_.joins(a, b) ? d : d - 1;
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

  void merge(const GlyphRow* glyph, std::size_t k, std::size_t width) {
    reserve(width);
    width_ = width;
    for (std::size_t r = 0; r < height_; ++r) {
      char32_t* row = cells_.data() + r * stride_;
      const GlyphRow& right = glyph[r];
      const char32_t* from = source_ + right.offset;
      const std::size_t length = length_[r];
      const std::size_t start = length > k ? length - k : 0;
      for (std::size_t c = length; c < start + k; ++c) {
        row[c] = kBlank;
      }
      const std::size_t shared = std::min<std::size_t>(k, right.length);
      char32_t* to = row + start;
      for (std::size_t j = 0; j < shared; ++j) {
        const char32_t a = to[j];
        const char32_t b = from[j];
        // Blanks never cover a visible cell; two visible ones go to the rules.
        to[j] = b == kBlank ? a : a == kBlank ? b : joins_.cell(a, b);
      }
      for (std::size_t j = shared; j < right.length; ++j) {
        to[j] = from[j];
      }
      length_[r] = start + std::max<std::size_t>(k, right.length);
      if (right.lastInk != kNoInk) {
        const std::size_t ink = start + right.lastInk;
        lastInk_[r] = lastInk_[r] == kNone ? ink : std::max(lastInk_[r], ink);
      }
    }
  }

  // Room for rows of `width` cells.
  void reserve(std::size_t width) {
    if (width <= stride_) {
      return;
    }
    const std::size_t stride = std::max(width, 2 * stride_);
    std::vector<char32_t> cells(height_ * stride);
    for (std::size_t r = 0; r < height_; ++r) {
      std::copy_n(cells_.data() + r * stride_, length_[r], cells.data() + r * stride);
    }
    cells_ = std::move(cells);
    stride_ = stride;
  }

  const char32_t* source_;
  const FontOptions& opts_;
  const FittingRules& rules_;
  HorizontalJoins joins_;
  std::size_t height_;
  std::size_t stride_;
  std::size_t width_ = 0;  // of the figure being built
  std::vector<char32_t> cells_;
  std::vector<std::size_t> length_;
  std::vector<std::size_t> lastInk_;  // kNone for a row without ink
};

// The font's glyphs by character code, the ASCII ones looked up once per render.
class GlyphIndex {
 public:
  explicit GlyphIndex(const FontRecord& font) : font_(font) { ascii_.fill(kUnknown); }

  // The glyph's first row, or nothing when the font has no glyph for the code.
  const GlyphRow* find(char32_t code) {
    if (code < ascii_.size()) {
      std::uint32_t& entry = ascii_[code];
      if (entry == kUnknown) {
        entry = firstRow(code);
      }
      return entry == kMissing ? nullptr : font_.rows.data() + entry;
    }
    const std::uint32_t row = firstRow(code);
    return row == kMissing ? nullptr : font_.rows.data() + row;
  }

 private:
  static constexpr std::uint32_t kUnknown = UINT32_MAX;
  static constexpr std::uint32_t kMissing = UINT32_MAX - 1;

  std::uint32_t firstRow(char32_t code) const {
    if (code > static_cast<char32_t>(INT32_MAX)) {
      return kMissing;
    }
    const auto it = font_.glyphs.find(static_cast<std::int32_t>(code));
    return it == font_.glyphs.end() ? kMissing : it->second;
  }

  const FontRecord& font_;
  std::array<std::uint32_t, 128> ascii_;
};

std::vector<Figure> layoutLine(LineLayout& layout,
                               GlyphIndex& glyphs,
                               const FontOptions& opts,
                               std::u32string& line) {
  const std::size_t height = static_cast<std::size_t>(std::max(0, opts.height));
  if (opts.printDirection == 1) {
    std::reverse(line.begin(), line.end());
  }
  std::vector<Figure> output;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (const GlyphRow* glyph = glyphs.find(line[i])) {
      layout.place(glyph, i == 0, output);
    }
  }
  if (!layout.empty()) {
    output.push_back(layout.take());
  }
  if (line.empty() && output.empty()) {
    output.emplace_back(height);
  }
  return output;
}

// Stacks figure lines from the top under the font's vertical rules. Only the last `height`
// rows can still take part in a join; older rows are kept encoded as UTF-8 in one buffer, so
// stacking thousands of lines stays linear and compact. Widening the upper part pads every one
// of its rows: the padding is kept as a count per row and written out at the end.
class Stack {
 public:
  Stack(const FittingRules& rules, std::size_t height) : rules_(rules), height_(height) {}

  // Room for the whole art up front, so the frozen rows are not copied as their buffer grows.
  void expect(std::size_t bytes) { text_.reserve(bytes); }

  void add(Figure lower) {
    if (live_.empty() && frozen_.empty()) {
      for (auto& row : lower) {
        const Ink ink = inkOf(row);
        push(std::move(row), ink);
      }
      settle();
      return;
    }
    if (height_ == 0) {
      return;
    }
    equalise(lower);
    for (LiveRow& row : live_) {
      materialise(row);
    }
    lowerInk_.clear();
    for (const auto& row : lower) {
      lowerInk_.push_back(inkOf(row));
    }
    const std::size_t n = live_.size();
    const std::size_t p = overlap(lower);
    for (std::size_t s = 0; s < p; ++s) {
      mergeInto(live_[n - p + s], lower[s], lowerInk_[s]);
    }
    for (std::size_t s = p; s < lower.size(); ++s) {
      push(std::move(lower[s]), lowerInk_[s]);
    }
    settle();
  }

  // Every row joined by LFs, with its pending padding. The frozen text is spread out in place,
  // from the last row back, so the art is never copied into a second buffer.
  std::string joinUtf8() {
    while (!live_.empty()) {
      freeze();
    }
    std::size_t total = frozen_.empty() ? 0 : frozen_.size() - 1;
    for (const FrozenRow& row : frozen_) {
      total += row.bytes + (pad_ - row.padAt);
    }
    text_.resize(total);
    char* base = text_.data();
    std::size_t at = total;
    for (std::size_t r = frozen_.size(); r-- > 0;) {
      const FrozenRow& row = frozen_[r];
      const std::size_t pad = pad_ - row.padAt;
      at -= pad;
      std::memset(base + at, ' ', pad);
      at -= row.bytes;
      std::memmove(base + at, base + row.offset, row.bytes);
      if (r > 0) {
        base[--at] = '\n';
      }
    }
    return std::move(text_);
  }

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
  struct FrozenRow {
    std::size_t offset;  // into `text_`
    std::size_t bytes;
    std::size_t length;  // in characters
    std::size_t padAt;
  };

  enum class Verdict { Valid, Ends, Invalid };

  void push(std::u32string row, Ink ink) { live_.push_back({std::move(row), pad_, ink}); }

  static Ink inkOf(std::u32string_view row) {
    const std::size_t first = row.find_first_not_of(kBlank);
    if (first == std::u32string_view::npos) {
      return {};
    }
    return {first, row.find_last_not_of(kBlank)};
  }

  // Where two rows both show ink, or nothing when they never do.
  static std::optional<std::pair<std::size_t, std::size_t>> clash(Ink upper, Ink lower) {
    if (upper.first == kNone || lower.first == kNone) {
      return std::nullopt;
    }
    const std::size_t from = std::max(upper.first, lower.first);
    const std::size_t to = std::min(upper.last, lower.last);
    if (from > to) {
      return std::nullopt;
    }
    return std::pair{from, to};
  }

  void materialise(LiveRow& row) const {
    if (row.padAt != pad_) {
      row.text.append(pad_ - row.padAt, kBlank);
      row.padAt = pad_;
    }
  }

  // Rows past the reach of the next join are encoded and set aside.
  void settle() {
    while (live_.size() > height_) {
      freeze();
    }
  }

  void freeze() {
    const std::u32string& row = live_.front().text;
    char32_t any = 0;
    for (char32_t c : row) {
      any |= c;
    }
    std::size_t bytes = row.size();
    if (any >= 0x80) {
      bytes = 0;
      for (char32_t c : row) {
        bytes += utf8Length(c);
      }
    }
    const std::size_t offset = text_.size();
    if (text_.capacity() < offset + bytes) {
      text_.reserve(std::max(2 * text_.capacity(), offset + bytes));
    }
    text_.resize(offset + bytes);
    char* at = text_.data() + offset;
    if (any < 0x80) {
      // Plain pointers and a fixed count, so the narrowing loop vectorises.
      const char32_t* from = row.data();
      const std::size_t count = row.size();
      for (std::size_t i = 0; i < count; ++i) {
        at[i] = static_cast<char>(from[i]);
      }
    } else {
      for (char32_t c : row) {
        at = writeUtf8(at, c);
      }
    }
    frozen_.push_back({offset, bytes, row.size(), live_.front().padAt});
    live_.erase(live_.begin());
  }

  std::size_t firstRowLength() const {
    if (!frozen_.empty()) {
      return frozen_[0].length + (pad_ - frozen_[0].padAt);
    }
    return live_[0].text.size() + (pad_ - live_[0].padAt);
  }

  // Only the first rows are compared; the narrower side is padded on every row.
  void equalise(Figure& lower) {
    const std::size_t upperWidth = firstRowLength();
    const std::size_t lowerWidth = lower[0].size();
    if (upperWidth > lowerWidth) {
      for (auto& row : lower) {
        row.append(upperWidth - lowerWidth, kBlank);
      }
    } else {
      pad_ += lowerWidth - upperWidth;
    }
  }

  std::size_t overlap(const Figure& lower) const {
    const std::size_t n = live_.size();
    std::size_t p = 1;
    while (p <= height_ && p <= n) {
      Verdict window = Verdict::Valid;
      for (std::size_t s = 0; s < p && window != Verdict::Invalid; ++s) {
        Verdict pair = judge(live_[n - p + s], lower[s], lowerInk_[s]);
        if (pair != Verdict::Valid) {
          window = pair;
        }
      }
      if (window == Verdict::Invalid) {
        return p - 1;
      }
      if (window == Verdict::Ends) {
        return p;
      }
      ++p;
    }
    return std::min(height_, n);
  }

  Verdict judge(const LiveRow& upperRow, std::u32string_view lower, Ink lowerInk) const {
    const std::u32string_view upper = upperRow.text;
    if (rules_.vLayout == LayoutMode::FullWidth || upper.empty() || lower.empty()) {
      return Verdict::Invalid;
    }
    const auto range = clash(upperRow.ink, lowerInk);
    if (!range) {
      return Verdict::Valid;
    }
    bool ends = false;
    for (std::size_t c = range->first; c <= range->second; ++c) {
      const char32_t x = upper[c];
      const char32_t y = lower[c];
      if (x == kBlank || y == kBlank) {
        continue;
      }
      switch (rules_.vLayout) {
        case LayoutMode::Fitting:
          return Verdict::Invalid;
        case LayoutMode::Smushing:
          return Verdict::Ends;
        default:
          if (x == U'|' && y == U'|') {
            continue;
          }
          if (!vertRuleJoins(x, y, rules_)) {
            return Verdict::Invalid;
          }
          ends = true;
      }
    }
    return ends ? Verdict::Ends : Verdict::Valid;
  }

  // Lays the lower row over the upper one, in place; the result is as wide as the narrower.
  void mergeInto(LiveRow& upperRow, std::u32string_view lower, Ink lowerInk) const {
    std::u32string& upper = upperRow.text;
    const std::size_t width = std::min(upper.size(), lower.size());
    const auto range = clash(upperRow.ink, lowerInk);
    char32_t* row = upper.data();
    const char32_t* below = lower.data();
    std::size_t c = 0;
    if (range) {
      for (; c < range->first; ++c) {
        row[c] = below[c] == kBlank ? row[c] : below[c];
      }
      for (; c <= range->second; ++c) {
        const char32_t x = row[c];
        const char32_t y = below[c];
        if (x != kBlank && y != kBlank) {
          // Where no rule gives a character (possible only with rules 1 and 5 both off),
          // the lower figure wins as it does under fitting.
          row[c] = rules_.vLayout == LayoutMode::ControlledSmushing
                       ? smushVertical(x, y, rules_).value_or(y)
                       : y;
        } else {
          row[c] = y == kBlank ? x : y;
        }
      }
    }
    for (; c < width; ++c) {
      row[c] = below[c] == kBlank ? row[c] : below[c];
    }
    upper.resize(width);
    upperRow.ink = inkOf(upper);
  }

  const FittingRules& rules_;
  std::size_t height_;
  std::vector<LiveRow> live_;      // the last rows, at most `height_` between joins
  std::vector<Ink> lowerInk_;      // of the figure being added
  std::vector<FrozenRow> frozen_;  // the rows above them, in order
  std::string text_;               // the frozen rows' UTF-8
  std::size_t pad_ = 0;
};

}  // namespace

FontOptions effectiveOptions(const FontOptions& font, const RenderOptions& options) {
  FontOptions out = font;
  out.width = options.width && *options.width != 0 ? *options.width : -1;
  if (!options.horizontalLayout.empty()) {
    applyOverride(options.horizontalLayout, true, out.fittingRules);
  }
  if (!options.verticalLayout.empty()) {
    applyOverride(options.verticalLayout, false, out.fittingRules);
  }
  return out;
}

std::string renderWithFont(const FontRecord& font,
                           const FontOptions& effective,
                           std::u32string_view input) {
  const std::size_t height = static_cast<std::size_t>(std::max(0, effective.height));
  Stack stack(effective.fittingRules, height);
  LineLayout layout(font, effective, height);
  GlyphIndex glyphs(font);
  bool any = false;
  bool sized = false;
  std::u32string line;
  auto flush = [&] {
    const std::size_t lineLength = line.size();
    for (Figure& figure : layoutLine(layout, glyphs, effective, line)) {
      if (!sized && lineLength > 0 && !figure.empty()) {
        // The first line's art per character of input, scaled to the whole input; only a guess,
        // so it is kept modest.
        constexpr std::size_t kMostExpected = std::size_t{16} << 20;
        std::size_t cells = 0;
        for (const auto& row : figure) {
          cells += row.size() + 1;
        }
        stack.expect(std::min(kMostExpected, cells / lineLength * input.size() + cells));
        sized = true;
      }
      stack.add(std::move(figure));
      any = true;
    }
    line.clear();
  };
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char32_t c = input[i];
    if (c == U'\r') {
      if (i + 1 < input.size() && input[i + 1] == U'\n') {
        ++i;
      }
      flush();
    } else if (c == U'\n') {
      flush();
    } else {
      line.push_back(c);
    }
  }
  flush();
  return any ? stack.joinUtf8() : std::string();
}

Result<std::string> renderText(std::string_view input, const RenderOptions& options) {
  const std::string_view name =
      options.font.empty() ? std::string_view("Standard") : std::string_view(options.font);
  const FontRecord* font = findFont(name);
  if (!font) {
    return Error{"Font is not loaded: " + std::string(name)};
  }
  return renderWithFont(*font, effectiveOptions(font->options, options), decodeUtf8(input));
}

}  // namespace quillon::fonts
