// mIRC colour text: the art as IRC clients paste and show it, in UTF-8 with mIRC's colour codes
// and CR LF line ends, coloured by the rainbow when it is on and by an ANSI theme otherwise.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/output/ansi_export.h"
#include "core/output/nearest_color.h"
#include "core/output/preview_cells.h"

namespace quillon::output {

// mIRC's sixteen standard colours, by colour number.
inline constexpr std::array<Rgb, 16> IrcColors{{
    {255, 255, 255},  // 0 white
    {0, 0, 0},        // 1 black
    {0, 0, 127},      // 2 navy
    {0, 147, 0},      // 3 green
    {255, 0, 0},      // 4 red
    {127, 0, 0},      // 5 maroon
    {156, 0, 156},    // 6 purple
    {252, 127, 0},    // 7 orange
    {255, 255, 0},    // 8 yellow
    {0, 252, 0},      // 9 light green
    {0, 147, 147},    // 10 teal
    {0, 255, 255},    // 11 cyan
    {0, 0, 252},      // 12 blue
    {255, 0, 255},    // 13 pink
    {127, 127, 127},  // 14 grey
    {210, 210, 210},  // 15 light grey
}};

// The rule of themeInPalette over mIRC's colours.
//   ircThemeFor(c64-blue) == PaletteTheme{14, 2, 11}  (grey on navy, cyan accents)
PaletteTheme ircThemeFor(const AnsiTheme& theme);

// The colour codes written before a character: \x03 and the foreground and background as two
// digits each, so that a digit of the art that follows is never read as part of the number.
//   ircColorCode(4, 1) == "\x03" "04,01"
std::string ircColorCode(int fg, int bg);

// The text. Every non-space character is coloured: by the mIRC colour nearest the rainbow colour of
// its cell (as the preview draws it, `rainbowStyle` one of "horizontal", "vertical", "diagonal")
// on the colour nearest the preview's ground, or, with no rainbow, by `ircThemeFor` the theme with
// the accent drawn exactly as in the ANSI export. A code is written
// where the colour changes; \x0f (reset) closes a run before a space and at the end of a line.
// Lines end in CR LF, none after the last. Control characters of the art would act in the client,
// so a tab goes out as a space and any other as "?".
std::string buildIrc(std::string_view art,
                     const AnsiTheme& theme,
                     std::optional<std::string_view> rainbowStyle);

}  // namespace quillon::output
