/*
 * Turns colours into terminal escape sequences and paints text art in rainbow colours with them.
 * Rainbow painting splits the art into lines, asks the generator for a colour per visible
 * character and writes an escape where that colour changes. Each escape is built from a hex colour
 * at the requested depth: 24 keeps the exact channels, while 8 and the 16-colour fallback search a
 * palette for the closest entry. No state is kept between calls.
 */
#include "cli/terminal_color.h"

#include <array>
#include <limits>

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/generate/rainbow.h"

namespace quillon::cli {

namespace {

struct Rgb {
  int r, g, b;
};

// Skips the first character and reads two hex digits each at 1, 3 and 5, so "#ff8000" gives 255,
// 128, 0. A string too short or without hex digits there makes substr or stoul throw.
Rgb parseHex(std::string_view hex) {
  auto channel = [&](std::size_t at) {
    return static_cast<int>(std::stoul(std::string(hex.substr(at, 2)), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

// Squared distance: the root would not change which colour is closest, and the largest value,
// 195075, fits an int.
int distance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The xterm palette past the 16 system colours: a 6x6x6 cube and 24 greys.
Rgb palette256(int index) {
  constexpr int levels[] = {0, 95, 135, 175, 215, 255};
  // Index 196 gives i = 180, hence levels 5, 0, 0: pure red. Below 16 the cube index would be
  // negative.
  if (index < 232) {
    const int i = index - 16;
    return {levels[i / 36], levels[(i / 6) % 6], levels[i % 6]};
  }
  const int grey = 8 + (index - 232) * 10;
  return {grey, grey, grey};
}

// The 16 system colours as xterm draws them: SGR 30-37, then the bright 90-97.
constexpr std::array<Rgb, 16> kSystemColors = {{{0, 0, 0},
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
                                                {255, 255, 255}}};

// Searches from `from` up to but not including `to`; on a tie the lower index wins.
template <typename Candidate>
int nearest(Rgb color, int from, int to, Candidate candidate) {
  int best = from;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = from; i < to; ++i) {
    const int d = distance(color, candidate(i));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

std::string foregroundEscape(std::string_view hexColor, int depth) {
  const Rgb c = parseHex(hexColor);
  if (depth == 24) {
    return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
           std::to_string(c.b) + "m";
  }
  if (depth == 8) {
    return "\x1b[38;5;" + std::to_string(nearest(c, 16, 256, palette256)) + "m";
  }
  // Any depth other than 24 or 8 ends here. Pure red matches index 9, written as 91.
  const int index = nearest(c, 0, 16, [](int i) { return kSystemColors[i]; });
  return "\x1b[" + std::to_string(index < 8 ? 30 + index : 90 + index - 8) + "m";
}

std::string colorizeRainbow(std::string_view art, std::string_view style, int depth) {
  const Lines lines = toLines(art);
  const int lineCount = static_cast<int>(lines.size());
  const int longest = static_cast<int>(longestLine(lines));
  std::string out;
  for (int row = 0; row < lineCount; ++row) {
    if (row > 0) {
      out += '\n';
    }
    // Starts empty on each row, so every row sets its own colour again after the reset that ended
    // the one before.
    std::string_view current;
    for (int column = 0; column < static_cast<int>(lines[row].size()); ++column) {
      const char32_t c = lines[row][column];
      // Spaces show no foreground colour, so they neither ask for one nor interrupt a run.
      if (c != U' ') {
        const std::string_view color =
            generate::rainbowColor(row, column, lineCount, longest, style);
        if (color != current) {
          out += foregroundEscape(color, depth);
          current = color;
        }
      }
      appendUtf8(out, c);
    }
    // A row of spaces alone set no colour and needs no reset.
    if (!current.empty()) {
      out += "\x1b[0m";
    }
  }
  return out;
}

}  // namespace quillon::cli
