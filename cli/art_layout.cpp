/*
 * Moves, crops and filters an art after it has been drawn. Justifying and cropping split the UTF-8
 * text into lines of code points, work out the new rows and hand them to an `ArtWriter`, which
 * builds the text again. Positions therefore count characters, not bytes or screen columns.
 * `applyFilters` chains such steps, each reading the result of the one before.
 */
#include "cli/art_layout.h"

#include <algorithm>

#include "cli/toilet_filters.h"
#include "cli/toilet_rotation.h"
#include "core/common/art_text.h"
#include "core/generate/effect_stages.h"
#include "core/generate/frames.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

fonts::FigureJustify figureJustify(Justify justify, int width) {
  if (width <= 0 || (justify != Justify::Center && justify != Justify::Right)) {
    return {};
  }
  return {justify == Justify::Center ? fonts::FigureAlign::Center : fonts::FigureAlign::Right,
          static_cast<std::size_t>(width)};
}

std::string justifyArt(std::string art, Justify justify, int width) {
  const fonts::FigureJustify moved = figureJustify(justify, width);
  // Left stands here for Auto and for a missing width too; the art goes back undecoded, with its
  // bytes untouched.
  if (moved.align == fonts::FigureAlign::Left) {
    return art;
  }
  const ArtLines lines(art);
  std::size_t bytes = art.size();
  lines.eachLength([&](std::size_t length) { bytes += moved.shift(length); });
  generate::ArtWriter out(bytes);
  std::u32string shifted;
  lines.each([&](const std::u32string& line) {
    shifted.assign(moved.shift(line.size()), U' ');
    shifted += line;
    out.take(shifted);
  });
  return out.text();
}

namespace {

bool blank(std::u32string_view line) {
  return line.find_first_not_of(U' ') == std::u32string_view::npos;
}

// Where the ink of an art lies: its first and last rows that are not blank (`rows` is empty when
// there are none) and the columns from its leftmost to past its rightmost ink.
struct Ink {
  // The minimums start at npos and the maximums at 0, so that the first row with ink sets all
  // four.
  std::size_t firstRow = std::u32string::npos;
  std::size_t lastRow = 0;
  std::size_t left = std::u32string::npos;
  std::size_t right = 0;
};

Ink findInk(const ArtLines& lines) {
  Ink ink;
  std::size_t row = 0;
  lines.each([&](const std::u32string& line) {
    if (!blank(line)) {
      ink.firstRow = std::min(ink.firstRow, row);
      ink.lastRow = row;
      ink.left = std::min(ink.left, line.find_first_not_of(U' '));
      ink.right = std::max(ink.right, line.find_last_not_of(U' ') + 1);
    }
    ++row;
  });
  return ink;
}

}  // namespace

std::string cropArt(std::string_view art) {
  const ArtLines lines(art);
  // For the rows "  x ", "      " and " y  " the ink runs from column 1 up to 3, which gives " x",
  // "  " and "y ".
  const Ink ink = findInk(lines);
  generate::ArtWriter out(art.size());
  if (ink.firstRow == std::u32string::npos) {
    return out.text();
  }
  // The box around the ink, as toilet crops: every row as wide as the widest reach.
  std::size_t row = 0;
  std::u32string cropped;
  lines.each([&](const std::u32string& line) {
    if (row >= ink.firstRow && row <= ink.lastRow) {
      // A row between inked ones can be shorter than `left`, and a start past its end would throw:
      // an empty row with `left` 2 starts at 0.
      cropped.assign(line, std::min(ink.left, line.size()));
      cropped.resize(ink.right - ink.left, U' ');
      out.take(cropped);
    }
    ++row;
  });
  return out.text();
}

std::string applyFilters(std::string art, const std::vector<std::string>& filters) {
  for (const std::string& filter : filters) {
    // A name that matches no branch leaves the art as it is, and a repeated name is applied again.
    if (filter == "crop") {
      art = cropArt(art);
    } else if (filter == "flip") {
      art = toiletFlip(art);
    } else if (filter == "flop") {
      art = toiletFlop(art);
    } else if (filter == "180") {
      art = toiletRotate180(art);
    } else if (filter == "left") {
      art = toiletRotateLeft(art);
    } else if (filter == "right") {
      art = toiletRotateRight(art);
    } else if (filter == "border") {
      art = generate::frameArt(art, "single");
    }
  }
  return art;
}

}  // namespace quillon::cli
