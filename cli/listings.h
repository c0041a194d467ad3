// The command line's informative outputs: font details, catalogue listings and the font wall.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/fonts/font_cache.h"

namespace quillon::cli {

// Every built-in font id, or with a query only the fonts the picker's search keeps for it.
std::string fontList(std::string_view query);
std::string borderList();
std::string moodList();
std::string logoList();
std::string templateList();
// The separators a composition takes, and apart from them the Decorations palette's patterns,
// which are lines of text to insert, not values of a composition's "separator".
std::string separatorList();
std::string patternList();
std::string motifList();

// The font's label and category (for catalogue fonts), height, layouts and its own comment
// lines. `font` must already be loaded under that name.
std::string fontInfo(const std::string& font, const fonts::FontCache& figFonts);

// The sample in every catalogue font, each tile under a header line with its label and
// category, in catalogue order; a font that fails shows "[" + id + "]".
std::string fontWall(std::string_view text, fonts::FontCache& figFonts);

}  // namespace quillon::cli
