// The rainbow effect drawn in a terminal with colour escapes.
#pragma once

#include <string>
#include <string_view>

namespace quillon::cli {

// The SGR escape that sets the foreground to "#rrggbb" at 24, 8 (256 colours) or 4 bits.
//   foregroundEscape("#ff0000", 24) == "\x1b[38;2;255;0;0m"
//   foregroundEscape("#ff0000", 8) == "\x1b[38;5;196m"
//   foregroundEscape("#ff0000", 4) == "\x1b[91m"
std::string foregroundEscape(std::string_view hexColor, int depth);

// Every non-space character coloured with the rainbow rule of `style`; each coloured line ends
// by resetting the colour.
std::string colorizeRainbow(std::string_view art, std::string_view style, int depth);

}  // namespace quillon::cli
