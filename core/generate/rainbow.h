// The rainbow colouring of the preview: a colour per cell, never a change of characters.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillon::generate {

// The rainbow's directions, as the FX tab offers them.
inline constexpr std::array<std::string_view, 3> RainbowStyles{"horizontal", "vertical",
                                                               "diagonal"};

inline constexpr std::array<std::string_view, 16> RainbowColors{
    "#ff0000", "#ff4400", "#ff8800", "#ffcc00", "#ffff00", "#88ff00", "#00ff00", "#00ff88",
    "#00ffff", "#0088ff", "#0000ff", "#4400ff", "#8800ff", "#cc00ff", "#ff00ff", "#ff0088",
};

// The colour ("#rrggbb") of the cell at (row, column) of an art with lineCount lines whose longest
// line has longestLineLength characters. The gradient runs across the columns ("horizontal"),
// down the rows ("vertical") or along both ("diagonal"); any other style is taken as
// "horizontal". Callers colour only non-space cells.
//   rainbowColor(0, 1, 3, 16, "horizontal") == "#ff4400"
std::string_view rainbowColor(int row,
                              int column,
                              int lineCount,
                              int longestLineLength,
                              std::string_view style);

// The colours of a whole art at once, for a caller that colours every cell: the cell at (row,
// column) has colours[row * rowStep + column * columnStep], the same colour `rainbowColor` gives
// it. One entry per column, per row, or per diagonal.
struct RainbowPalette {
  int rowStep = 0;
  int columnStep = 1;
  std::vector<std::string_view> colours;
};
RainbowPalette rainbowPalette(int lineCount, int longestLineLength, std::string_view style);

}  // namespace quillon::generate
