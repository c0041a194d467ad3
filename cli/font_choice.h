// How the command line finds the font it was asked for: a catalogue id, or a font file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/fonts/font_cache.h"

namespace quillon::cli {

// Makes the font named by `font` renderable from `figFonts` and answers the name it is cached
// under there, looking as
// figlet does: in `folder` first (as given, then with .flf and .tlf), then the catalogue ids,
// then a file of that name (likewise), then the catalogue ids in any letter case with or without
// a font file ending. Font files may be zip archives holding the font, and are read as figlet
// reads them: what their reading mended goes to `warnings`, each naming the file. Fails with a
// message that says what to do.
Result<std::string> prepareFont(const std::string& font,
                                fonts::FontCache& figFonts,
                                const std::optional<std::string>& folder = std::nullopt,
                                std::vector<std::string>* warnings = nullptr);

// figlet's font folder: $FIGLET_FONTDIR when set, else the folder Debian's figlet and toilet
// keep their fonts in. Fonts found in neither -d nor the catalogue are looked for there, in
// $FIGLET_FONTDIR first and then in that folder.
std::string figletFontFolder();

// Up to `count` built-in ids closest to `wanted` (ignoring case), best first.
std::vector<std::string> closestFontIds(std::string_view wanted, std::size_t count = 3);

}  // namespace quillon::cli
