/*
 * Checks the colour of single cells against values worked out by hand, then the palette of a whole
 * art against the single-cell rule. Since the palette test takes its expectations from
 * `rainbowColor`, it proves agreement only; the table and the sixteen-column walk are what fix the
 * actual colours.
 */
#include "core/generate/rainbow.h"

#include <string_view>

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

struct RainbowCase {
  const char* name;
  int row, column, lineCount, longestLineLength;
  std::string_view style;
  std::string_view expected;
};

// The last row traces as 17 / 15 * 15 = 17, and 17 modulo the 16 colours is 1, the second colour.
// For the empty art the extent is 0, so the span is raised from -1 to 1 and the origin lands on
// index 0.
const RainbowCase kRainbowCases[] = {
    {"horizontal first column", 0, 0, 4, 16, "horizontal", "#ff0000"},
    {"horizontal second column", 3, 1, 4, 16, "horizontal", "#ff4400"},
    {"horizontal last column", 0, 15, 4, 16, "horizontal", "#ff0088"},
    {"one column wide is red", 2, 0, 3, 1, "horizontal", "#ff0000"},
    // 1 / 2 * 15 = 7.5 rounds up to index 8.
    {"halves round up", 0, 1, 1, 3, "horizontal", "#00ffff"},
    {"horizontal ignores the row", 9, 2, 10, 3, "horizontal", "#ff0088"},
    {"vertical follows the row", 2, 0, 3, 40, "vertical", "#ff0088"},
    {"vertical middle row", 1, 7, 3, 40, "vertical", "#00ffff"},
    {"vertical single line is red", 0, 30, 1, 40, "vertical", "#ff0000"},
    // (x + y) / (R + C - 1) * 15 = 3 / 4 * 15 = 11.25 -> 11.
    {"diagonal sums row and column", 1, 2, 2, 3, "diagonal", "#4400ff"},
    {"diagonal origin", 0, 0, 2, 3, "diagonal", "#ff0000"},
    {"unknown style reads as horizontal", 0, 15, 4, 16, "sideways", "#ff0088"},
    {"empty art does not divide by zero", 0, 0, 0, 0, "diagonal", "#ff0000"},
    {"cells past the longest line wrap around", 0, 17, 1, 16, "horizontal", "#ff4400"},
};

TEST(RainbowColor, PicksTheColourOfTheCell) {
  for (const RainbowCase& c : kRainbowCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rainbowColor(c.row, c.column, c.lineCount, c.longestLineLength, c.style), c.expected);
  }
}

// Sixteen columns give a span of 15, which cancels the factor 15, so the column number is itself
// the colour index.
TEST(RainbowColor, SixteenColumnsWalkThroughEveryColourInOrder) {
  for (int column = 0; column < 16; ++column) {
    EXPECT_EQ(rainbowColor(0, column, 1, 16, "horizontal"), RainbowColors[column]) << column;
  }
}

// The palette of a whole art gives every cell the colour the cell-by-cell rule gives it.
TEST(RainbowPalette, AgreesWithRainbowColorOnEveryCell) {
  for (std::string_view style : {"horizontal", "vertical", "diagonal", "sideways"}) {
    // Sizes other than 16 columns make positions fall between colours, so rounding is compared
    // too, on tall and wide arts as well as a single cell.
    for (auto [rows, columns] : {std::pair{1, 1}, {3, 16}, {40, 7}, {25, 120}}) {
      const RainbowPalette palette = rainbowPalette(rows, columns, style);
      for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
          const auto at =
              static_cast<std::size_t>(row * palette.rowStep + column * palette.columnStep);
          // Stops before an index past the end is used. For a diagonal over 3 rows and 16 columns
          // there are 18 entries, and the last cell uses 2 + 15 = 17.
          ASSERT_LT(at, palette.colours.size()) << style << " " << rows << "x" << columns;
          EXPECT_EQ(palette.colours[at], rainbowColor(row, column, rows, columns, style))
              << style << " " << rows << "x" << columns << " at " << row << "," << column;
        }
      }
    }
  }
  // With no rows and no columns the diagonal count comes to -1; it must end as an empty palette,
  // not as a huge reservation.
  EXPECT_TRUE(rainbowPalette(0, 0, "diagonal").colours.empty());
}

}  // namespace
}  // namespace quillon::generate
