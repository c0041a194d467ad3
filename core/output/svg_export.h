// The SVG export: the art as the preview shows it (the ground, the cell grid at a zoom, the grey
// or rainbow characters), as a vector picture. Block and box-drawing characters are drawn with the
// cell-graphics geometry so that they join from cell to cell; every other character is text in
// the viewer's monospace face, each placed on its own cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/output/preview_cells.h"

namespace quillon::output {

inline constexpr std::string_view SvgFileName = "ascii-art.svg";
inline constexpr std::string_view SvgDownloadType = "image/svg+xml";
inline constexpr std::string_view SvgFilterName = "SVG Images";

struct SvgOptions {
  double zoom = 1;
  std::optional<std::string> rainbowStyle;  // "horizontal", "vertical" or "diagonal"
};

// The preview's cell at a zoom with "M" taken as 0.6 em wide (the monospace faces' usual advance),
// so that the picture is the same whatever face the caller has.
//   svgCellSize(1) == CellSize{14, 9, 18}
CellSize svgCellSize(double zoom);

// SVG 1.1: a ground rectangle, then for every run of neighbouring cells of one colour on a line
// one element: a <text> with one x per character for letters, a <path> for the cell graphics'
// rectangles and filled shapes (and one per shade, filled with a dot pattern anchored at the
// picture's origin so that shaded cells continue one pattern), a stroked <path> for their lines.
// Spaces and control characters draw nothing. Fails on a zoom outside 0.25 to 4 or an unknown
// rainbow style.
Result<std::string> buildSvg(std::string_view art, const SvgOptions& options);

}  // namespace quillon::output
