// Reading FIGfont ("flf2a") and TOIlet ("tlf2a") font texts into FontRecords.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// Parses a whole font text (UTF-8). Fails with the parser's messages, e.g.
// "FIGlet header contains invalid values.".
Result<FontRecord> parseFontText(std::string_view text);

// The rule set a header's old and full layout numbers describe.
FittingRules deriveFittingRules(int oldLayout, std::optional<int> fullLayout);

// One glyph row without its end mark: "ab@@" becomes "ab@", or "ab" on a glyph's last row.
std::u32string removeEndMark(std::u32string_view row, bool lastRow);
// The same as a view into `row`.
std::u32string_view trimEndMark(std::u32string_view row, bool lastRow);

}  // namespace quillon::fonts
