/*
 * Compares whole SVG documents as text, so element order, number format and letter case all count.
 * The document helper supplies the fixed frame, and each case spells out only the size, the body
 * and any definitions. The remaining tests cover the cell sizes and the two error messages.
 */
#include "core/output/svg_export.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::output {
namespace {

// The frame has font size 14 written in, so it fits pictures at zoom 1 only.
std::string document(std::string_view size, std::string_view body, std::string_view defs = "") {
  const std::string s(size);
  // The size attributes are used twice: whole on the svg element, and cut before " viewBox" for
  // the ground rectangle, which takes only the width and height.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" " +
         s + ">\n" + std::string(defs) + "<rect " + s.substr(0, s.find(" viewBox")) +
         " fill=\"#000033\"/>\n"
         "<g font-family=\"monospace\" font-size=\"14\" xml:space=\"preserve\">\n" +
         std::string(body) + "</g>\n</svg>\n";
}

TEST(SvgExport, CellsAreThePreviewsWithMAtSixTenthsOfAnEm) {
  // With M at 0.6 em, sizes 14, 28 and 4 have advances of 8.4, 16.8 and 2.4, which give the widths
  // 9, 17 and 3.
  EXPECT_EQ(svgCellSize(1), (CellSize{14, 9, 18}));
  EXPECT_EQ(svgCellSize(2), (CellSize{28, 17, 35}));
  EXPECT_EQ(svgCellSize(0.25), (CellSize{4, 3, 5}));
}

TEST(SvgExport, DrawsRunsOfTextAndCellGraphicsOnTheGround) {
  struct Case {
    const char* name;
    std::string art;
    const char* rainbow;  // none: grey
    std::string svg;
  };
  // Cells are 9 by 18, so three columns and two lines make 27 by 36. In the last case the escape
  // and the tab take one column each, which puts "b" at 27 and makes the picture 36 wide.
  const Case cases[] = {
      {"text escaped, one x per cell; a block as a rectangle; spaces draw nothing", "a<&\n█ b",
       nullptr,
       document("width=\"27\" height=\"36\" viewBox=\"0 0 27 36\"",
                "<text x=\"0 9 18\" y=\"11.2\" fill=\"#AAAAAA\">a&lt;&amp;</text>\n"
                "<path fill=\"#AAAAAA\" d=\"M0 18h9v18h-9z\"/>\n"
                "<text x=\"18\" y=\"29.2\" fill=\"#AAAAAA\">b</text>\n")},
      {"a row of blocks is one element whose cells meet", "██", nullptr,
       document("width=\"18\" height=\"18\" viewBox=\"0 0 18 18\"",
                "<path fill=\"#AAAAAA\" d=\"M0 0h9v18h-9zM9 0h9v18h-9z\"/>\n")},
      {"a shade is a dot pattern anchored at the origin", "░", nullptr,
       document("width=\"9\" height=\"18\" viewBox=\"0 0 9 18\"",
                "<path fill=\"url(#shade-l-aaaaaa)\" d=\"M0 0h9v18h-9z\"/>\n",
                "<defs><pattern id=\"shade-l-aaaaaa\" patternUnits=\"userSpaceOnUse\" x=\"0\" "
                "y=\"0\" width=\"4\" height=\"2\"><path fill=\"#AAAAAA\" "
                "d=\"M0 0h1v1h-1zM2 1h1v1h-1z\"/></pattern></defs>\n")},
      {"the rainbow splits runs by colour", "ab", "horizontal",
       document("width=\"18\" height=\"18\" viewBox=\"0 0 18 18\"",
                "<text x=\"0\" y=\"11.2\" fill=\"#ff0000\">a</text>\n"
                "<text x=\"9\" y=\"11.2\" fill=\"#ff0088\">b</text>\n")},
      {"control characters draw nothing", "a\x1b\tb", nullptr,
       document("width=\"36\" height=\"18\" viewBox=\"0 0 36 18\"",
                "<text x=\"0\" y=\"11.2\" fill=\"#AAAAAA\">a</text>\n"
                "<text x=\"27\" y=\"11.2\" fill=\"#AAAAAA\">b</text>\n")},
  };
  for (const Case& c : cases) {
    SvgOptions options;
    if (c.rainbow != nullptr) {
      options.rainbowStyle = c.rainbow;
    }
    const Result<std::string> svg = buildSvg(c.art, options);
    // Stops the test on a failure, since the next line dereferences the result.
    ASSERT_TRUE(svg.ok()) << c.name;
    EXPECT_EQ(*svg, c.svg) << c.name;
  }
}

// The bar of the second cell is a filled rectangle from y 8 to 9, and the corner is a stroke
// ending at 9, 8.5, the middle of the bar's left edge, so the two join. The fill is written first
// although its character comes second.
TEST(SvgExport, LinesAndCornersAreOneRunOfFilledAndStrokedPaths) {
  EXPECT_EQ(buildSvg("╭─", {}).value(),
            document("width=\"18\" height=\"18\" viewBox=\"0 0 18 18\"",
                     "<path fill=\"#AAAAAA\" d=\"M9 8h9v1h-9z\"/>\n"
                     "<path fill=\"none\" stroke=\"#AAAAAA\" stroke-width=\"1\" "
                     "d=\"M4.5 18L4.5 13A4.5 4.5 0 0 1 9 8.5L9 8.5\"/>\n"));
}

TEST(SvgExport, RefusesAZoomOrRainbowOutOfRange) {
  EXPECT_EQ(buildSvg("a", {5, std::nullopt}).error().message,
            "The SVG zoom is a number from 0.25 to 4.");
  // The zoom is valid here, so the check of the rainbow style is reached.
  EXPECT_EQ(buildSvg("a", {1, "sideways"}).error().message, "Unknown rainbow style: sideways");
}

}  // namespace
}  // namespace quillon::output
