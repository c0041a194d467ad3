// The on-demand loader: a font text is read and parsed the first time something renders with the
// font, and a font that cannot be loaded makes sure "Standard" is there instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/font_cache.h"

namespace quillon::fonts {

// Where font texts come from: the embedded pack natively (`readBuiltinFont`), fetched files in
// the browser. Nothing for an id it cannot answer or a text it cannot read.
using FontSource = std::function<std::optional<std::string>(std::string_view id)>;

// The font every failed load falls back to, and the engine's default.
inline constexpr std::string_view FallbackFontId = "Standard";

// Makes sure `id`, or failing that "Standard", is in `figFonts`. A font already loaded into that
// cache answers true without reading. Otherwise its text is read from `source` and parsed under
// `id`; when that fails (no text, or a text the parser rejects) the answer is that of loading
// "Standard", or false for "Standard" itself. The fallback does not stand in for the id: a
// render with a failed id still fails. Failures are not remembered, so the next call tries again.
bool ensureFontLoaded(std::string_view id, FontCache& figFonts, const FontSource& source);

// The hover preview: "Abc" in the font with its own layouts and no wrapping, or the id itself
// when the font is not in `figFonts` after loading. For "Standard" the six rows, each 21 cells:
//   "     _    _          "
//   "    / \\  | |__   ___ "
//   "   / _ \\ | '_ \\ / __|"
//   "  / ___ \\| |_) | (__ "
//   " /_/   \\_\\_.__/ \\___|"
//   "                     "
std::string renderFontPreview(std::string_view id, FontCache& figFonts, const FontSource& source);

// The ids `ensureFontLoaded(id, figFonts)` reads when every read succeeds: nothing for a loaded
// font, the id when it has a built-in text, otherwise "Standard" unless that is loaded. An
// asynchronous caller fetches these first and then loads from what it fetched; should the id fail
// after all, its own fallback to "Standard" asks again for what that needs.
std::vector<std::string> fontsToRead(std::string_view id, const FontCache& figFonts);

}  // namespace quillon::fonts
