// Block and box characters painted into the rasteriser's bitmap from the core's geometry, pixel
// for pixel as the browser's canvas fills the same rectangles and shade patterns; paths (arcs,
// diagonals, pointers) are smoothed by sampling, as a canvas smooths them.
#pragma once

#include "core/output/cell_graphics.h"
#include "core/output/preview_cells.h"
#include "core/output/raster/png_raster.h"

namespace quillon::output {

// Paints a cell graphic in a cell of the grid (device pixels, the grid's origin at the bitmap's
// top-left corner). A character that is not a cell graphic paints nothing.
void paintCellGraphic(Bitmap& bitmap,
                      char32_t ch,
                      const CellBox& box,
                      const LineWeights& weights,
                      Rgb color);

}  // namespace quillon::output
