// ArtText helpers: art is UTF-8 text whose lines are joined by single LFs, with no trailing LF.
// Inside the core it is worked on as lines of code points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

using Lines = std::vector<std::u32string>;

// Splits at every LF; "" gives one empty line and "a\n" gives "a" and "".
Lines splitLines(std::u32string_view text);
Lines toLines(std::string_view art);  // decodes UTF-8 first
std::u32string joinLines(const Lines& lines);
std::string fromLines(const Lines& lines);  // joined and encoded as UTF-8

// The length of the longest line, in code points.
std::size_t longestLine(const Lines& lines);
// Every line padded on the right with spaces to `width` (longer lines are kept).
void padLines(Lines& lines, std::size_t width);

}  // namespace quillon
