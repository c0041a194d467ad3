// White space as the interface's text handling knows it, and trimming by it.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Tab, LF, VT, FF, CR, space, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000 and U+FEFF.
bool isWhiteSpace(char32_t c);

std::u32string_view trimWhiteSpace(std::u32string_view text);

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int hexDigitValue(char32_t c) {
  return c >= U'0' && c <= U'9'   ? static_cast<int>(c - U'0')
         : c >= U'a' && c <= U'f' ? static_cast<int>(c - U'a' + 10)
         : c >= U'A' && c <= U'F' ? static_cast<int>(c - U'A' + 10)
                                  : -1;
}

// Whether UTF-8 text holds nothing but white space (or nothing at all).
bool isBlankText(std::string_view text);

// The first `length` characters of the trimmed text, or `fallback` when nothing is left:
//   sampleText("  Hello World ", 8, "Abc") == "Hello Wo"
std::string sampleText(std::string_view text, std::size_t length, std::string_view fallback);

}  // namespace quillon
