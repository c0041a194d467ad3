// The records of a parsed FIGlet or TOIlet font.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillon::fonts {

enum class LayoutMode : int {
  FullWidth = 0,
  Fitting = 1,
  Smushing = 2,  // universal smushing
  ControlledSmushing = 3,
};

// The layout rule set of a font; rules are numbered as in the FIGfont standard.
struct FittingRules {
  LayoutMode hLayout = LayoutMode::FullWidth;
  // Horizontal rules 1 to 6 at 0 to 5: equal character, underscore, hierarchy, opposite pair,
  // big X, hard blank.
  std::array<bool, 6> hRules{};
  LayoutMode vLayout = LayoutMode::FullWidth;
  // Vertical rules 1 to 5 at 0 to 4: equal character, underscore, hierarchy, horizontal line,
  // vertical line.
  std::array<bool, 5> vRules{};

  bool operator==(const FittingRules&) const = default;
};

// The header record of a font.
struct FontOptions {
  char32_t hardBlank = U'$';
  int height = 0;
  int baseline = 0;
  int maxLength = 0;
  int oldLayout = 0;
  int numCommentLines = 0;
  int printDirection = 0;  // 1: right to left
  std::optional<int> fullLayout;
  std::optional<int> codeTagCount;
  FittingRules fittingRules;
  // Not part of the header: the wrap width of one render (-1 when not wrapping).
  int width = -1;

  bool operator==(const FontOptions&) const = default;
};

inline constexpr std::uint32_t kNoInk = UINT32_MAX;

// One glyph row, stored in its font's `cells`: where it starts, how long it is, and its first and
// last non-blank cell (only U+0020 is blank), or kNoInk for a blank row.
struct GlyphRow {
  std::uint32_t offset;
  std::uint32_t length;
  std::uint32_t firstInk;
  std::uint32_t lastInk;
};

struct FontRecord;

// A glyph of a cached font: exactly `height` rows, end marks removed.
class GlyphView {
 public:
  GlyphView(const FontRecord& font, std::uint32_t firstRow);

  std::size_t height() const;
  std::u32string_view row(std::size_t r) const;
  std::uint32_t firstInk(std::size_t r) const { return rows_[r].firstInk; }
  std::uint32_t lastInk(std::size_t r) const { return rows_[r].lastInk; }
  // The rows as strings, for tests and tools.
  std::vector<std::u32string> rows() const;

 private:
  const FontRecord* font_;
  const GlyphRow* rows_;
};

// One cached font. Glyph rows live end to end in one buffer, so a font is a handful of
// allocations however many glyphs it has.
struct FontRecord {
  std::string comment;  // comment lines joined by LF (UTF-8)
  int numChars = 0;
  FontOptions options;
  std::u32string cells;
  std::vector<GlyphRow> rows;                              // `height` rows per glyph read
  std::unordered_map<std::int32_t, std::uint32_t> glyphs;  // code -> index of its first row

  // The glyph for a character code, or nothing when the font has none.
  std::optional<GlyphView> glyph(std::int32_t code) const {
    auto it = glyphs.find(code);
    if (it == glyphs.end()) {
      return std::nullopt;
    }
    return GlyphView(*this, it->second);
  }
};

inline GlyphView::GlyphView(const FontRecord& font, std::uint32_t firstRow)
    : font_(&font), rows_(font.rows.data() + firstRow) {}

inline std::size_t GlyphView::height() const {
  return static_cast<std::size_t>(std::max(0, font_->options.height));
}

inline std::u32string_view GlyphView::row(std::size_t r) const {
  return std::u32string_view(font_->cells.data() + rows_[r].offset, rows_[r].length);
}

inline std::vector<std::u32string> GlyphView::rows() const {
  std::vector<std::u32string> out;
  for (std::size_t r = 0; r < height(); ++r) {
    out.emplace_back(row(r));
  }
  return out;
}

// The 102 characters every font defines, in file order.
inline constexpr std::array<std::int32_t, 102> kRequiredCodes = [] {
  std::array<std::int32_t, 102> codes{};
  for (int i = 0; i < 95; ++i) {
    codes[i] = 32 + i;
  }
  constexpr std::int32_t deutsch[] = {196, 214, 220, 228, 246, 252, 223};
  for (int i = 0; i < 7; ++i) {
    codes[95 + i] = deutsch[i];
  }
  return codes;
}();

}  // namespace quillon::fonts
