#include "core/fonts/layout.h"

#include <algorithm>
#include <cstring>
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

// Places glyphs side by side for one input line under the font's horizontal rules. The figure
// being built keeps, per row, where its last non-blank cell is: ink never turns blank in a
// merge, so that position only moves right, and no row is scanned again.
class LineLayout {
 public:
  LineLayout(const FontOptions& opts, std::size_t height)
      : opts_(opts), rules_(opts.fittingRules), height_(height) {
    // Rows grow glyph by glyph; room for a typical line saves most reallocations.
    reserve_ = opts.width > 0 ? static_cast<std::size_t>(opts.width) + 16 : 128;
    start();
  }

  bool empty() const { return width() == 0; }

  std::size_t width() const {
    std::size_t width = 0;
    for (const auto& row : rows_) {
      width = std::max(width, row.size());
    }
    return width;
  }

  // How far the glyph slides into the figure: the smallest row overlap.
  std::size_t overlap(const GlyphView& glyph) const {
    if (rules_.hLayout == LayoutMode::FullWidth || height_ == 0) {
      return 0;
    }
    std::size_t k = kNone;
    for (std::size_t r = 0; r < height_ && k > 0; ++r) {
      k = std::min(k, rowOverlap(r, glyph, r));
    }
    return k;
  }

  std::size_t mergedWidth(const GlyphView& glyph, std::size_t k) const {
    std::size_t width = 0;
    for (std::size_t r = 0; r < height_; ++r) {
      const std::size_t left = rows_[r].size();
      const std::size_t right = glyph.row(r).size();
      width = std::max(width, (left > k ? left - k : 0) + k + (right > k ? right - k : 0));
    }
    return width;
  }

  void merge(const GlyphView& glyph, std::size_t k) {
    for (std::size_t r = 0; r < height_; ++r) {
      std::u32string& row = rows_[r];
      const std::u32string_view right = glyph.row(r);
      const std::size_t start = row.size() > k ? row.size() - k : 0;
      row.resize(start + k, kBlank);
      const std::size_t shared = std::min(k, right.size());
      for (std::size_t j = 0; j < shared; ++j) {
        row[start + j] = smushCell(row[start + j], right[j]);
      }
      if (right.size() > k) {
        row.append(right.substr(k));
      }
      if (glyph.lastInk(r) != kNoInk) {
        const std::size_t ink = start + glyph.lastInk(r);
        lastInk_[r] = lastInk_[r] == kNone ? ink : std::max(lastInk_[r], ink);
      }
    }
  }

  // The finished figure, hard blanks shown as blanks; the layout starts a new one.
  Figure take() {
    Figure figure = std::move(rows_);
    for (auto& row : figure) {
      for (char32_t& c : row) {
        c = c == opts_.hardBlank ? kBlank : c;
      }
    }
    start();
    return figure;
  }

 private:
  void start() {
    rows_.assign(height_, {});
    for (auto& row : rows_) {
      row.reserve(reserve_);
    }
    lastInk_.assign(height_, kNone);
  }

  std::size_t rowOverlap(std::size_t r, const GlyphView& glyph, std::size_t gr) const {
    const std::u32string& left = rows_[r];
    if (left.empty()) {
      return 0;
    }
    const std::size_t p = lastInk_[r];
    const std::size_t q = glyph.firstInk(gr) == kNoInk ? kNone : glyph.firstInk(gr);
    if (p == kNone || q == kNone || q > p) {
      return left.size();
    }
    const std::size_t d = left.size() - p + q;
    const char32_t a = left[p];
    const char32_t b = glyph.row(gr)[q];
    switch (rules_.hLayout) {
      case LayoutMode::Smushing:
        return (a == opts_.hardBlank || b == opts_.hardBlank) ? d - 1 : d;
      case LayoutMode::ControlledSmushing:
        return smushHorizontal(a, b, opts_.hardBlank, rules_) ? d : d - 1;
      default:
        return d - 1;
    }
  }

  char32_t smushCell(char32_t a, char32_t b) const {
    if (a != kBlank && b != kBlank && rules_.hLayout == LayoutMode::ControlledSmushing) {
      if (auto joined = smushHorizontal(a, b, opts_.hardBlank, rules_)) {
        return *joined;
      }
    }
    // The later glyph wins, except that blanks and hard blanks never cover a visible cell.
    if (b == kBlank || (b == opts_.hardBlank && a != kBlank)) {
      return a;
    }
    return b;
  }

  const FontOptions& opts_;
  const FittingRules& rules_;
  std::size_t height_;
  std::size_t reserve_;
  Figure rows_;
  std::vector<std::size_t> lastInk_;  // kNone for a row without ink
};

std::vector<Figure> layoutLine(const FontRecord& font,
                               const FontOptions& opts,
                               std::u32string line) {
  const std::size_t height = static_cast<std::size_t>(std::max(0, opts.height));
  if (opts.printDirection == 1) {
    std::reverse(line.begin(), line.end());
  }
  LineLayout layout(opts, height);
  std::vector<Figure> output;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const std::optional<GlyphView> glyph = font.glyph(static_cast<std::int32_t>(line[i]));
    if (!glyph) {
      continue;
    }
    const std::size_t k = layout.overlap(*glyph);
    if (opts.width > 0 && i > 0 &&
        layout.mergedWidth(*glyph, k) >= static_cast<std::size_t>(opts.width)) {
      output.push_back(layout.take());
    }
    layout.merge(*glyph, k);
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
        push(std::move(row));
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
    const std::size_t n = live_.size();
    const std::size_t p = overlap(lower);
    std::vector<std::u32string> merged;
    merged.reserve(p);
    for (std::size_t s = 0; s < p; ++s) {
      merged.push_back(mergeRows(live_[n - p + s].text, lower[s]));
    }
    live_.resize(n - p);
    for (auto& row : merged) {
      push(std::move(row));
    }
    for (std::size_t s = p; s < lower.size(); ++s) {
      push(std::move(lower[s]));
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
  struct LiveRow {
    std::u32string text;
    std::size_t padAt;  // `pad_` when the row last caught up with the padding
  };
  struct FrozenRow {
    std::size_t offset;  // into `text_`
    std::size_t bytes;
    std::size_t length;  // in characters
    std::size_t padAt;
  };

  enum class Verdict { Valid, Ends, Invalid };

  void push(std::u32string row) { live_.push_back({std::move(row), pad_}); }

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
        Verdict pair = judge(live_[n - p + s].text, lower[s]);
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

  Verdict judge(std::u32string_view upper, std::u32string_view lower) const {
    if (rules_.vLayout == LayoutMode::FullWidth || upper.empty() || lower.empty()) {
      return Verdict::Invalid;
    }
    bool ends = false;
    const std::size_t width = std::min(upper.size(), lower.size());
    for (std::size_t c = 0; c < width; ++c) {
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

  std::u32string mergeRows(std::u32string_view upper, std::u32string_view lower) const {
    const std::size_t width = std::min(upper.size(), lower.size());
    std::u32string row(width, kBlank);
    for (std::size_t c = 0; c < width; ++c) {
      const char32_t x = upper[c];
      const char32_t y = lower[c];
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
    return row;
  }

  const FittingRules& rules_;
  std::size_t height_;
  std::vector<LiveRow> live_;      // the last rows, at most `height_` between joins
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
  bool any = false;
  bool sized = false;
  std::u32string line;
  auto flush = [&] {
    const std::size_t lineLength = line.size();
    for (Figure& figure : layoutLine(font, effective, line)) {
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
