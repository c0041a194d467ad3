// The block and box characters drawn as geometry instead of glyphs, so that neighbouring cells
// join: a row of "█" is one solid bar, a frame of "═" one unbroken double line. Everything here
// is in device pixels and snapped to them; a cell's edges come from the grid, so two neighbours
// always share an edge and nothing falls between them or is drawn twice across it.
//
// The characters: block elements U+2580-U+259F (halves, eighths, quadrants, the three shades as
// the dot patterns of a VGA font), box drawing U+2500-U+257F (light, heavy and double lines
// meeting at the cell's centre, dashed lines, arcs, diagonals), and four shapes our frames use
// that read better as geometry than as whatever glyph a face happens to have for them: ■ ▪ (filled
// squares) and ◄ ► (filled pointers). Every other character is the font's business.
#pragma once

#include <vector>

namespace quillon::output {

// A rectangle in device pixels, its top-left corner and size.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

// Where one cell lies in device pixels, ends excluded.
struct CellBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const CellBox&) const = default;
};

// A grid of cells, the cell's size in device pixels: its size in layout units times the display's
// pixel ratio, so it may be fractional (9 × 1.5 = 13.5). The grid's origin is device pixel (0, 0).
struct CellGrid {
  double cellWidth = 0;
  double cellHeight = 0;
};

// The cell at a column and row: each edge is its grid line rounded to a device pixel, so at a
// fractional size neighbouring cells differ by a pixel rather than gap or overlap.
//   cellBoxAt({13.5, 27}, 1, 0) == CellBox{14, 0, 27, 27}
CellBox cellBoxAt(const CellGrid& grid, int column, int row);

// The strokes of a grid, the same in every cell so that lines keep one thickness across cells
// of slightly different sizes. Light lines are at least one pixel, heavy ones thicker than light,
// and a double line (two light strokes with a light stroke's gap) fits the cell when it can.
struct LineWeights {
  int light = 1;
  int heavy = 2;
  int dotWidth = 1;  // the size of one dot of a shade pattern
  int dotHeight = 1;

  bool operator==(const LineWeights&) const = default;
};

LineWeights lineWeightsFor(const CellGrid& grid);

// The three shades ░ ▒ ▓ as a quarter, a half and three quarters of the dots inked.
enum class ShadeLevel { Light, Medium, Dark };

// An area covered with a shade's dot pattern. The pattern is anchored at the grid's origin, not at
// the cell, so that shaded cells side by side continue one pattern.
struct Shade {
  PixelRect area;
  ShadeLevel level = ShadeLevel::Medium;
  int dotWidth = 1;
  int dotHeight = 1;

  bool operator==(const Shade&) const = default;
};

// Whether the device pixel (x, y) of the grid is inked by a shade. The pattern repeats every four
// dots across and two dots down:
//   Light  X...  Medium X.X.  Dark .XXX
//          ..X.         .X.X       XX.X   (one letter per dot; dark is light inverted)
bool shadeInks(ShadeLevel level, int dotWidth, int dotHeight, int x, int y);

// A shade's inked pixels as rectangles, row by row from the top and left to right, runs of inked
// dots merged: for outputs that have no patterns, and for checking.
std::vector<PixelRect> shadeRects(const Shade& shade);

// One step of a path, from where the previous step ended.
struct PathStep {
  enum class Kind { Line, Arc };
  Kind kind = Kind::Line;
  double x = 0;  // where the step ends
  double y = 0;
  // An arc: a circle's part around (centreX, centreY), no more than a half turn, clockwise on
  // the screen (y pointing down) or not.
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
  bool clockwise = false;

  bool operator==(const PathStep&) const = default;
};

// A path in device pixels: stroked with a line of strokeWidth centred on it, or, when strokeWidth
// is 0, closed and filled.
struct CellPath {
  double startX = 0;
  double startY = 0;
  std::vector<PathStep> steps;
  double strokeWidth = 0;

  bool filled() const { return strokeWidth == 0; }
  bool operator==(const CellPath&) const = default;
};

// A character's drawing in one cell, all in the same colour. The rectangles lie inside the cell
// and do not overlap; paths stay inside the cell too, apart from a stroke's round-off at an edge.
struct CellGraphic {
  std::vector<PixelRect> rects;
  std::vector<Shade> shades;
  std::vector<CellPath> paths;

  bool empty() const { return rects.empty() && shades.empty() && paths.empty(); }
  bool operator==(const CellGraphic&) const = default;
};

// Whether a character is drawn by this geometry rather than from the font.
bool isCellGraphic(char32_t ch);

// The drawing of a character in a cell; empty for a character that is not a cell graphic.
CellGraphic cellGraphic(char32_t ch, const CellBox& box, const LineWeights& weights);

// The same for the cell at a column and row of a grid.
CellGraphic cellGraphicAt(char32_t ch, const CellGrid& grid, int column, int row);

}  // namespace quillon::output
