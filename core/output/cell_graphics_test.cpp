#include "core/output/cell_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/utf8.h"
#include "core/output/preview_cells.h"

namespace quillon::output {
namespace {

// The grids the preview uses: every zoom step (with "M" 0.6 em wide) at each device ratio.
std::vector<CellGrid> previewGrids() {
  std::vector<CellGrid> grids;
  for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
    for (double zoom = MinZoom; zoom <= MaxZoom; zoom += ZoomStep) {
      const int size = previewFontSize(zoom);
      const CellSize cells = cellSizeFor(size, 0.6 * size);
      grids.push_back({cells.width * ratio, cells.height * ratio});
    }
  }
  return grids;
}

// Draws an art's cell graphics into a picture, one character per device pixel: '#' inked, '.' not.
// Paths are left out; the tests that use this draw rectangles and shades only.
std::string picture(std::string_view art, const CellGrid& grid) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (start <= art.size()) {
    const std::size_t end = std::min(art.find('\n', start), art.size());
    lines.push_back(decodeUtf8(art.substr(start, end - start)));
    start = end + 1;
  }
  const int width = cellBoxAt(grid, static_cast<int>(lines[0].size()), 0).left;
  const int height = cellBoxAt(grid, 0, static_cast<int>(lines.size())).top;
  std::vector<std::string> rows(height, std::string(width, '.'));
  const auto ink = [&](const PixelRect& r) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        rows[y][x] = '#';
      }
    }
  };
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    for (int column = 0; column < static_cast<int>(lines[row].size()); ++column) {
      const CellGraphic g = cellGraphicAt(lines[row][column], grid, column, row);
      for (const PixelRect& r : g.rects)
        ink(r);
      for (const Shade& s : g.shades) {
        for (const PixelRect& r : shadeRects(s))
          ink(r);
      }
    }
  }
  std::string out;
  for (const std::string& r : rows)
    out += r + "\n";
  return out;
}

TEST(CellGraphics, NeighbouringCellsShareTheirEdges) {
  EXPECT_EQ(cellBoxAt({13.5, 27}, 0, 0), (CellBox{0, 0, 14, 27}));
  EXPECT_EQ(cellBoxAt({13.5, 27}, 1, 0), (CellBox{14, 0, 27, 27}));
  EXPECT_EQ(cellBoxAt({4.5, 7.5}, 3, 3), (CellBox{14, 23, 18, 30}));
  for (const CellGrid& grid : previewGrids()) {
    for (int i = 0; i < 40; ++i) {
      const CellBox box = cellBoxAt(grid, i, i);
      const CellBox next = cellBoxAt(grid, i + 1, i + 1);
      EXPECT_EQ(box.right, next.left) << grid.cellWidth << " column " << i;
      EXPECT_EQ(box.bottom, next.top) << grid.cellHeight << " row " << i;
      EXPECT_GE(box.width(), 1);
      EXPECT_GE(box.height(), 1);
    }
  }
}

TEST(CellGraphics, LineWeightsScaleWithTheCellAndStayVisible) {
  const struct {
    CellGrid grid;
    LineWeights weights;
  } cases[] = {
      {{3, 5}, {1, 2, 1, 1}},      // 25 %: still one pixel
      {{9, 18}, {1, 2, 1, 1}},     // 100 %
      {{13.5, 27}, {2, 4, 2, 2}},  // 100 % at ratio 1.5
      {{18, 36}, {2, 4, 2, 2}},    // 100 % at ratio 2
      {{27, 54}, {3, 6, 3, 3}},    // 100 % at ratio 3
      {{34, 70}, {4, 8, 4, 4}},    // 400 %
      {{2, 40}, {1, 2, 1, 2}},     // a double line could not fit a thicker light stroke
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lineWeightsFor(c.grid), c.weights) << c.grid.cellWidth << " x " << c.grid.cellHeight;
  }
}

TEST(CellGraphics, RectanglesOfTheCommonCharactersAtSeveralCellSizes) {
  using R = std::vector<PixelRect>;
  const struct {
    const char* ch;
    CellGrid grid;
    int column;
    int row;
    R rects;
  } cases[] = {
      // 9 × 18, the preview at 100 %: light strokes of one pixel, centred at x 4 and y 8.
      {"█", {9, 18}, 0, 0, R{{0, 0, 9, 18}}},
      {"▀", {9, 18}, 0, 0, R{{0, 0, 9, 9}}},
      {"▄", {9, 18}, 0, 0, R{{0, 9, 9, 9}}},
      {"▌", {9, 18}, 0, 0, R{{0, 0, 5, 18}}},
      {"▐", {9, 18}, 0, 0, R{{5, 0, 4, 18}}},
      {"─", {9, 18}, 0, 0, R{{0, 8, 9, 1}}},
      {"│", {9, 18}, 0, 0, R{{4, 0, 1, 18}}},
      {"┼", {9, 18}, 0, 0, R{{4, 0, 1, 8}, {0, 8, 9, 1}, {4, 9, 1, 9}}},
      {"═", {9, 18}, 0, 0, R{{0, 7, 9, 1}, {0, 9, 9, 1}}},
      {"║", {9, 18}, 0, 0, R{{3, 0, 1, 18}, {5, 0, 1, 18}}},
      {"╬",
       {9, 18},
       0,
       0,
       R{{3, 0, 1, 7},
         {5, 0, 1, 7},
         {0, 7, 4, 1},
         {5, 7, 4, 1},
         {0, 9, 4, 1},
         {5, 9, 4, 1},
         {3, 10, 1, 8},
         {5, 10, 1, 8}}},
      // The outer strand turns the corner; the inner one starts at the inner strand.
      {"╔", {9, 18}, 0, 0, R{{3, 7, 6, 1}, {3, 8, 1, 10}, {5, 9, 4, 1}, {5, 10, 1, 8}}},
      {"╝", {9, 18}, 0, 0, R{{3, 0, 1, 7}, {5, 0, 1, 9}, {0, 7, 4, 1}, {0, 9, 6, 1}}},
      // 18 × 36, the preview at 100 % and ratio 2, in the cell at column 2, row 1.
      {"█", {18, 36}, 2, 1, R{{36, 36, 18, 36}}},
      {"▄", {18, 36}, 2, 1, R{{36, 54, 18, 18}}},
      {"▐", {18, 36}, 2, 1, R{{45, 36, 9, 36}}},
      {"─", {18, 36}, 2, 1, R{{36, 53, 18, 2}}},
      {"│", {18, 36}, 2, 1, R{{44, 36, 2, 36}}},
      {"┼", {18, 36}, 2, 1, R{{44, 36, 2, 17}, {36, 53, 18, 2}, {44, 55, 2, 17}}},
      {"═", {18, 36}, 2, 1, R{{36, 51, 18, 2}, {36, 55, 18, 2}}},
      {"║", {18, 36}, 2, 1, R{{42, 36, 2, 36}, {46, 36, 2, 36}}},
      // 13.5 × 27, ratio 1.5: the second column is a pixel narrower, the strokes as thick.
      {"█", {13.5, 27}, 1, 0, R{{14, 0, 13, 27}}},
      {"▌", {13.5, 27}, 1, 0, R{{14, 0, 7, 27}}},
      {"─", {13.5, 27}, 1, 0, R{{14, 12, 13, 2}}},
      {"│", {13.5, 27}, 1, 0, R{{19, 0, 2, 27}}},
      {"═", {13.5, 27}, 1, 0, R{{14, 10, 13, 2}, {14, 14, 13, 2}}},
      // 3 × 5, the preview at 25 %: a double line still shows its gap.
      {"═", {3, 5}, 0, 0, R{{0, 1, 3, 1}, {0, 3, 3, 1}}},
      {"║", {3, 5}, 0, 0, R{{0, 0, 1, 5}, {2, 0, 1, 5}}},
  };
  for (const auto& c : cases) {
    const CellGraphic g = cellGraphicAt(decodeUtf8(c.ch)[0], c.grid, c.column, c.row);
    EXPECT_EQ(g.rects, c.rects) << c.ch << " at " << c.grid.cellWidth;
    EXPECT_TRUE(g.shades.empty() && g.paths.empty()) << c.ch;
  }
}

TEST(CellGraphics, FramesJoinAcrossCells) {
  // A 6 × 6 cell: single, heavy and double frames closed at their corners and tees, the lines of
  // one row on one pixel row.
  EXPECT_EQ(picture("┌─┬┐\n└─┴┘", {6, 6}),
            "........................\n"
            "........................\n"
            "..###################...\n"
            "..#...........#.....#...\n"
            "..#...........#.....#...\n"
            "..#...........#.....#...\n"
            "..#...........#.....#...\n"
            "..#...........#.....#...\n"
            "..###################...\n"
            "........................\n"
            "........................\n"
            "........................\n");
}

TEST(CellGraphics, DoubleFramesJoinAcrossCells) {
  EXPECT_EQ(picture("╔═╦╗\n╠═╬╣\n╚═╩╝", {6, 6}),
            "........................\n"
            ".#####################..\n"
            ".#...................#..\n"
            ".#.###########.#####.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.###########.#####.#..\n"
            ".#...................#..\n"
            ".#.###########.#####.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.#.........#.#...#.#..\n"
            ".#.###########.#####.#..\n"
            ".#...................#..\n"
            ".#####################..\n"
            "........................\n"
            "........................\n");
}

TEST(CellGraphics, MixedSingleAndDoubleCornersClose) {
  EXPECT_EQ(picture("╒╕\n╘╛", {6, 6}) + picture("╓╖\n╙╜", {6, 6}),
            "............\n"
            "..#######...\n"
            "..#.....#...\n"
            "..#######...\n"
            "..#.....#...\n"
            "..#.....#...\n"
            "..#.....#...\n"
            "..#######...\n"
            "..#.....#...\n"
            "..#######...\n"
            "............\n"
            "............\n"
            "............\n"
            "............\n"
            ".#########..\n"
            ".#.#...#.#..\n"
            ".#.#...#.#..\n"
            ".#.#...#.#..\n"
            ".#.#...#.#..\n"
            ".#.#...#.#..\n"
            ".#########..\n"
            "............\n"
            "............\n"
            "............\n");
}

TEST(CellGraphics, BlocksAndShadesTile) {
  // Halves and quadrants meet exactly; a shade continues its pattern into the next cell, also
  // where the cell is not a whole number of pattern periods wide.
  EXPECT_EQ(picture("▀▄▌▐\n▚▞▙▟", {5, 4}),
            "#####.....###.....##\n"
            "#####.....###.....##\n"
            ".....########.....##\n"
            ".....########.....##\n"
            "###.....#####.....##\n"
            "###.....#####.....##\n"
            "...#####..##########\n"
            "...#####..##########\n");
  EXPECT_EQ(picture("░░░\n▒▒▒\n▓▓▓", {5, 2}),
            "#...#...#...#..\n"
            "..#...#...#...#\n"
            "#.#.#.#.#.#.#.#\n"
            ".#.#.#.#.#.#.#.\n"
            ".###.###.###.##\n"
            "##.###.###.###.\n");
  // At larger cells a dot covers more pixels; the pattern is anchored at the grid, not the cell.
  const Shade s = cellGraphicAt(U'▒', {18, 36}, 1, 0).shades.at(0);
  EXPECT_EQ(s, (Shade{{18, 0, 18, 36}, ShadeLevel::Medium, 2, 2}));
  EXPECT_EQ(shadeRects({{18, 0, 5, 2}, ShadeLevel::Medium, 2, 2}),
            (std::vector<PixelRect>{{20, 0, 2, 2}}));
}

TEST(CellGraphics, DashesKeepTheirRhythmAcrossCells) {
  EXPECT_EQ(picture("┄┄\n╌╌", {12, 2}) + picture("┆\n┆", {2, 12}),
            "##..##..##..##..##..##..\n"
            "........................\n"
            "###...###...###...###...\n"
            "........................\n"
            "#.\n#.\n..\n..\n#.\n#.\n..\n..\n#.\n#.\n..\n..\n"
            "#.\n#.\n..\n..\n#.\n#.\n..\n..\n#.\n#.\n..\n..\n");
  // Too small for gaps: a solid line rather than dots.
  EXPECT_EQ(cellGraphicAt(U'┈', {3, 5}, 0, 0).rects, (std::vector<PixelRect>{{0, 2, 3, 1}}));
}

TEST(CellGraphics, ArcsAndDiagonalsArePathsOnTheLinesOfTheirNeighbours) {
  // ╭ in a 9 × 18 cell: up from the bottom edge on │'s centre line, a quarter circle, and on to
  // the right edge on ─'s centre line.
  const CellGraphic arc = cellGraphicAt(U'╭', {9, 18}, 0, 0);
  ASSERT_EQ(arc.paths.size(), 1U);
  const CellPath& p = arc.paths[0];
  EXPECT_EQ(p.strokeWidth, 1);
  EXPECT_EQ(p.startX, 4.5);
  EXPECT_EQ(p.startY, 18);
  ASSERT_EQ(p.steps.size(), 3U);
  EXPECT_EQ(p.steps[0], (PathStep{PathStep::Kind::Line, 4.5, 13}));
  EXPECT_EQ(p.steps[1], (PathStep{PathStep::Kind::Arc, 9, 8.5, 9, 13, 4.5, true}));
  EXPECT_EQ(p.steps[2], (PathStep{PathStep::Kind::Line, 9, 8.5}));
  EXPECT_FALSE(cellGraphicAt(U'╮', {9, 18}, 0, 0).paths.at(0).steps[1].clockwise);
  EXPECT_EQ(cellGraphicAt(U'╯', {9, 18}, 0, 0).paths.at(0).steps[1],
            (PathStep{PathStep::Kind::Arc, 0, 8.5, 0, 4, 4.5, true}));

  // ╱ from the top right corner to the bottom left one, so that a run of them is one line.
  const CellGraphic diagonal = cellGraphicAt(U'╱', {9, 18}, 1, 1);
  ASSERT_EQ(diagonal.paths.size(), 1U);
  EXPECT_EQ(diagonal.paths[0].startX, 18);
  EXPECT_EQ(diagonal.paths[0].startY, 18);
  EXPECT_EQ(diagonal.paths[0].steps, (std::vector<PathStep>{{PathStep::Kind::Line, 9, 36}}));
  EXPECT_EQ(cellGraphicAt(U'╳', {9, 18}, 0, 0).paths.size(), 2U);

  const CellGraphic pointer = cellGraphicAt(U'►', {9, 18}, 0, 0);
  ASSERT_EQ(pointer.paths.size(), 1U);
  EXPECT_TRUE(pointer.paths[0].filled());
  EXPECT_EQ(pointer.paths[0].steps.at(0), (PathStep{PathStep::Kind::Line, 9, 8.5}));
}

TEST(CellGraphics, OnlyTheGeometricCharactersAreCellGraphics) {
  for (char32_t ch : {U'─', U'╿', U'▀', U'▟', U'░', U'■', U'▪', U'◄', U'►'}) {
    EXPECT_TRUE(isCellGraphic(ch)) << static_cast<int>(ch);
  }
  // Letters, the frames' stars and dots, and the neighbours of the ranges stay with the font.
  for (char32_t ch : {U'A', U' ', U'★', U'·', U'+', U'\u24FF', U'\u25A1', U'▲', U'\u2600'}) {
    EXPECT_FALSE(isCellGraphic(ch)) << static_cast<int>(ch);
    EXPECT_TRUE(cellGraphicAt(ch, {9, 18}, 0, 0).empty());
  }
}

TEST(CellGraphics, EveryCharacterStaysInItsCellAtEveryGrid) {
  // Rectangles inside the cell and disjoint, so that nothing is drawn twice or onto a neighbour.
  for (const CellGrid& grid : previewGrids()) {
    const CellBox box = cellBoxAt(grid, 3, 2);
    for (char32_t ch = U'─'; ch <= U'▟'; ++ch) {
      const CellGraphic g = cellGraphicAt(ch, grid, 3, 2);
      ASSERT_FALSE(g.empty()) << static_cast<int>(ch);
      std::vector<int> covered(box.width() * box.height(), 0);
      for (const PixelRect& r : g.rects) {
        ASSERT_TRUE(r.width > 0 && r.height > 0 && r.x >= box.left && r.y >= box.top &&
                    r.x + r.width <= box.right && r.y + r.height <= box.bottom)
            << static_cast<int>(ch) << " at " << grid.cellWidth;
        for (int y = r.y; y < r.y + r.height; ++y) {
          for (int x = r.x; x < r.x + r.width; ++x) {
            ASSERT_EQ(++covered[(y - box.top) * box.width() + x - box.left], 1)
                << static_cast<int>(ch) << " at " << grid.cellWidth;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillon::output
