#include "core/generate/rainbow.h"

#include <algorithm>
#include <cmath>

namespace quillon::generate {

std::string_view rainbowColor(int row,
                              int column,
                              int lineCount,
                              int longestLineLength,
                              std::string_view style) {
  // Positions and extents are taken as doubles so that large arts cannot overflow the sums.
  double position = column;
  double extent = longestLineLength;
  if (style == "vertical") {
    position = row;
    extent = lineCount;
  } else if (style == "diagonal") {
    position = static_cast<double>(column) + row;
    extent = static_cast<double>(lineCount) + longestLineLength;
  }
  const double span = std::max(extent - 1, 1.0);
  // Halves round up; a cell outside the art (a caller's mistake) still gets a colour.
  const double scaled = std::floor(position / span * 15 + 0.5);
  const auto count = static_cast<double>(RainbowColors.size());
  double index = std::fmod(scaled, count);
  if (index < 0) {
    index += count;
  }
  return RainbowColors[static_cast<std::size_t>(index)];
}

RainbowPalette rainbowPalette(int lineCount, int longestLineLength, std::string_view style) {
  RainbowPalette palette;
  const int rows = std::max(lineCount, 0);
  const int columns = std::max(longestLineLength, 0);
  int positions = columns;
  if (style == "vertical") {
    palette = {1, 0, {}};
    positions = rows;
  } else if (style == "diagonal") {
    palette = {1, 1, {}};
    positions = rows + columns - 1;
  }
  palette.colours.reserve(static_cast<std::size_t>(std::max(positions, 0)));
  // A colour depends on the position alone, so any cell at a position gives it.
  for (int p = 0; p < positions; ++p) {
    const int row = palette.columnStep == 0 ? p : 0;
    const int column = palette.columnStep == 0 ? 0 : p;
    palette.colours.push_back(rainbowColor(row, column, lineCount, longestLineLength, style));
  }
  return palette;
}

}  // namespace quillon::generate
