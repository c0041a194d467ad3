// How the preview lays an art out as a picture: the zoom's range and steps, the cell a character
// takes at a zoom, and the two fixed colours. The interface's canvas and the command line's PNG
// rasteriser both draw by these rules, each measuring "M" in its own monospace face.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::output {

inline constexpr double MinZoom = 0.25;
inline constexpr double MaxZoom = 4;
inline constexpr double ZoomStep = 0.25;

// One cell of the grid in layout units (before the display's pixel ratio).
struct CellSize {
  int fontSize = 0;  // 14 × zoom, halves rounded up
  int width = 0;     // the advance of "M" at that size, rounded up (at least 1)
  int height = 0;    // 1.25 × fontSize, rounded up

  bool operator==(const CellSize&) const = default;
};

// The font size at a zoom: 14 px at 100 %, halves rounded up (3.5 gives 4, 17.5 gives 18).
int previewFontSize(double zoom);

// The cell at a font size, from the advance of "M" the face gives at that size.
//   cellSizeFor(14, 8.4) == CellSize{14, 9, 18}
CellSize cellSizeFor(int fontSize, double advanceOfM);

// The zoom one step in or out, kept within the range.
double zoomedIn(double zoom);
double zoomedOut(double zoom);

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  bool operator==(const Rgb&) const = default;
};

// The ground behind the art and the colour of its characters when no rainbow is on.
inline constexpr Rgb GroundColor{0x00, 0x00, 0x33};
inline constexpr Rgb TextColor{0xAA, 0xAA, 0xAA};

// "#RRGGBB", upper-case hexadecimal.
std::string hexColor(Rgb color);

}  // namespace quillon::output
