// toilet's colour filters, "gay" and "metal": each visible character coloured by where it is,
// with the escapes toilet writes (a colour opened where it changes, closed before a blank and
// at the end of a line).
#pragma once

#include <string>
#include <string_view>

namespace quillon::cli {

enum class ToiletPalette { Gay, Metal };

// "gay": six bright colours in diagonal stripes two columns wide, one row further each row.
// "metal": light blue, blue, grey and dark grey in stripes sixteen columns wide, leaning half a
// stripe each row.
std::string toiletColours(std::string_view art, ToiletPalette palette);

}  // namespace quillon::cli
