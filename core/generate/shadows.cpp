#include "core/generate/shadows.h"

#include <array>

#include "core/common/art_text.h"

namespace quillon::generate {

namespace {

constexpr char32_t kLightShade = U'░';
constexpr char32_t kFullBlock = U'█';
constexpr std::array<char32_t, 4> kGradientByDistance{U'█', U'▓', U'▒', U'░'};

struct Direction {
  bool right = false;
  bool left = false;
};

Direction parseDirection(std::string_view direction) {
  if (direction == "left") {
    return {.left = true};
  }
  if (direction == "both") {
    return {.right = true, .left = true};
  }
  return {.right = true};
}

void putIfSpace(std::u32string& line, std::size_t column, char32_t shadow) {
  if (line[column] == U' ') {
    line[column] = shadow;
  }
}

// Drop and block: a one-cell shadow down and to the side, with a one-column margin.
Lines castShortShadow(const Lines& text, char32_t shadow, bool dropStyle, Direction direction) {
  const std::size_t width = text.front().size();
  Lines out;
  out.reserve(text.size() + 1);
  for (std::size_t r = 0; r < text.size(); ++r) {
    std::u32string row = U" " + text[r] + U" ";
    if (r > 0) {
      const std::u32string& above = text[r - 1];
      for (std::size_t c = 0; c < width; ++c) {
        if (above[c] == U' ') {
          continue;
        }
        // Output column c + 1 holds text column c, so the sideways neighbours are c + 2 and c.
        if (direction.right) {
          putIfSpace(row, c + 2, shadow);
        }
        if (direction.left) {
          putIfSpace(row, c, shadow);
        }
      }
    }
    out.push_back(std::move(row));
  }
  // The shadow of the last row has no text row below to share, so it gets a row of its own.
  std::u32string last = text.back();
  for (char32_t& ch : last) {
    if (ch != U' ') {
      ch = shadow;
    }
  }
  if (direction.right) {
    out.push_back(U" " + last + U" ");
  } else {
    // Falling one column to the left; the block's row is one column narrower than the drop's
    // (the established look of that style, kept as it is).
    out.push_back(last + (dropStyle ? U"  " : U" "));
  }
  return out;
}

// Long and gradient: a diagonal shadow reaching `shades.size()` rows down.
Lines castLongShadow(const Lines& text,
                     std::size_t margin,
                     const std::array<char32_t, 4>& shades,
                     std::size_t reach,
                     Direction direction) {
  const std::size_t width = text.front().size();
  const std::u32string blank(width + 2 * margin, U' ');
  Lines out;
  out.reserve(text.size() + reach);
  for (const auto& line : text) {
    out.push_back(blank);
    out.back().replace(margin, width, line);
  }
  out.insert(out.end(), reach, blank);
  // Nearer shades are cast first so that they win where distances overlap.
  for (std::size_t k = 1; k <= reach; ++k) {
    for (std::size_t r = 0; r < text.size(); ++r) {
      for (std::size_t c = 0; c < width; ++c) {
        if (text[r][c] == U' ') {
          continue;
        }
        if (direction.right) {
          putIfSpace(out[r + k], margin + c + k, shades[k - 1]);
        }
        if (direction.left) {
          putIfSpace(out[r + k], margin + c - k, shades[k - 1]);
        }
      }
    }
  }
  return out;
}

}  // namespace

std::string applyShadow(std::string_view art, std::string_view style, std::string_view direction) {
  Lines text = toLines(art);
  padLines(text, longestLine(text));
  const Direction towards = parseDirection(direction);
  if (style == "long") {
    constexpr std::array<char32_t, 4> kLong{kLightShade, kLightShade, kLightShade, kLightShade};
    return fromLines(castLongShadow(text, 4, kLong, 3, towards));
  }
  if (style == "gradient") {
    return fromLines(castLongShadow(text, 5, kGradientByDistance, 4, towards));
  }
  if (style == "block") {
    return fromLines(castShortShadow(text, kFullBlock, false, towards));
  }
  return fromLines(castShortShadow(text, kLightShade, true, towards));
}

}  // namespace quillon::generate
