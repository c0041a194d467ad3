// What the command line does to the finished art: figlet's justification and toilet's filters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/fonts/figure_justify.h"

namespace quillon::cli {

// figlet's justification within `width` columns, as the font engine moves each figure line:
// nothing for Left and Auto, or when there is no width.
fonts::FigureJustify figureJustify(Justify justify, int width);

// Each line of a finished art moved right as `figureJustify` moves a figure line: for an art
// that is one block (framed, padded, shadowed), which moves as a whole.
std::string justifyArt(std::string art, Justify justify, int width);

// The art without the blank rows above and below it and the blank columns left and right of it,
// each row as wide as the widest (as toilet crops).
//   cropArt("    \n  ab  \n   c \n    ") == "ab\n c"
//   cropArt(" a  \n bb ") == "a \nbb"
std::string cropArt(std::string_view art);

// toilet's filters, in order: "crop", "flip" (mirrored left to right), "flop" (upside down),
// "180" (both), each turning the characters as toilet does, and "border" (a single-line frame).
std::string applyFilters(std::string art, const std::vector<std::string>& filters);

}  // namespace quillon::cli
