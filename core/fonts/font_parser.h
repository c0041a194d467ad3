// Reading FIGfont ("flf2a") and TOIlet ("tlf2a") font texts into FontRecords.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// Parses a whole font text (UTF-8). Fails with the parser's messages, e.g.
// "FIGlet header contains invalid values.".
Result<FontRecord> parseFontText(std::string_view text);

// A font read from outside the built-in pack, with what its reading had to mend.
struct WildFont {
  FontRecord record;
  std::vector<std::string> warnings;  // e.g. "this font has no glyphs for Ä Ö Ü ä ö ü ß"
};

// Reads a font file from elsewhere as figlet reads it where the rules above would refuse it:
// glyphs missing at the end are absent, a glyph cut short by the end of the file has empty rows,
// a code tag of -1 (or past 32 bits) is skipped, a line that is no code tag ends the font, and a
// file that is not UTF-8 is read as Latin-1. Each such mending adds a warning. A file that is no
// font at all (no header, a bad header, not a single glyph) still fails.
Result<WildFont> parseWildFontText(std::string_view text);

// The rule set a header's old and full layout numbers describe.
FittingRules deriveFittingRules(int oldLayout, std::optional<int> fullLayout);

// One glyph row without its end mark: "ab@@" becomes "ab@", or "ab" on a glyph's last row.
std::u32string removeEndMark(std::u32string_view row, bool lastRow);
// The same as a view into `row`.
std::u32string_view trimEndMark(std::u32string_view row, bool lastRow);

}  // namespace quillon::fonts
