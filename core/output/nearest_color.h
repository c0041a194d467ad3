// Fitting colours to a small palette: the xterm 256-colour values the ANSI themes are written in,
// and the one rule by which a theme becomes the colours of a sixteen-colour file (DOS ANSI, mIRC).
#pragma once

#include <span>

#include "core/output/ansi_export.h"
#include "core/output/preview_cells.h"

namespace quillon::output {

// The colour of an xterm 256-colour index: the sixteen system colours, the 6 × 6 × 6 cube
// (levels 0, 95, 135, 175, 215, 255) and the grey ramp 8, 18, ..., 238.
//   xtermColor(69) == Rgb{95, 135, 255}
Rgb xtermColor(int index);

// The index of the palette colour nearest to `colour` (the least sum of squared differences of
// red, green and blue; ties to the lower index), leaving out the indices `exceptA` and
// `exceptB` (-1 for none).
int nearestColor(std::span<const Rgb> palette, Rgb colour, int exceptA = -1, int exceptB = -1);

// A theme in palette indices.
struct PaletteTheme {
  int fg;
  int bg;
  int accent;

  bool operator==(const PaletteTheme&) const = default;
};

// The rule: each colour goes to its nearest palette colour, the background from the whole
// palette, the foreground from the rest, the accent from what is left, so that the letters and the
// accent pattern always show.
PaletteTheme themeInPalette(std::span<const Rgb> palette, const AnsiTheme& theme);

}  // namespace quillon::output
