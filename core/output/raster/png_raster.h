// The art as the preview draws it, as a picture: a dark blue ground, every non-space character in
// grey or in the rainbow colours, one cell per character, cells sized from the monospace face and
// the zoom. Pure: the face comes in as bytes and the PNG goes out as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/output/preview_cells.h"

namespace quillon::output {

struct RasterOptions {
  double zoom = 1;                          // 0.25 to 4, the preview's range
  std::optional<std::string> rainbowStyle;  // "horizontal", "vertical" or "diagonal"; none: grey
  double pixelRatio = 1;                    // the display's device-pixel ratio, above 0 up to 4
};

// Pixels row by row from the top, three bytes (red, green, blue) each.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb pixel(int x, int y) const;
};

// The largest picture drawArt draws: browsers refuse canvases beyond about this size, and the
// limit keeps one export's memory (three bytes a pixel) under 200 MB.
inline constexpr double MostPictureSide = 16384;
inline constexpr double MostPicturePixels = 67108864;  // 2^26

// Whether a picture of `width` by `height` pixels is within those limits.
bool pictureFits(double width, double height);

// A picture's size with the limits, as a refusal names them:
//   pictureSizeText(17000, 70) == "17000 x 70 pixels (at most 16384 a side and 67108864 in all)"
std::string pictureSizeText(double width, double height);

// The cell size the face gives at a zoom.
//   measureCells(dejaVuSansMono, 1) == CellSize{14, 9, 18}
Result<CellSize> measureCells(std::string_view face, double zoom);

// Draws the art. The picture is columns × cell width by lines × cell height, times the pixel
// ratio (rounded down). Fails with a message for an empty art (no line holds a character), a
// zoom, ratio or rainbow style out of range, a face FreeType cannot read, or a picture larger
// than 16384 pixels a side or 2^26 pixels in all.
Result<Bitmap> drawArt(std::string_view art, std::string_view face, const RasterOptions& options);

// The bitmap as a PNG file (8-bit RGB).
Result<std::string> encodePng(const Bitmap& bitmap);

// drawArt, then encodePng: the bytes of the PNG export.
Result<std::string> renderArtPng(std::string_view art,
                                 std::string_view face,
                                 const RasterOptions& options = {});

}  // namespace quillon::output
