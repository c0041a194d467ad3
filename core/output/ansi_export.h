// The ANSI export: the art in xterm 256-colour escape sequences, one of five themes, with the
// accent colour scattered over the characters by a generator seeded from the art itself, so the
// same art and theme always give the same file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::output {

// Colours are indices of the xterm 256-colour palette.
struct AnsiTheme {
  std::string_view id;
  std::string_view label;
  int fg;
  int bg;
  int accent;
};

// In the order of the theme menu.
inline constexpr std::array<AnsiTheme, 5> AnsiThemes{{
    {"c64-blue", "C64 Blue", 69, 17, 75},
    {"amiga-copper", "Amiga Copper", 208, 52, 214},
    {"matrix-green", "Matrix Green", 46, 22, 82},
    {"neon-pink", "Neon Pink", 201, 53, 207},
    {"ice-blue", "Ice Blue", 117, 24, 159},
}};

// A character takes the accent colour when its draw is below this.
inline constexpr double AnsiAccentBelow = 0.3;

// The theme with that id, or nullptr.
const AnsiTheme* findAnsiTheme(std::string_view id);

// The generator's seed: h = 31 × h + unit over the first 200 UTF-16 code units of the art
// (line feeds included), wrapped to a signed 32-bit integer.
//   ansiSeed("abc") == 96354
std::int32_t ansiSeed(std::string_view art);

// Every non-space character is written as the theme's background, then the accent colour (when
// its draw is below 0.3) or the foreground, then the character; a reset closes each run before a
// space and at the end of a line. Spaces, empty lines and line feeds carry no sequences, and
// there is no final line feed. With ESC written as \e, for "c64-blue":
//   buildAnsi("abc", theme) == "\e[48;5;17m\e[38;5;69ma\e[48;5;17m\e[38;5;69mb"
//                              "\e[48;5;17m\e[38;5;69mc\e[0m"
std::string buildAnsi(std::string_view art, const AnsiTheme& theme);

// The same with the theme named by its id; fails with "Unknown ANSI theme: <id>".
Result<std::string> buildAnsi(std::string_view art, std::string_view themeId);

}  // namespace quillon::output
