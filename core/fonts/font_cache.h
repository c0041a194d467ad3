// The engine's process-wide cache of parsed fonts (`figFonts`). Records are stored under
// exactly the name they were parsed with and are never evicted.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// Parses `text` and caches the record under `name`, replacing an earlier one. With `replace`
// false and a record already cached, returns its options without parsing. On failure the cache
// is unchanged.
Result<FontOptions> parseFont(std::string_view name, std::string_view text, bool replace = true);

// The options of a cached font, or "Font is not loaded: <name>". Names pass the alias table.
Result<FontOptions> loadFont(std::string_view name);

// The cached record under the alias-resolved name, or null.
const FontRecord* findFont(std::string_view name);

// "ANSI-Compact" is looked up as "ANSI Compact"; every other name is itself.
std::string_view resolveFontAlias(std::string_view name);

// How many fonts are cached (for tools and benchmarks).
std::size_t cachedFontCount();

}  // namespace quillon::fonts
