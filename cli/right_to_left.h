// figlet's -R on a font that reads left to right: each input line is wrapped in the order it is
// read, and each wrapped piece then printed right to left, so that the first figure line holds
// the line's first characters.
#pragma once

#include <string>
#include <string_view>

#include "core/fonts/font_types.h"
#include "core/fonts/layout.h"

namespace quillon::cli {

// The text with every line cut where a figure line built right to left would reach `width`
// (as the engine's wrapping decides, a piece's first character never moved), each piece
// reversed on a line of its own. Without a width each line is only reversed.
std::u32string reverseWrappedLines(std::u32string_view input,
                                   const fonts::FontRecord& font,
                                   const fonts::RenderOptions& render);

}  // namespace quillon::cli
