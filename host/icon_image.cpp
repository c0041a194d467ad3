/*
 * Draws the icon as pixels and as SVG text from one geometry: iconMark places the bar in whole
 * pixels, and both drawIcon and iconSvg take it from there, so the two forms agree at 512 x 512.
 */
#include "host/icon_image.h"

namespace quillon::host {
namespace {

// iconSvg spells both colours out again as #000033 and #aaaaff; a change here must be made there
// too.
constexpr unsigned char kField[4] = {0x00, 0x00, 0x33, 0xff};
constexpr unsigned char kMark[4] = {0xaa, 0xaa, 0xff, 0xff};

}  // namespace

IconMark iconMark(int size) {
  // A short bar, a quarter of the width, in the lower middle (on 16 x 16: columns 6 to 9, rows
  // 11 and 12), like a text cursor under a line.
  IconMark mark;
  mark.width = size / 4;
  // Size 24 gives 3 rows and 512 gives 43; below 24 the bar stays 2 rows high, where the formula
  // would give 1 for sizes under 12.
  mark.height = size >= 24 ? size / 12 + 1 : 2;
  mark.left = (size - mark.width) / 2;
  // Multiplied before dividing, so that whole-number division does not turn 11 / 16 into 0.
  mark.top = size * 11 / 16;
  return mark;
}

IconImage drawIcon(int size) {
  IconImage icon{size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 4)};
  const IconMark bar = iconMark(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool mark =
          x >= bar.left && x < bar.left + bar.width && y >= bar.top && y < bar.top + bar.height;
      const unsigned char* colour = mark ? kMark : kField;
      for (int c = 0; c < 4; ++c) {
        icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + c] = colour[c];
      }
    }
  }
  return icon;
}

std::string iconSvg() {
  const std::string size = std::to_string(kSvgIconSize);
  const IconMark bar = iconMark(kSvgIconSize);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
         "\" viewBox=\"0 0 " + size + " " + size + "\">\n" + "  <rect width=\"" + size +
         "\" height=\"" + size + "\" fill=\"#000033\"/>\n" + "  <rect x=\"" +
         std::to_string(bar.left) + "\" y=\"" + std::to_string(bar.top) + "\" width=\"" +
         std::to_string(bar.width) + "\" height=\"" + std::to_string(bar.height) +
         "\" fill=\"#aaaaff\"/>\n</svg>\n";
}

}  // namespace quillon::host
