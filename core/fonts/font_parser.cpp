#include "core/fonts/font_parser.h"

namespace quillon::fonts {

Result<FontRecord> parseFontText(std::string_view text) {
  return Error{"not built yet"};
}

FittingRules deriveFittingRules(int oldLayout, std::optional<int> fullLayout) {
  return {};
}

std::u32string removeEndMark(std::u32string_view row, bool lastRow) {
  return std::u32string(row);
}

}  // namespace quillon::fonts
