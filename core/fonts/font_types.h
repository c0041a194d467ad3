// The records of a parsed FIGlet or TOIlet font.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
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
  bool hRule1 = false;  // equal character
  bool hRule2 = false;  // underscore
  bool hRule3 = false;  // hierarchy
  bool hRule4 = false;  // opposite pair
  bool hRule5 = false;  // big X
  bool hRule6 = false;  // hard blank
  LayoutMode vLayout = LayoutMode::FullWidth;
  bool vRule1 = false;  // equal character
  bool vRule2 = false;  // underscore
  bool vRule3 = false;  // hierarchy
  bool vRule4 = false;  // horizontal line
  bool vRule5 = false;  // vertical line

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

// One glyph: exactly `height` rows, end marks removed. For layout, each row's first and last
// non-blank cell (only U+0020 is blank), or kNoInk for a blank row.
struct Glyph {
  std::vector<std::u32string> rows;
  std::vector<std::uint32_t> firstInk;
  std::vector<std::uint32_t> lastInk;

  explicit Glyph(std::vector<std::u32string> glyphRows = {}) : rows(std::move(glyphRows)) {
    for (const auto& row : rows) {
      const std::size_t first = row.find_first_not_of(U' ');
      const std::size_t last = row.find_last_not_of(U' ');
      firstInk.push_back(first == std::u32string::npos ? kNoInk
                                                       : static_cast<std::uint32_t>(first));
      lastInk.push_back(last == std::u32string::npos ? kNoInk : static_cast<std::uint32_t>(last));
    }
  }
};

struct FontRecord {
  std::string comment;  // comment lines joined by LF (UTF-8)
  int numChars = 0;
  FontOptions options;
  std::unordered_map<std::int32_t, Glyph> glyphs;

  // The glyph for a character code, or null when the font has none.
  const Glyph* glyph(std::int32_t code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
  }
};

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
