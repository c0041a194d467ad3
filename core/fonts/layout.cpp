#include "core/fonts/layout.h"

#include <algorithm>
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

std::size_t lastNonBlank(std::u32string_view row) {
  for (std::size_t i = row.size(); i > 0; --i) {
    if (row[i - 1] != kBlank) {
      return i - 1;
    }
  }
  return kNone;
}

std::size_t firstNonBlank(std::u32string_view row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] != kBlank) {
      return i;
    }
  }
  return kNone;
}

std::size_t figureWidth(const Figure& figure) {
  std::size_t width = 0;
  for (const auto& row : figure) {
    width = std::max(width, row.size());
  }
  return width;
}

// Places glyphs side by side for one input line under the font's horizontal rules.
class LineLayout {
 public:
  LineLayout(const FontOptions& opts, std::size_t height)
      : opts_(opts), rules_(opts.fittingRules), height_(height) {}

  // How far glyph rows slide into the figure: the smallest row overlap.
  std::size_t overlap(const Figure& figure, const Glyph& glyph) const {
    if (rules_.hLayout == LayoutMode::FullWidth || height_ == 0) {
      return 0;
    }
    std::size_t k = kNone;
    for (std::size_t r = 0; r < height_; ++r) {
      k = std::min(k, rowOverlap(figure[r], glyph.rows[r]));
      if (k == 0) {
        break;
      }
    }
    return k;
  }

  static std::size_t mergedWidth(const Figure& figure, const Glyph& glyph, std::size_t k) {
    std::size_t width = 0;
    for (std::size_t r = 0; r < figure.size(); ++r) {
      const std::size_t left = figure[r].size();
      const std::size_t right = glyph.rows[r].size();
      width = std::max(width, (left > k ? left - k : 0) + k + (right > k ? right - k : 0));
    }
    return width;
  }

  void merge(Figure& figure, const Glyph& glyph, std::size_t k) const {
    for (std::size_t r = 0; r < height_; ++r) {
      std::u32string& row = figure[r];
      const std::u32string& right = glyph.rows[r];
      const std::size_t start = row.size() > k ? row.size() - k : 0;
      row.resize(start + k, kBlank);
      for (std::size_t j = 0; j < k; ++j) {
        const char32_t b = j < right.size() ? right[j] : kBlank;
        row[start + j] = smushCell(row[start + j], b);
      }
      if (right.size() > k) {
        row.append(right, k, std::u32string::npos);
      }
    }
  }

 private:
  std::size_t rowOverlap(std::u32string_view left, std::u32string_view right) const {
    if (left.empty()) {
      return 0;
    }
    const std::size_t p = lastNonBlank(left);
    const std::size_t q = firstNonBlank(right);
    if (p == kNone || q == kNone || q > p) {
      return left.size();
    }
    const std::size_t d = left.size() - p + q;
    const char32_t a = left[p];
    const char32_t b = right[q];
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
  Figure current(height);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Glyph* glyph = font.glyph(static_cast<std::int32_t>(line[i]));
    if (!glyph) {
      continue;
    }
    const std::size_t k = layout.overlap(current, *glyph);
    if (opts.width > 0 && i > 0 &&
        LineLayout::mergedWidth(current, *glyph, k) >= static_cast<std::size_t>(opts.width)) {
      output.push_back(std::move(current));
      current.assign(height, {});
    }
    layout.merge(current, *glyph, k);
  }
  if (figureWidth(current) >= 1) {
    output.push_back(std::move(current));
  }
  for (Figure& figure : output) {
    for (auto& row : figure) {
      std::replace(row.begin(), row.end(), opts.hardBlank, kBlank);
    }
  }
  if (line.empty() && output.empty()) {
    output.emplace_back(height);
  }
  return output;
}

// Stacks figure lines from the top under the font's vertical rules. Widening the upper part
// pads every one of its rows; the padding is kept as a count and written out only when a row is
// touched again, so stacking thousands of lines stays linear.
class Stack {
 public:
  Stack(const FittingRules& rules, std::size_t height) : rules_(rules), height_(height) {}

  void add(Figure lower) {
    if (rows_.empty()) {
      for (auto& row : lower) {
        push(std::move(row));
      }
      return;
    }
    if (height_ == 0) {
      return;
    }
    equalise(lower);
    const std::size_t n = rows_.size();
    for (std::size_t r = n - std::min(n, height_); r < n; ++r) {
      materialise(r);
    }
    const std::size_t p = overlap(lower);
    std::vector<std::u32string> merged;
    merged.reserve(p);
    for (std::size_t s = 0; s < p; ++s) {
      merged.push_back(mergeRows(rows_[n - p + s], lower[s]));
    }
    rows_.resize(n - p);
    padAt_.resize(n - p);
    for (auto& row : merged) {
      push(std::move(row));
    }
    for (std::size_t s = p; s < lower.size(); ++s) {
      push(std::move(lower[s]));
    }
  }

  std::u32string join() {
    std::u32string out;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      materialise(r);
      if (r > 0) {
        out.push_back(U'\n');
      }
      out += rows_[r];
    }
    return out;
  }

 private:
  enum class Verdict { Valid, Ends, Invalid };

  void push(std::u32string row) {
    rows_.push_back(std::move(row));
    padAt_.push_back(pad_);
  }

  void materialise(std::size_t r) {
    if (padAt_[r] != pad_) {
      rows_[r].append(pad_ - padAt_[r], kBlank);
      padAt_[r] = pad_;
    }
  }

  // Only the first rows are compared; the narrower side is padded on every row.
  void equalise(Figure& lower) {
    const std::size_t upperWidth = rows_[0].size() + (pad_ - padAt_[0]);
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
    const std::size_t n = rows_.size();
    std::size_t p = 1;
    while (p <= height_ && p <= n) {
      Verdict window = Verdict::Valid;
      for (std::size_t s = 0; s < p && window != Verdict::Invalid; ++s) {
        Verdict pair = judge(rows_[n - p + s], lower[s]);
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
  std::vector<std::u32string> rows_;
  std::vector<std::size_t> padAt_;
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
  std::u32string line;
  auto flush = [&] {
    for (Figure& figure : layoutLine(font, effective, line)) {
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
  return any ? encodeUtf8(stack.join()) : std::string();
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
