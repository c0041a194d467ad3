/*
 * Turns text art into terminal output with colour escapes. The art is measured first, because the
 * core's palette is asked for by line count and longest line; two tables then lead from a palette
 * position to a colour number and from there to an escape. One pass over the bytes tracks row,
 * column and the colour in effect, and writes an escape only where the colour changes. Depth 24
 * uses the exact RGB value, other depths the nearest xterm palette entry.
 */
#include "cli/terminal_color.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/generate/rainbow.h"
#include "core/output/nearest_color.h"

namespace quillon::cli {

namespace {

struct Rgb {
  int r, g, b;
};

// Skips the leading `#` and reads two hex digits per channel: "#ff8000" gives 255, 128, 0.
Rgb parseHex(std::string_view hex) {
  auto channel = [&](std::size_t at) {
    return static_cast<int>(std::stoul(std::string(hex.substr(at, 2)), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

// The squared distance is enough for ranking, and its largest value, 3 * 255 * 255 = 195075, fits
// an int.
int distance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// An xterm palette index's colour, from the core's one table of the xterm palette.
Rgb xtermRgb(int index) {
  const output::Rgb c = output::xtermColor(index);
  return {c.r, c.g, c.b};
}

template <typename Candidate>
int nearest(Rgb color, int from, int to, Candidate candidate) {
  int best = from;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = from; i < to; ++i) {
    const int d = distance(color, candidate(i));
    // The strict comparison keeps the lowest index on a tie.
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
    // The search starts at 16 because terminals often let users redefine the first sixteen
    // colours.
    return "\x1b[38;5;" + std::to_string(nearest(c, 16, 256, xtermRgb)) + "m";
  }
  const int index = nearest(c, 0, 16, xtermRgb);
  // Indices 0 to 7 map to codes 30 to 37 and 8 to 15 to 90 to 97, so index 9 gives 91.
  return "\x1b[" + std::to_string(index < 8 ? 30 + index : 90 + index - 8) + "m";
}

namespace {

bool continuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The art's line count and the character count of its longest line, from the bytes alone.
std::pair<int, int> extentOf(std::string_view art) {
  // Counting starts at one line, so "ab\ncde" gives {2, 3} and a final line break adds an empty
  // line.
  int lines = 1;
  int longest = 0;
  int length = 0;
  for (char byte : art) {
    if (byte == '\n') {
      ++lines;
      length = 0;
    } else if (!continuesCharacter(byte)) {
      longest = std::max(longest, ++length);
    }
  }
  return {lines, longest};
}

}  // namespace

// Large arts are coloured cell by cell, so the work per cell is an index, a comparison and the
// bytes: each position's colour and each colour's escape are worked out once.
std::string colorizeRainbow(std::string_view art, std::string_view style, int depth) {
  const auto [lineCount, longest] = extentOf(art);
  const generate::RainbowPalette palette = generate::rainbowPalette(lineCount, longest, style);
  std::array<std::string, generate::RainbowColors.size()> escapes;
  for (std::size_t i = 0; i < escapes.size(); ++i) {
    escapes[i] = foregroundEscape(generate::RainbowColors[i], depth);
  }
  std::vector<std::uint8_t> colourAt(palette.colours.size());
  for (std::size_t p = 0; p < colourAt.size(); ++p) {
    const auto* found = std::find(generate::RainbowColors.begin(), generate::RainbowColors.end(),
                                  palette.colours[p]);
    colourAt[p] = static_cast<std::uint8_t>(found - generate::RainbowColors.begin());
  }
  constexpr int kNone = -1;
  const std::string_view reset = "\x1b[0m";
  std::string out;
  out.reserve(art.size() + art.size() / 2);
  int row = 0;
  int column = 0;
  int current = kNone;
  for (std::size_t at = 0; at < art.size(); ++at) {
    const char byte = art[at];
    if (byte == '\n') {
      // The reset goes before the line break, and forgetting the colour makes the next line open
      // its own.
      if (current != kNone) {
        out += reset;
      }
      out += '\n';
      ++row;
      column = 0;
      current = kNone;
      continue;
    }
    // Continuation bytes add no column, and no escape can split a character.
    if (continuesCharacter(byte)) {
      out += byte;
      continue;
    }
    // A space advances the column but leaves the colour open, so "a b" in one colour needs one
    // escape.
    if (byte != ' ') {
      // Row and column are counted as in extentOf, so they stay within the size the palette was
      // made for.
      const std::size_t position = static_cast<std::size_t>(row) * palette.rowStep +
                                   static_cast<std::size_t>(column) * palette.columnStep;
      const int colour = colourAt[position];
      if (colour != current) {
        out += escapes[colour];
        current = colour;
      }
    }
    out += byte;
    ++column;
  }
  // The last line may have no line break to close its colour.
  if (current != kNone) {
    out += reset;
  }
  return out;
}

}  // namespace quillon::cli
