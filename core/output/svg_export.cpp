/*
 * Turns art into one SVG string. buildSvg checks the options and hands them to an SvgWriter, which
 * walks the lines, cuts each into runs of one kind and colour, and appends their elements to a
 * shared body. Shaded cells also record the patterns they refer to, so the head with its
 * definitions can be built only after the last row. A writer serves for one picture, because
 * write() gives its body away.
 */
#include "core/output/svg_export.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/generate/rainbow.h"
#include "core/output/cell_graphics.h"

namespace quillon::output {

namespace {

// Where the text's baseline sits below the top of its cell, in em: the preview draws each
// character from the top of its em box, whose baseline lies about this far down in monospace faces.
constexpr double BaselineEm = 0.8;
// Fixes the column width without measuring a font: at size 14 the advance is 8.4, which gives a
// cell 9 wide.
constexpr double AdvanceOfMEm = 0.6;

// Writes at most three decimals and no trailing zeros, so 11.2 gives "11.2" and 18.0 gives "18". A
// tiny negative value gives "0", since it passes through an integer.
std::string number(double value) {
  const double rounded = std::round(value * 1000) / 1000;
  if (rounded == std::floor(rounded)) {
    return std::to_string(static_cast<long long>(rounded));
  }
  std::string text = std::to_string(rounded);
  // Whole values have already returned, so a nonzero decimal remains and the erase cannot leave a
  // bare point at the end.
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

bool drawsNothing(char32_t c) {
  // Spaces are ground; control characters are not allowed in XML and draw nothing anyway.
  return c == U' ' || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFE ||
         c == 0xFFFF;
}

void appendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    default:
      appendUtf8(out, c);
  }
}

// Uses relative steps after the move, with z drawing the fourth side: a 9 by 18 cell in the second
// row is "M0 18h9v18h-9z". Each rectangle is closed, so many can follow one another in one path.
void appendRect(std::string& d, const PixelRect& r) {
  d += "M" + number(r.x) + " " + number(r.y) + "h" + number(r.width) + "v" + number(r.height) +
       "h" + number(-r.width) + "z";
}

void appendPath(std::string& d, const CellPath& path) {
  d += "M" + number(path.startX) + " " + number(path.startY);
  for (const PathStep& step : path.steps) {
    if (step.kind == PathStep::Kind::Line) {
      d += "L" + number(step.x) + " " + number(step.y);
    } else {
      // After the two radii come no rotation and the small arc. The last flag is the sweep, where
      // 1 means clockwise because y grows downwards in SVG.
      d += "A" + number(step.radius) + " " + number(step.radius) + " 0 0 " +
           (step.clockwise ? "1 " : "0 ") + number(step.x) + " " + number(step.y);
    }
  }
  if (path.filled()) {
    d += "z";
  }
}

char shadeLetter(ShadeLevel level) {
  return level == ShadeLevel::Light ? 'l' : level == ShadeLevel::Medium ? 'm' : 'd';
}

// The id of a shade's pattern in one colour: "shade-m-aaaaaa".
std::string patternId(ShadeLevel level, std::string_view colour) {
  std::string id = "shade-";
  id.push_back(shadeLetter(level));
  id += "-";
  // Skips the leading "#", so the colour must not be empty. The definition and the url() reference
  // both get their id here, which keeps them equal.
  for (char c : colour.substr(1)) {
    id.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return id;
}

struct PatternKey {
  ShadeLevel level;
  std::string colour;
  int dotWidth;
  int dotHeight;
  bool operator<(const PatternKey& o) const {
    // Compares all four fields, so the set drops only true duplicates, and its order keeps the
    // definitions the same from run to run.
    return std::tie(colour, level, dotWidth, dotHeight) <
           std::tie(o.colour, o.level, o.dotWidth, o.dotHeight);
  }
};

// One tile of a shade: four dots across and two down, the pattern's period.
std::string patternElement(const PatternKey& key) {
  const int width = 4 * key.dotWidth;
  const int height = 2 * key.dotHeight;
  std::string d;
  for (int y = 0; y < height; y += key.dotHeight) {
    for (int x = 0; x < width; x += key.dotWidth) {
      // Asks about the top left pixel of each dot and lets it stand for the whole dot. With 1 by 1
      // dots the tile is 4 by 2, and a light shade inks the dots at 0,0 and 2,1.
      if (shadeInks(key.level, key.dotWidth, key.dotHeight, x, y)) {
        appendRect(d, {x, y, key.dotWidth, key.dotHeight});
      }
    }
  }
  return "<pattern id=\"" + patternId(key.level, key.colour) +
         "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + number(width) +
         "\" height=\"" + number(height) + "\"><path fill=\"" + key.colour + "\" d=\"" + d +
         "\"/></pattern>";
}

class SvgWriter {
 public:
  SvgWriter(std::string_view art, const CellSize& cells, const SvgOptions& options)
      : lines_(art),
        cells_(cells),
        options_(options),
        grid_{static_cast<double>(cells.width), static_cast<double>(cells.height)},
        rows_(static_cast<int>(lines_.count())),
        columns_(static_cast<int>(lines_.longest())) {}

  std::string write() {
    int row = 0;
    // Must run before the head is put together, because the rows fill patterns_.
    lines_.each([&](const std::u32string& line) { writeRow(line, row++); });
    const std::string width = number(columns_ * cells_.width);
    const std::string height = number(rows_ * cells_.height);
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    if (!patterns_.empty()) {
      head += "<defs>";
      for (const PatternKey& key : patterns_) {
        head += patternElement(key);
      }
      head += "</defs>\n";
    }
    head += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
            hexColor(GroundColor) + "\"/>\n";
    head += "<g font-family=\"monospace\" font-size=\"" + number(cells_.fontSize) +
            "\" xml:space=\"preserve\">\n";
    // The head is known only once the body has named its patterns. Put in front of the body, it
    // usually fits the room the body's growth left, so a large drawing is not copied whole.
    body_.insert(0, head);
    body_ += "</g>\n</svg>\n";
    // A member is not moved by a plain return, so the move avoids copying the whole drawing.
    return std::move(body_);
  }

 private:
  std::string colourAt(int row, int column) const {
    if (options_.rainbowStyle) {
      // Passes the size of the whole art, so the colours are spread over the picture and not over
      // a single line or run. The style has been checked in buildSvg.
      return std::string(
          generate::rainbowColor(row, column, rows_, columns_, *options_.rainbowStyle));
    }
    return hexColor(TextColor);
  }

  // Takes the longest run from each inked cell. In "█ b" the blank is skipped and the block and
  // the letter become two elements. Blanks still count as columns, so what follows keeps its
  // place.
  void writeRow(const std::u32string& line, int row) {
    const int length = static_cast<int>(line.size());
    int column = 0;
    while (column < length) {
      const char32_t c = line[static_cast<std::size_t>(column)];
      if (drawsNothing(c)) {
        ++column;
        continue;
      }
      const bool graphic = isCellGraphic(c);
      const std::string colour = colourAt(row, column);
      int end = column + 1;
      while (end < length) {
        const char32_t next = line[static_cast<std::size_t>(end)];
        // A blank also ends a run, so no space or control character reaches writeText or
        // writeGraphics.
        if (drawsNothing(next) || isCellGraphic(next) != graphic || colourAt(row, end) != colour) {
          break;
        }
        ++end;
      }
      if (graphic) {
        writeGraphics(line, row, column, end, colour);
      } else {
        writeText(line, row, column, end, colour);
      }
      column = end;
    }
  }

  void writeText(const std::u32string& line, int row, int from, int to, const std::string& colour) {
    std::string xs;
    std::string text;
    for (int column = from; column < to; ++column) {
      // One x is written for each character, in the same order as the text. This pins letters to
      // the grid even if the viewer's font has another advance: three cells of width 9 give "0 9
      // 18".
      xs += (column > from ? " " : "") + number(column * cells_.width);
      appendEscaped(text, line[static_cast<std::size_t>(column)]);
    }
    // At size 14 and cell height 18 the first row's baseline is 0.8 * 14 = 11.2 and the second's
    // is 29.2.
    const double baseline = row * cells_.height + BaselineEm * cells_.fontSize;
    body_ += "<text x=\"" + xs + "\" y=\"" + number(baseline) + "\" fill=\"" + colour + "\">" +
             text + "</text>\n";
  }

  // Collects the shapes of the whole run before writing, so a row of blocks becomes one path.
  // Fills come first, then shades by level, then strokes by width, whatever the order of the
  // characters.
  void writeGraphics(const std::u32string& line,
                     int row,
                     int from,
                     int to,
                     const std::string& colour) {
    std::string filled;
    std::map<ShadeLevel, std::string> shaded;
    std::map<double, std::string> stroked;
    for (int column = from; column < to; ++column) {
      const CellGraphic g =
          cellGraphicAt(line[static_cast<std::size_t>(column)], grid_, column, row);
      for (const PixelRect& r : g.rects) {
        appendRect(filled, r);
      }
      for (const Shade& shade : g.shades) {
        patterns_.insert({shade.level, colour, shade.dotWidth, shade.dotHeight});
        appendRect(shaded[shade.level], shade.area);
      }
      for (const CellPath& path : g.paths) {
        // Only the chosen branch is evaluated, so a filled path does not leave an empty entry in
        // stroked.
        appendPath(path.filled() ? filled : stroked[path.strokeWidth], path);
      }
    }
    if (!filled.empty()) {
      body_ += "<path fill=\"" + colour + "\" d=\"" + filled + "\"/>\n";
    }
    for (const auto& [level, d] : shaded) {
      body_ += "<path fill=\"url(#" + patternId(level, colour) + ")\" d=\"" + d + "\"/>\n";
    }
    for (const auto& [width, d] : stroked) {
      body_ += "<path fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) +
               "\" d=\"" + d + "\"/>\n";
    }
  }

  // lines_ must stay declared before rows_ and columns_, which are initialised from it.
  ArtLines lines_;
  CellSize cells_;
  // Held by reference, so the caller's options must outlive the writer.
  const SvgOptions& options_;
  CellGrid grid_;
  int rows_;
  int columns_;
  std::string body_;
  std::set<PatternKey> patterns_;
};

}  // namespace

CellSize svgCellSize(double zoom) {
  const int size = previewFontSize(zoom);
  return cellSizeFor(size, AdvanceOfMEm * size);
}

Result<std::string> buildSvg(std::string_view art, const SvgOptions& options) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(options.zoom >= MinZoom && options.zoom <= MaxZoom)) {
    return Error{"The SVG zoom is a number from 0.25 to 4."};
  }
  if (options.rainbowStyle &&
      std::find(generate::RainbowStyles.begin(), generate::RainbowStyles.end(),
                *options.rainbowStyle) == generate::RainbowStyles.end()) {
    return Error{"Unknown rainbow style: " + *options.rainbowStyle};
  }
  return SvgWriter(art, svgCellSize(options.zoom), options).write();
}

}  // namespace quillon::output
