#include "core/fonts/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/utf8.h"
#include "core/fonts/figure_stack.h"
#include "core/fonts/line_layout.h"

namespace quillon::fonts {

namespace {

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
    rules.hRules.fill(rulesOn);
  } else {
    rules.vLayout = *layout;
    rules.vRules.fill(rulesOn);
  }
}

// The rows of a whole render, kept encoded as UTF-8 in one buffer with the padding each still
// owes, so stacking thousands of lines stays linear and compact.
class HeldRows : public RowSink {
 public:
  // Room for the whole art up front, so the rows are not copied as their buffers grow.
  void expect(std::size_t bytes, std::size_t rows) {
    text_.reserve(bytes);
    rows_.reserve(rows);
  }

  void row(std::u32string_view text, std::size_t padAt) override {
    const std::size_t offset = text_.size();
    appendRowUtf8(text_, text);
    rows_.push_back({offset, text_.size() - offset, padAt});
  }

  // Every row joined by LFs, with the padding it owes for the final `pad`. The text is spread
  // out in place, from the last row back, so the art is never copied into a second buffer.
  std::string join(std::size_t pad) {
    std::size_t total = rows_.empty() ? 0 : rows_.size() - 1;
    for (const Held& row : rows_) {
      total += row.bytes + (pad - row.padAt);
    }
    text_.resize(total);
    char* base = text_.data();
    std::size_t at = total;
    for (std::size_t r = rows_.size(); r-- > 0;) {
      const Held& row = rows_[r];
      const std::size_t blanks = pad - row.padAt;
      at -= blanks;
      std::memset(base + at, ' ', blanks);
      at -= row.bytes;
      std::memmove(base + at, base + row.offset, row.bytes);
      if (r > 0) {
        base[--at] = '\n';
      }
    }
    return std::move(text_);
  }

 private:
  struct Held {
    std::size_t offset;  // into `text_`
    std::size_t bytes;
    std::size_t padAt;
  };
  std::vector<Held> rows_;
  std::string text_;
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
                           std::u32string_view input,
                           FigureJustify justify) {
  const std::size_t height = static_cast<std::size_t>(std::max(0, effective.height));
  HeldRows rows;
  FigureStack stack(effective.fittingRules, height, rows, justify);
  LineLayout layout(font, effective, height);
  GlyphIndex glyphs(font);
  bool any = false;
  bool sized = false;
  std::u32string line;
  auto flush = [&] {
    const std::size_t lineLength = line.size();
    layoutLine(layout, glyphs, effective, line, [&](LineLayout& done) {
      done.finish();
      if (!sized && lineLength > 0 && height > 0) {
        // The first line's art per character of input, scaled to the whole input; only a guess,
        // so it is kept modest.
        constexpr std::size_t kMostExpected = std::size_t{16} << 20;
        constexpr std::size_t kMostRows = std::size_t{1} << 16;
        std::size_t cells = 0;
        for (std::size_t r = 0; r < height; ++r) {
          cells += done.row(r).size() + 1;
        }
        rows.expect(std::min(kMostExpected, cells / lineLength * input.size() + cells),
                    std::min(kMostRows, height * (input.size() / lineLength + 1)));
        sized = true;
      }
      stack.add(done);
      done.clear();
      any = true;
    });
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
  if (!any) {
    return std::string();
  }
  stack.release();
  return rows.join(stack.pad());
}

std::string renderText(const FontRecord& font,
                       std::string_view input,
                       const RenderOptions& options) {
  return renderWithFont(font, effectiveOptions(font.options, options), decodeUtf8(input));
}

}  // namespace quillon::fonts
