/*
 * Works out the preview's font size, cell and zoom steps, and writes colours as hex text, all by
 * plain arithmetic without state.
 */
#include "core/output/preview_cells.h"

#include <algorithm>
#include <cmath>

namespace quillon::output {

namespace {

constexpr double BaseFontSize = 14;
constexpr double RowHeightPerFontSize = 1.25;

}  // namespace

int previewFontSize(double zoom) {
  return static_cast<int>(std::floor(BaseFontSize * zoom + 0.5));
}

CellSize cellSizeFor(int fontSize, double advanceOfM) {
  CellSize cells;
  cells.fontSize = fontSize;
  cells.width = std::max(1, static_cast<int>(std::ceil(advanceOfM)));
  // 1.25 is exact in binary, so no rounding error can push a whole result up a pixel.
  cells.height = static_cast<int>(std::ceil(RowHeightPerFontSize * fontSize));
  return cells;
}

double zoomedIn(double zoom) {
  // An off-step zoom is cut at the limit: 3.9 + 0.25 gives 4.
  return std::min(MaxZoom, zoom + ZoomStep);
}

double zoomedOut(double zoom) {
  return std::max(MinZoom, zoom - ZoomStep);
}

std::string hexColor(Rgb color) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string out = "#";
  for (std::uint8_t part : {color.r, color.g, color.b}) {
    // High four bits first: 0x0A becomes "0" and "A".
    out += digits[part >> 4];
    out += digits[part & 0xF];
  }
  return out;
}

}  // namespace quillon::output
