#include "core/output/preview_cells.h"

#include <gtest/gtest.h>

namespace quillon::output {
namespace {

TEST(PreviewCells, FontSizeAndCellAtEachZoom) {
  // "M" is 0.6 em wide in the common monospace faces.
  const struct {
    double zoom;
    CellSize cells;
  } cases[] = {
      {0.25, {4, 3, 5}},  // 3.5 px rounds up to 4
      {1, {14, 9, 18}},   // 17.5 px rows round up to 18
      {1.25, {18, 11, 23}},
      {4, {56, 34, 70}},
  };
  for (const auto& c : cases) {
    const int size = previewFontSize(c.zoom);
    EXPECT_EQ(cellSizeFor(size, 0.6 * size), c.cells) << c.zoom;
  }
  EXPECT_EQ(cellSizeFor(14, 0).width, 1);  // a face that measures nothing still gets cells
}

TEST(PreviewCells, ZoomStepsStayInTheRange) {
  const struct {
    double zoom;
    double in;
    double out;
  } cases[] = {{1, 1.25, 0.75}, {0.25, 0.5, 0.25}, {4, 4, 3.75}, {3.9, 4, 3.65}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(zoomedIn(c.zoom), c.in) << c.zoom;
    EXPECT_DOUBLE_EQ(zoomedOut(c.zoom), c.out) << c.zoom;
  }
}

TEST(PreviewCells, ColoursAsHexadecimal) {
  EXPECT_EQ(hexColor(GroundColor), "#000033");
  EXPECT_EQ(hexColor(TextColor), "#AAAAAA");
  EXPECT_EQ(hexColor(Rgb{0xFF, 0x0A, 0x00}), "#FF0A00");
}

}  // namespace
}  // namespace quillon::output
