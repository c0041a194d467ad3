/*
 * Turns art text and a monospace face held in memory into an RGB bitmap, and that bitmap into PNG
 * bytes. drawArt checks the options, the art, the face and the picture's size in that order before
 * it allocates pixels, then walks the lines and sends each visible character either to the cell
 * geometry or to a FreeType glyph. Cell sizes come from cellsOf both here and in measureCells, so
 * a measured cell agrees with a drawn one. FreeType and libpng failures come back as Error values
 * with their messages.
 */
#include "core/output/raster/png_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <type_traits>
#include <unordered_map>

#include "core/common/art_text.h"
#include "core/generate/rainbow.h"
#include "core/output/cell_graphics.h"
#include "core/output/raster/cell_painting.h"

namespace quillon::output {

namespace {

// The message in checkOptions spells this limit out as 4, so the two must change together.
constexpr double MaxPixelRatio = 4;

std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Fixed notation keeps large sizes readable; the default stream format would print 67108864 as
// 6.71089e+07.
std::string wholeNumberText(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << value;
  return out.str();
}

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// The face must be closed before its library: members are destroyed in reverse order.
struct OpenFace {
  LibraryHandle library;
  FaceHandle face;
};

Error freetypeError(std::string_view what, FT_Error code) {
  // FreeType returns null here when it is built without its error texts, hence the fallback to the
  // number.
  const char* text = FT_Error_String(code);
  return Error{std::string(what) + ": " +
               (text != nullptr ? std::string(text) : "FreeType error " + std::to_string(code))};
}

// FreeType reads the face from the caller's memory without copying it, so the bytes must outlive
// the returned OpenFace.
Result<OpenFace> openFace(std::string_view bytes) {
  FT_Library library = nullptr;
  if (FT_Error code = FT_Init_FreeType(&library)) {
    return freetypeError("Cannot start FreeType", code);
  }
  // The library is owned from here on, so the early returns below release it.
  OpenFace open{LibraryHandle(library), nullptr};
  FT_Face face = nullptr;
  if (FT_Error code = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                         static_cast<FT_Long>(bytes.size()), 0, &face)) {
    return freetypeError("Cannot read the monospace face", code);
  }
  open.face.reset(face);
  // cellsOf divides by units_per_EM, which has a meaning for scalable faces only.
  if (!FT_IS_SCALABLE(face)) {
    return Error{"Cannot read the monospace face: it has no outlines to scale"};
  }
  return open;
}

Result<void> checkZoom(double zoom) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(zoom >= MinZoom && zoom <= MaxZoom)) {
    return Error{"Zoom must be between 0.25 and 4, not " + numberText(zoom)};
  }
  return {};
}

Result<void> checkOptions(const RasterOptions& options) {
  if (Result<void> zoom = checkZoom(options.zoom); !zoom) {
    return zoom;
  }
  if (!(options.pixelRatio > 0 && options.pixelRatio <= MaxPixelRatio)) {
    return Error{"Pixel ratio must be above 0 and at most 4, not " +
                 numberText(options.pixelRatio)};
  }
  if (options.rainbowStyle) {
    bool known = false;
    for (std::string_view style : generate::RainbowStyles) {
      known = known || *options.rainbowStyle == style;
    }
    if (!known) {
      return Error{"Unknown rainbow style: " + *options.rainbowStyle +
                   " (horizontal, vertical or diagonal)"};
    }
  }
  return {};
}

// The advance goes from font units to pixels at the layout font size: 1233 units of 2048 at 14 px
// give 8.43, which cellSizeFor rounds up to 9. If the glyph cannot be loaded the advance stays 0
// and the width falls to the minimum of 1.
CellSize cellsOf(FT_Face face, double zoom) {
  const int fontSize = previewFontSize(zoom);
  // Unscaled, so the advance is the face's design value as a browser measures it, not a
  // hinted, already rounded one. A face without "M" measures its missing-glyph box, which
  // in a monospace face has the same advance.
  double advance = 0;
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 'M'), FT_LOAD_NO_SCALE) == 0) {
    advance = static_cast<double>(face->glyph->metrics.horiAdvance) * fontSize / face->units_per_EM;
  }
  return cellSizeFor(fontSize, advance);
}

// Text drawn with its baseline at the top hangs from the top of the em box. Browsers place that
// box with the face's typographic ascent and descent (OS/2), scaled to fill exactly one em; faces
// without them fall back to the ascent and descent FreeType reports.
double emAscentShare(FT_Face face) {
  double ascent = face->ascender;
  // FreeType gives the descender as a negative number below the baseline; the sign is turned so
  // that both parts add up to the height.
  double descent = -static_cast<double>(face->descender);
  // FreeType marks an absent OS/2 table with version 0xFFFF. The height must also be positive, or
  // the share below would mean nothing.
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->version != 0xFFFF && os2->sTypoAscender - os2->sTypoDescender > 0) {
    ascent = os2->sTypoAscender;
    descent = -static_cast<double>(os2->sTypoDescender);
  }
  return ascent + descent > 0 ? ascent / (ascent + descent) : 0.8;
}

// One rendered glyph: coverage 0 to 255, placed relative to the pen on the baseline.
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;
};

// Copies the coverage out of the face's glyph slot, because the next load overwrites it. On
// failure the glyph stays empty, and blendGlyph then draws nothing for it. A character the face
// lacks still renders, as the missing-glyph box.
Glyph renderGlyph(FT_Face face, char32_t c) {
  Glyph glyph;
  if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
    return glyph;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!gray && !mono) {
    return glyph;  // colour bitmaps are not drawn: the preview's text has one colour
  }
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  // The pitch steps one row down; when negative the rows are stored bottom first.
  const unsigned char* topRow =
      bitmap.pitch >= 0
          ? bitmap.buffer
          : bitmap.buffer - static_cast<std::ptrdiff_t>(bitmap.pitch) * (glyph.rows - 1);
  for (int y = 0; y < glyph.rows; ++y) {
    // With pitch -4 and 3 rows, topRow is buffer + 8 and the rows follow at offsets 8, 4 and 0.
    const unsigned char* row = topRow + static_cast<std::ptrdiff_t>(bitmap.pitch) * y;
    for (int x = 0; x < glyph.width; ++x) {
      // Mono bitmaps pack eight pixels into a byte, leftmost in the highest bit: x = 10 reads byte
      // 1, shifted right by 5. The result is widened to 0 or 255 so that both formats blend alike.
      const std::uint8_t value =
          gray ? row[x] : ((row[x / 8] >> (7 - x % 8)) & 1 ? std::uint8_t{255} : std::uint8_t{0});
      glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
    }
  }
  return glyph;
}

// Reads exactly "#RRGGBB" in either case; any other text yields the plain grey instead of an
// error. "#ff4400" gives 255, 68, 0.
Rgb parseHexColor(std::string_view text) {
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    return -1;
  };
  if (text.size() != 7 || text[0] != '#') {
    return TextColor;
  }
  int values[6];
  for (int i = 0; i < 6; ++i) {
    values[i] = nibble(text[i + 1]);
    if (values[i] < 0) {
      return TextColor;
    }
  }
  return Rgb{static_cast<std::uint8_t>(values[0] * 16 + values[1]),
             static_cast<std::uint8_t>(values[2] * 16 + values[3]),
             static_cast<std::uint8_t>(values[4] * 16 + values[5])};
}

// A canvas turns every ASCII blank into a space before drawing, so none of them shows.
bool isBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\f' || c == U'\r';
}

// Source-over with the glyph's coverage as alpha, on the sRGB values as a canvas blends.
void blendGlyph(Bitmap& bitmap, const Glyph& glyph, int penX, int baselineY, Rgb color) {
  const int originX = penX + glyph.left;
  // FreeType measures top upwards from the baseline while the bitmap's y grows downwards, hence
  // the subtraction.
  const int originY = baselineY - glyph.top;
  for (int y = 0; y < glyph.rows; ++y) {
    const int py = originY + y;
    // Glyphs may overhang the picture's edges; the parts outside are dropped here and in the
    // column test below.
    if (py < 0 || py >= bitmap.height) {
      continue;
    }
    for (int x = 0; x < glyph.width; ++x) {
      const int px = originX + x;
      const unsigned alpha = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
      if (px < 0 || px >= bitmap.width || alpha == 0) {
        continue;
      }
      std::uint8_t* pixel = &bitmap.rgb[(static_cast<std::size_t>(py) * bitmap.width + px) * 3];
      const std::uint8_t channels[3] = {color.r, color.g, color.b};
      for (int k = 0; k < 3; ++k) {
        // Adding 127 rounds to the nearest value: at alpha 128 the ground's blue 51 under the
        // grey's 170 becomes 111, where plain division would give 110.
        pixel[k] =
            static_cast<std::uint8_t>((pixel[k] * (255 - alpha) + channels[k] * alpha + 127) / 255);
      }
    }
  }
}

}  // namespace

// There is no range check: x and y must lie inside the bitmap.
Rgb Bitmap::pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Works in doubles so that the product of two huge sides, such as 408000000 by 280, cannot
// overflow.
bool pictureFits(double width, double height) {
  return width <= MostPictureSide && height <= MostPictureSide &&
         width * height <= MostPicturePixels;
}

std::string pictureSizeText(double width, double height) {
  return wholeNumberText(width) + " x " + wholeNumberText(height) + " pixels (at most " +
         wholeNumberText(MostPictureSide) + " a side and " + wholeNumberText(MostPicturePixels) +
         " in all)";
}

Result<CellSize> measureCells(std::string_view face, double zoom) {
  // Checked before the face is opened, so a bad zoom is the error reported even when the face is
  // unreadable too.
  if (Result<void> checked = checkZoom(zoom); !checked) {
    return checked.error();
  }
  Result<OpenFace> open = openFace(face);
  if (!open) {
    return open.error();
  }
  return cellsOf(open->face.get(), zoom);
}

Result<Bitmap> drawArt(std::string_view art, std::string_view face, const RasterOptions& options) {
  if (Result<void> checked = checkOptions(options); !checked) {
    return checked.error();
  }
  // Measured and drawn from the text a line at a time: a large art is refused before any of it
  // is decoded whole.
  const ArtLines lines(art);
  const std::size_t columns = lines.longest();
  // Art made of blanks alone has columns and passes; it comes out as bare ground.
  if (columns == 0) {
    return Error{"Nothing to draw: the art is empty"};
  }
  Result<OpenFace> open = openFace(face);
  if (!open) {
    return open.error();
  }
  FT_Face ftFace = open->face.get();
  const CellSize cells = cellsOf(ftFace, options.zoom);
  const double ratio = options.pixelRatio;

  // A canvas backing store takes whole pixels, dropping any fraction.
  const double width = std::floor(static_cast<double>(columns) * cells.width * ratio);
  const std::size_t rowCount = lines.count();
  const double height = std::floor(static_cast<double>(rowCount) * cells.height * ratio);
  if (!pictureFits(width, height)) {
    return Error{"Picture too large: " + pictureSizeText(width, height)};
  }
  // One 3-pixel cell at ratio 0.25 is 0.75 wide and floors to 0.
  if (width < 1 || height < 1) {
    return Error{"Picture too small: under one pixel at this zoom and pixel ratio"};
  }

  const double deviceFontSize = cells.fontSize * ratio;
  // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 14 px at ratio 1.5 is
  // 21, passed as 1344.
  if (FT_Error code = FT_Set_Char_Size(
          ftFace, 0, static_cast<FT_F26Dot6>(std::lround(deviceFontSize * 64)), 72, 72)) {
    return freetypeError("Cannot size the monospace face", code);
  }
  // The distance from the top of a row down to its baseline, in device pixels.
  const double emAscent = deviceFontSize * emAscentShare(ftFace);

  Bitmap bitmap;
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(height);
  bitmap.rgb.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 3);
  // The ground has to be in place before any character, because blending mixes with what the
  // bitmap already holds.
  for (std::size_t i = 0; i < bitmap.rgb.size(); i += 3) {
    bitmap.rgb[i] = GroundColor.r;
    bitmap.rgb[i + 1] = GroundColor.g;
    bitmap.rgb[i + 2] = GroundColor.b;
  }

  // Each distinct character is rendered once. A Glyph holds neither colour nor position, so the
  // cached one serves any cell and any rainbow colour.
  std::unordered_map<char32_t, Glyph> glyphs;
  // Cells may be fractional in device pixels: 9 wide at ratio 1.5 is 13.5.
  const CellGrid grid{cells.width * ratio, cells.height * ratio};
  const LineWeights weights = lineWeightsFor(grid);
  const int lineCount = static_cast<int>(rowCount);
  const int columnCount = static_cast<int>(columns);
  int y = 0;
  lines.each([&](const std::u32string& line) {
    // Computed from the row number, not added up row by row, so rounding errors do not build up
    // down the picture.
    const int baselineY = static_cast<int>(std::lround(y * cells.height * ratio + emAscent));
    for (int x = 0; x < static_cast<int>(line.size()); ++x) {
      const char32_t c = line[x];
      // Skipped blanks still advance x, so the characters after them keep their columns and
      // rainbow colours.
      if (isBlank(c)) {
        continue;
      }
      const Rgb color = options.rainbowStyle
                            ? parseHexColor(generate::rainbowColor(y, x, lineCount, columnCount,
                                                                   *options.rainbowStyle))
                            : TextColor;
      // Block and box characters are geometry, as the preview draws them, not the face's glyphs.
      if (isCellGraphic(c)) {
        paintCellGraphic(bitmap, c, cellBoxAt(grid, x, y), weights, color);
        continue;
      }
      auto found = glyphs.find(c);
      if (found == glyphs.end()) {
        found = glyphs.emplace(c, renderGlyph(ftFace, c)).first;
      }
      // Rounded to a whole pixel because the cached coverage has no sub-pixel shift: at ratio 1.5,
      // column 1 starts at 13.5 and is drawn from 14.
      const int penX = static_cast<int>(std::lround(x * cells.width * ratio));
      blendGlyph(bitmap, found->second, penX, baselineY, color);
    }
    // Must advance once per line, since both the baseline and the rainbow colour depend on it.
    ++y;
  });
  return bitmap;
}

Result<std::string> encodePng(const Bitmap& bitmap) {
  // libpng gets a bare pointer and the dimensions, so a buffer shorter than they promise would be
  // read past its end. The first two tests also keep negative sizes out of the casts.
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rgb.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 3) {
    return Error{"Cannot encode the picture: it is empty or its pixels do not match its size"};
  }
  // libpng frees its state after every call, failed or not, so each call gets a fresh record.
  const auto describe = [&bitmap] {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGB;
    return image;
  };
  png_image measuring = describe();
  png_alloc_size_t size = 0;
  // A first pass without an output buffer reports the bytes needed. The row stride of 0 tells
  // libpng that rows follow each other without padding, as in Bitmap.
  if (!png_image_write_get_memory_size(measuring, size, 0, bitmap.rgb.data(), 0, nullptr)) {
    return Error{std::string("Cannot encode the picture: ") + measuring.message};
  }
  std::string png(size, '\0');
  png_image writing = describe();
  if (!png_image_write_to_memory(&writing, png.data(), &size, 0, bitmap.rgb.data(), 0, nullptr)) {
    return Error{std::string("Cannot encode the picture: ") + writing.message};
  }
  // The second pass sets size to the bytes it wrote, so the string ends where the PNG does.
  png.resize(size);
  return png;
}

Result<std::string> renderArtPng(std::string_view art,
                                 std::string_view face,
                                 const RasterOptions& options) {
  Result<Bitmap> bitmap = drawArt(art, face, options);
  if (!bitmap) {
    return bitmap.error();
  }
  return encodePng(*bitmap);
}

}  // namespace quillon::output
