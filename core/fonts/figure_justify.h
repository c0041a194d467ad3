// figlet's justification of each figure line within the output width: a short line moves right
// on its own, rather than the whole art moving as one block.
#pragma once

#include <cstddef>

namespace quillon::fonts {

enum class FigureAlign { Left, Center, Right };

struct FigureJustify {
  FigureAlign align = FigureAlign::Left;
  std::size_t width = 0;  // the output width; 0 moves nothing

  // The blanks put before a figure line whose first row is `length` long: a centred line gets
  // half the room (rounded down), a right-justified one all of it but one column, as figlet
  // leaves its last column free. A line as wide as the room or wider stays where it is.
  //   FigureJustify{FigureAlign::Center, 60}.shift(9) == 25
  //   FigureJustify{FigureAlign::Right, 60}.shift(9) == 50
  std::size_t shift(std::size_t length) const {
    if (align == FigureAlign::Center && length < width) {
      return (width - length) / 2;
    }
    if (align == FigureAlign::Right && length + 1 < width) {
      return width - 1 - length;
    }
    return 0;
  }
};

}  // namespace quillon::fonts
