/*
 * Classifies white space by code point and builds trimming, the blank test and sample extraction
 * on that one rule. UTF-8 input is decoded first, so lengths count characters, not bytes.
 */
#include "core/common/text.h"

#include "core/common/utf8.h"

namespace quillon {

bool isWhiteSpace(char32_t c) {
  switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::u32string_view trimWhiteSpace(std::u32string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isWhiteSpace(text[first])) {
    ++first;
  }
  while (last > first && isWhiteSpace(text[last - 1])) {
    --last;
  }
  // The result is a view into the caller's text and lives no longer than it; all-blank input gives
  // an empty view.
  return text.substr(first, last - first);
}

bool isBlankText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!isWhiteSpace(nextCodePoint(text, i))) {
      return false;
    }
  }
  return true;
}

std::string sampleText(std::string_view text, std::size_t length, std::string_view fallback) {
  const std::u32string decoded = decodeUtf8(text);
  const std::u32string_view trimmed = trimWhiteSpace(decoded);
  if (trimmed.empty()) {
    return std::string(fallback);
  }
  // Asking for more characters than remain simply takes them all.
  return encodeUtf8(trimmed.substr(0, length));
}

}  // namespace quillon
