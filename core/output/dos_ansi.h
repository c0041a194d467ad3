// The ANSI file of DOS viewers (ansilove, PabloDraw, BBS software): CP437 characters coloured with
// ANSI.SYS SGR sequences in the sixteen VGA colours, CR LF line ends and a SAUCE record. It shows
// the same accent pattern as the 256-colour ANSI export of the same art and theme.
#pragma once

#include <array>
#include <string_view>

#include "core/output/ansi_export.h"
#include "core/output/nearest_color.h"
#include "core/output/preview_cells.h"
#include "core/output/scene_text.h"

namespace quillon::output {

// The VGA text palette, by colour number: 0-7 normal, 8-15 bright.
inline constexpr std::array<Rgb, 16> VgaColors{{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};

// The rule of themeInPalette over the VGA colours: the background from all sixteen (a bright one
// shown through iCE colours), the foreground from the rest, the accent from what is left.
//   vgaThemeFor(c64-blue) == PaletteTheme{12, 4, 14}  (light blue on blue, light cyan accents)
PaletteTheme vgaThemeFor(const AnsiTheme& theme);

// The file: for every non-space character one draw of the ANSI export's generator (seeded and
// drawn exactly as there) picks the accent or the foreground; a colour is written only where it
// changes, as ESC "[0;" then "1;" for a bright foreground, "5;" for a bright background (shown as
// bright by the SAUCE record's iCE flag), "3f;4bm"; ESC "[0m" closes a run before a space and at
// the end of a line. Lines end in CR LF, except a line exactly as wide as the record's width
// (80 columns or the art's width when wider): the viewer's cursor has wrapped there already. Then
// 0x1A and the SAUCE record (file type ANSi, iCE flag when a bright background is used), unless
// told not to.
SceneFile buildDosAnsi(std::string_view art,
                       const AnsiTheme& theme,
                       const ReleaseInfo& release,
                       bool withSauce = true);

}  // namespace quillon::output
