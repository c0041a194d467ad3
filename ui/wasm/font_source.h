// The page's fonts: the one cache every binding renders from, and the loader's source, the texts
// the interface has fetched so far. Every id asked for that is not among them is noted, so the
// interface can fetch it and run the call again.
#pragma once

#include <string>
#include <vector>

#include "core/fonts/font_loader.h"
#include "core/fonts/user_fonts.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {

// `figFonts` for the life of the module, which is the page's: a font parsed once stays loaded
// until the page goes.
fonts::FontCache& figFonts();

// The fonts the user added, in the order they were added: listed first as "My Fonts".
std::vector<fonts::UserFont>& userFonts();

fonts::FontSource sourceFrom(const val& texts, std::vector<std::string>& wanted);

}  // namespace quillon::wasm
