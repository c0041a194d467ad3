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

}  // namespace quillon::generate
