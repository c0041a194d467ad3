/*
 * Converts xterm colour indices to RGB and matches them against a palette by squared distance.
 * themeInPalette drives the other two functions: each theme colour goes through xtermColor, then
 * nearestColor, with the indices already chosen passed on as exclusions. No state is kept, so the
 * background, foreground, accent order lives in those arguments alone.
 */
#include "core/output/nearest_color.h"

#include <array>
#include <limits>

namespace quillon::output {

Rgb xtermColor(int index) {
  if (index < 0 || index > 255) {
    return {};
  }
  if (index < 16) {
    // xterm's own system colours.
    static constexpr std::array<Rgb, 16> System{{
        {0, 0, 0},
        {205, 0, 0},
        {0, 205, 0},
        {205, 205, 0},
        {0, 0, 238},
        {205, 0, 205},
        {0, 205, 205},
        {229, 229, 229},
        {127, 127, 127},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {92, 92, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return System[static_cast<std::size_t>(index)];
  }
  if (index < 232) {
    const int cube = index - 16;
    const auto level = [](int step) {
      // Step 0 stands apart because the formula would give 55 there. For index 69, cube is 53, the
      // steps are 1, 2 and 5, and the levels 95, 135 and 255.
      return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step);
    };
    return {level(cube / 36), level((cube / 6) % 6), level(cube % 6)};
  }
  const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
  return {grey, grey, grey};
}

int nearestColor(std::span<const Rgb> palette, Rgb colour, int exceptA, int exceptB) {
  // Stays -1 when the palette is empty or every entry is excluded.
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    if (i == exceptA || i == exceptB) {
      continue;
    }
    const Rgb& candidate = palette[static_cast<std::size_t>(i)];
    const int dr = colour.r - candidate.r;
    const int dg = colour.g - candidate.g;
    const int db = colour.b - candidate.b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

PaletteTheme themeInPalette(std::span<const Rgb> palette, const AnsiTheme& theme) {
  const int bg = nearestColor(palette, xtermColor(theme.bg));
  const int fg = nearestColor(palette, xtermColor(theme.fg), bg);
  const int accent = nearestColor(palette, xtermColor(theme.accent), bg, fg);
  return {fg, bg, accent};
}

}  // namespace quillon::output
