/*
 * Checks cell sizes, picture sizes, painted pixels, error messages and the PNG encoding against
 * worked values. Tests that need a real face use the PngRasterTest fixture, which stops them early
 * when the font file is missing; the plain tests run without it. Pixels are read either straight
 * from drawArt or from a PNG decoded again by decodePng, so the latter cases cover the encoder as
 * well. Expected cells such as 14, 9, 18 hold for this one font and would change with another.
 */
#include "core/output/raster/png_raster.h"

#include "core/common/utf8.h"
#include "core/output/cell_graphics.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

namespace quillon::output {
namespace {

// The preview's cell metrics below are those of DejaVu Sans Mono (advance 1233/2048 em), which
// Debian installs with fonts-dejavu-core.
constexpr std::string_view DebianMonospaceFacePath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The file is read on the first call and kept for the whole run, so views of it stay valid. A
// missing file gives an empty string, which SetUp reports.
const std::string& monospaceFace() {
  static const std::string bytes = [] {
    std::ifstream in(std::string(DebianMonospaceFacePath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

class PngRasterTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a missing font shows up as one clear
  // message instead of a string of drawing errors.
  void SetUp() override {
    ASSERT_FALSE(monospaceFace().empty())
        << DebianMonospaceFacePath << " is missing: install fonts-dejavu-core";
  }
};

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The cast stops bytes of 0x80 and above from being sign-extended, which would overwrite the
    // higher bytes already gathered.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Reads a PNG back through libpng's simplified interface. A failure is recorded without ending the
// test; if the header cannot be read, the caller gets an empty bitmap, which has no pixel to look
// at.
Bitmap decodePng(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Bitmap bitmap;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return bitmap;
  }
  // Set between the two read calls: PNG_IMAGE_SIZE counts the channels of this format, and the
  // second call converts to it.
  image.format = PNG_FORMAT_RGB;
  bitmap.width = static_cast<int>(image.width);
  bitmap.height = static_cast<int>(image.height);
  bitmap.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bitmap.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "broken PNG: " << image.message;
  }
  return bitmap;
}

// Cells are in whole layout pixels here, so this fits pictures drawn at pixel ratio 1 only. The
// centre is far from the edges, where a neighbour's glyph might reach in.
Rgb cellCentre(const Bitmap& bitmap, const CellSize& cells, int column, int row) {
  return bitmap.pixel(column * cells.width + cells.width / 2,
                      row * cells.height + cells.height / 2);
}

bool cellIsGround(const Bitmap& bitmap, const CellSize& cells, int column, int row) {
  for (int y = row * cells.height; y < (row + 1) * cells.height; ++y) {
    for (int x = column * cells.width; x < (column + 1) * cells.width; ++x) {
      if (bitmap.pixel(x, y) != GroundColor) {
        return false;
      }
    }
  }
  return true;
}

// Counts exact matches; a pixel blended even slightly towards another colour is left out.
std::size_t countPixels(const Bitmap& bitmap, Rgb color) {
  std::size_t count = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      count += bitmap.pixel(x, y) == color ? 1 : 0;
    }
  }
  return count;
}

TEST_F(PngRasterTest, CellsFollowTheZoom) {
  struct Case {
    double zoom;
    CellSize cells;
  };
  const Case cases[] = {
      {0.25, {4, 3, 5}},     // 3.5 rounds up to 4
      {0.5, {7, 5, 9}},      // 8.75 rows round up to 9
      {1, {14, 9, 18}},      // the preview at 100 %: 17.5 rounds up to 18
      {1.25, {18, 11, 23}},  // 17.5 rounds up to 18
      {2, {28, 17, 35}},    {4, {56, 34, 70}},
  };
  for (const Case& c : cases) {
    // The font's advance is 1233/2048 em, so 56 px gives 33.7 and a width of 34, while the height
    // is 1.25 × 56 = 70.
    Result<CellSize> cells = measureCells(monospaceFace(), c.zoom);
    ASSERT_TRUE(cells.ok()) << cells.error().message;
    EXPECT_EQ(*cells, c.cells) << "zoom " << c.zoom;
  }
}

TEST_F(PngRasterTest, PictureSizeIsTheGridTimesZoomedCellsAndPixelRatio) {
  struct Case {
    double zoom;
    double pixelRatio;
    std::uint32_t width;
    std::uint32_t height;
  };
  // Two columns (the longest line) by three lines.
  const std::string art = "ab\nc\n";
  // The newline at the end opens a third, empty line that still takes up a row: 3 × 18 = 54 at
  // zoom 1.
  const Case cases[] = {
      {0.25, 1, 6, 15}, {1, 1, 18, 54},   {2, 1, 34, 105},      {4, 1, 68, 210},
      {1, 2, 36, 108},  {1, 1.5, 27, 81}, {1.25, 1.5, 33, 103},  // 22 × 1.5, 69 × 1.5 rounded down
  };
  for (const Case& c : cases) {
    RasterOptions options;
    options.zoom = c.zoom;
    options.pixelRatio = c.pixelRatio;
    Result<std::string> png = renderArtPng(art, monospaceFace(), options);
    ASSERT_TRUE(png.ok()) << png.error().message;
    // The fixed start of a PNG is an 8-byte signature, a 4-byte chunk length and the type "IHDR"
    // at 12, then the width at 16 and the height at 20. The length check keeps these reads inside
    // the string.
    ASSERT_GT(png->size(), 24u);
    EXPECT_EQ(png->substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(*png, 16), c.width) << "zoom " << c.zoom << " ratio " << c.pixelRatio;
    EXPECT_EQ(bigEndian(*png, 20), c.height) << "zoom " << c.zoom << " ratio " << c.pixelRatio;
  }
}

TEST_F(PngRasterTest, GreyCharactersOnTheGroundSpacesAndShortLinesLeftBare) {
  // Row 0: a block, two spaces, a block. Row 1: a block, then nothing.
  Result<std::string> png = renderArtPng("█  █\n█", monospaceFace());
  ASSERT_TRUE(png.ok()) << png.error().message;
  const Bitmap bitmap = decodePng(*png);
  const CellSize cells{14, 9, 18};
  // Decoded sizes are asserted first, because the pixel reads below do no range checks of their
  // own.
  ASSERT_EQ(bitmap.width, 4 * cells.width);
  ASSERT_EQ(bitmap.height, 2 * cells.height);
  EXPECT_EQ(cellCentre(bitmap, cells, 0, 0), TextColor);
  EXPECT_EQ(cellCentre(bitmap, cells, 3, 0), TextColor);
  EXPECT_EQ(cellCentre(bitmap, cells, 0, 1), TextColor);
  // A glyph may reach a pixel into the next cell, as it does on the canvas: the cell at (2, 0)
  // touches the block beside it, so only its centre is checked.
  EXPECT_TRUE(cellIsGround(bitmap, cells, 1, 0)) << "a space is not drawn";
  EXPECT_EQ(cellCentre(bitmap, cells, 2, 0), GroundColor);
  // Row 1 holds one character, so columns 1 to 3 exist only because row 0 is longer.
  for (int column = 1; column < 4; ++column) {
    EXPECT_TRUE(cellIsGround(bitmap, cells, column, 1)) << "past the end of a short line";
  }
}

TEST_F(PngRasterTest, BlockAndBoxCharactersAreTheCoresGeometryPixelForPixel) {
  // Every pixel is the grey where the geometry covers it and the ground elsewhere, at device
  // ratios whose cells are whole and fractional pixels wide.
  const std::string art = "█▀▄░▒\n═╬║▐┼\n▓▌─│▚";
  const std::u32string chars = decodeUtf8(art);
  for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
    Result<Bitmap> bitmap = drawArt(art, monospaceFace(), {.zoom = 1, .pixelRatio = ratio});
    ASSERT_TRUE(bitmap.ok()) << bitmap.error().message;
    // Has to equal the grid drawArt builds at zoom 1, or the rectangles would be expected at other
    // pixels. At ratio 1.5 a cell is 13.5 wide.
    const CellGrid grid{9 * ratio, 18 * ratio};
    std::vector<bool> inked(static_cast<std::size_t>(bitmap->width) * bitmap->height, false);
    // Marks the pixels a rectangle covers. The picture's width is rounded down, 67.5 to 67 at
    // ratio 1.5, so a rectangle in the last column may pass the edge and is cut there.
    const auto ink = [&](const PixelRect& r) {
      for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
          if (x < bitmap->width && y < bitmap->height) {
            inked[static_cast<std::size_t>(y) * bitmap->width + x] = true;
          }
        }
      }
    };
    for (int i = 0; i < 15; ++i) {
      // Each row is five characters and a newline, so i / 5 newlines are skipped: i = 5 reads
      // chars[6], the first character of row 1.
      const CellGraphic g = cellGraphicAt(chars[i + i / 5], grid, i % 5, i / 5);
      for (const PixelRect& r : g.rects)
        ink(r);
      // The expectation is built from rectangles and shades alone. A character drawn with paths
      // has smoothed edges and would not fit this two-colour comparison.
      for (const Shade& shade : g.shades) {
        for (const PixelRect& r : shadeRects(shade))
          ink(r);
      }
    }
    for (int y = 0; y < bitmap->height; ++y) {
      for (int x = 0; x < bitmap->width; ++x) {
        ASSERT_EQ(bitmap->pixel(x, y),
                  inked[static_cast<std::size_t>(y) * bitmap->width + x] ? TextColor : GroundColor)
            << "ratio " << ratio << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(PngRasterTest, RowsOfFullBlocksLeaveNoSeamAtAnyZoomOrRatio) {
  for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
    // Quarter steps are exact in binary, so the loop does reach MaxZoom: 16 zooms at each of 4
    // ratios.
    for (double zoom = MinZoom; zoom <= MaxZoom; zoom += ZoomStep) {
      Result<Bitmap> bitmap =
          drawArt("████\n████", monospaceFace(), {.zoom = zoom, .pixelRatio = ratio});
      ASSERT_TRUE(bitmap.ok()) << bitmap.error().message;
      // With both rows full, every pixel must be the exact grey. A gap between cells, or an edge
      // pixel painted at part strength, would lower the count.
      ASSERT_EQ(countPixels(*bitmap, TextColor),
                static_cast<std::size_t>(bitmap->width) * bitmap->height)
          << "zoom " << zoom << " ratio " << ratio;
    }
  }
}

TEST_F(PngRasterTest, LettersAreGreyBlendedOverTheGround) {
  Result<Bitmap> bitmap = drawArt("Mg", monospaceFace(), {});
  ASSERT_TRUE(bitmap.ok()) << bitmap.error().message;
  std::size_t drawn = 0;
  for (int y = 0; y < bitmap->height; ++y) {
    for (int x = 0; x < bitmap->width; ++x) {
      const Rgb p = bitmap->pixel(x, y);
      // Counts whatever differs from the ground, smoothed edges included.
      drawn += p == GroundColor ? 0 : 1;
      // Anti-aliased edges mix the grey into the blue ground; no other colour appears.
      ASSERT_EQ(p.r, p.g) << x << "," << y;
      // Ground and grey each have equal red and green, 0 and 170, so any mix of them keeps the two
      // equal and no higher than 170.
      ASSERT_LE(p.r, TextColor.r) << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 40u);
  // At least one pixel must be fully covered, which shows that full coverage reaches the exact
  // text colour and not just something near it.
  EXPECT_GE(countPixels(*bitmap, TextColor), 1u);
}

TEST_F(PngRasterTest, BlanksOnlyLeaveTheWholeGroundVisible) {
  // The first line has three spaces, so the art is not empty and a picture is drawn, unlike the
  // newline-only case in BadInputIsAnError.
  Result<Bitmap> bitmap = drawArt("   \n\t \r", monospaceFace(), {});
  ASSERT_TRUE(bitmap.ok()) << bitmap.error().message;
  EXPECT_EQ(countPixels(*bitmap, GroundColor),
            static_cast<std::size_t>(bitmap->width) * bitmap->height);
}

TEST_F(PngRasterTest, RainbowColoursReplaceTheGreyWhenAsked) {
  struct Case {
    const char* style;
    std::string art;
    int column;
    int row;
    Rgb color;
  };
  const std::string sixteen =
      "████████████████";  // 16 columns: the horizontal rainbow runs through all 16 colours
  // Full blocks are used so that the centre of a cell carries the pure rainbow colour, with no
  // ground mixed in.
  const Case cases[] = {
      {"horizontal", sixteen, 0, 0, {0xff, 0x00, 0x00}},
      {"horizontal", sixteen, 1, 0, {0xff, 0x44, 0x00}},
      {"horizontal", sixteen, 15, 0, {0xff, 0x00, 0x88}},
      {"vertical", "█\n█\n█", 0, 0, {0xff, 0x00, 0x00}},
      {"vertical", "█\n█\n█", 0, 2, {0xff, 0x00, 0x88}},
      {"diagonal", "██\n██", 1, 1, {0x00, 0x00, 0xff}},  // 2 / 3 × 15 = 10
      {"horizontal", "█", 0, 0, {0xff, 0x00, 0x00}},     // one column: red throughout
  };
  for (const Case& c : cases) {
    RasterOptions options;
    options.rainbowStyle = c.style;
    Result<std::string> png = renderArtPng(c.art, monospaceFace(), options);
    ASSERT_TRUE(png.ok()) << png.error().message;
    const Bitmap bitmap = decodePng(*png);
    EXPECT_EQ(cellCentre(bitmap, CellSize{14, 9, 18}, c.column, c.row), c.color)
        << c.style << " at " << c.column << "," << c.row;
    // No grey may remain anywhere, so the style has to reach every block and not just the cell
    // looked at above.
    EXPECT_EQ(countPixels(bitmap, TextColor), 0u) << c.style;
  }
}

TEST_F(PngRasterTest, BadInputIsAnError) {
  struct Case {
    const char* name;
    std::string art;
    double zoom;
    double pixelRatio;
    const char* rainbowStyle;  // nullptr: none
    std::string message;
  };
  // NaN compares false with everything, so this case covers the way the zoom check is phrased.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 200 lines of 400 characters: at zoom 4 that is 400 × 34 = 13600 by 200 × 70 = 14000, each side
  // within 16384 but the area far above 2^26. This reaches the area limit without tripping the
  // side limit.
  std::string tallArt = std::string(400, 'x');
  for (int line = 1; line < 200; ++line) {
    tallArt += "\n" + std::string(400, 'x');
  }
  // Each row breaks one rule and leaves the other values valid, so the message shows which check
  // refused it. The widths follow from the 34-pixel cell at zoom 4: 500 columns make 17000, and
  // 3000000 columns at ratio 4 make 408000000.
  const Case cases[] = {
      {"empty art", "", 1, 1, nullptr, "Nothing to draw: the art is empty"},
      {"only empty lines", "\n\n", 1, 1, nullptr, "Nothing to draw: the art is empty"},
      {"zoom too small", "a", 0.2, 1, nullptr, "Zoom must be between 0.25 and 4, not 0.2"},
      {"zoom too large", "a", 4.25, 1, nullptr, "Zoom must be between 0.25 and 4, not 4.25"},
      {"zoom not a number", "a", nan, 1, nullptr, "Zoom must be between 0.25 and 4, not nan"},
      {"no pixel ratio", "a", 1, 0, nullptr, "Pixel ratio must be above 0 and at most 4, not 0"},
      {"ratio too large", "a", 1, 8, nullptr, "Pixel ratio must be above 0 and at most 4, not 8"},
      {"unknown rainbow", "a", 1, 1, "sideways",
       "Unknown rainbow style: sideways (horizontal, vertical or diagonal)"},
      {"too wide", std::string(500, 'x'), 4, 1, nullptr,
       "Picture too large: 17000 x 70 pixels (at most 16384 a side and 67108864 in all)"},
      {"too many pixels", tallArt, 4, 1, nullptr,
       "Picture too large: 13600 x 14000 pixels (at most 16384 a side and 67108864 in all)"},
      {"far too many", std::string(3'000'000, 'x'), 4, 4, nullptr,
       "Picture too large: 408000000 x 280 pixels (at most 16384 a side and 67108864 in all)"},
      {"under one pixel", "a", 0.25, 0.25, nullptr,
       "Picture too small: under one pixel at this zoom and pixel ratio"},
  };
  for (const Case& c : cases) {
    RasterOptions options;
    options.zoom = c.zoom;
    options.pixelRatio = c.pixelRatio;
    // A null style leaves the option unset, which means plain grey, instead of building a string
    // from a null pointer.
    if (c.rainbowStyle != nullptr) {
      options.rainbowStyle = c.rainbowStyle;
    }
    Result<std::string> png = renderArtPng(c.art, monospaceFace(), options);
    ASSERT_FALSE(png.ok()) << c.name;
    EXPECT_EQ(png.error().message, c.message) << c.name;
  }
}

TEST(PngRaster, UnreadableFaceIsAnError) {
  for (std::string_view face : {std::string_view(), std::string_view("not a font file")}) {
    Result<std::string> png = renderArtPng("a", face);
    ASSERT_FALSE(png.ok());
    // rfind with position 0 tests for a prefix. The rest of the message is FreeType's own wording,
    // which the test leaves open.
    EXPECT_EQ(png.error().message.rfind("Cannot read the monospace face: ", 0), 0u)
        << png.error().message;
    EXPECT_FALSE(measureCells(face, 1).ok());
  }
}

TEST(EncodePng, RoundTripsPixelsAndRefusesMismatchedBitmaps) {
  // Two pixels of three bytes, six in all, which is the size encodePng demands. Low and high
  // values side by side would show swapped channels or altered levels.
  Bitmap bitmap{2, 1, {1, 2, 3, 250, 251, 252}};
  Result<std::string> png = encodePng(bitmap);
  ASSERT_TRUE(png.ok()) << png.error().message;
  const Bitmap decoded = decodePng(*png);
  EXPECT_EQ(decoded.width, 2);
  EXPECT_EQ(decoded.height, 1);
  EXPECT_EQ(decoded.rgb, bitmap.rgb);

  // The first has no size at all; the second claims 2 × 2 pixels, which need 12 bytes, and holds
  // 3.
  for (const Bitmap& bad : {Bitmap{}, Bitmap{2, 2, {0, 0, 0}}}) {
    Result<std::string> refused = encodePng(bad);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message,
              "Cannot encode the picture: it is empty or its pixels do not match its size");
  }
}

// The limits the faces check before they draw (the command line measures a long text's first
// lines against them): a side and the area, each inclusive.
TEST(PictureLimits, ASideAndTheAreaAreEachInclusive) {
  // 16384 × 4096 and 8192 × 8192 are both exactly 67108864, while one more row of 8192 goes over.
  // The cases of 16385 by 1 fail on the side alone. A size of 0 by 0 fits, because drawArt refuses
  // too small a picture in a separate check.
  const struct {
    double width;
    double height;
    bool fits;
  } cases[] = {
      {16384, 4096, true}, {4096, 16384, true}, {16385, 1, false}, {1, 16385, false},
      {8192, 8192, true},  {8192, 8193, false}, {0, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureFits(c.width, c.height), c.fits) << c.width << " x " << c.height;
  }
  EXPECT_EQ(pictureSizeText(17000, 70),
            "17000 x 70 pixels (at most 16384 a side and 67108864 in all)");
}

}  // namespace
}  // namespace quillon::output
