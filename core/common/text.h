// White space as the interface's text handling knows it, and trimming by it.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Tab, LF, VT, FF, CR, space, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000 and U+FEFF.
bool isWhiteSpace(char32_t c);

std::u32string_view trimWhiteSpace(std::u32string_view text);

// Whether UTF-8 text holds nothing but white space (or nothing at all).
bool isBlankText(std::string_view text);

// The first `length` characters of the trimmed text, or `fallback` when nothing is left:
//   sampleText("  Hello World ", 8, "Abc") == "Hello Wo"
std::string sampleText(std::string_view text, std::size_t length, std::string_view fallback);

}  // namespace quillon
