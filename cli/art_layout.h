// What the command line does to the finished art: figlet's justification and toilet's filters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

namespace quillon::cli {

// Each line moved right within `width` columns as figlet does: centred lines get half the room
// left of them (rounded down), right-justified ones all of it but one column. Nothing changes
// for Left, or when there is no width.
std::string justifyArt(std::string_view art, Justify justify, int width);

// The same for rows on their way out, each ended by an LF (the last one may lack it): appends
// them to `out`, moved as justifyArt moves them.
void appendJustifiedRows(std::string& out, std::string_view rows, Justify justify, int width);

// The art without the blank rows above and below it and the blank columns left and right of it.
//   cropArt("    \n  ab  \n   c \n    ") == "ab\n c"
std::string cropArt(std::string_view art);

// toilet's filters, in order: "crop", "flip" (mirrored left to right), "flop" (upside down),
// "180" (both), each turning the characters as toilet does, and "border" (a single-line frame).
std::string applyFilters(std::string art, const std::vector<std::string>& filters);

}  // namespace quillon::cli
