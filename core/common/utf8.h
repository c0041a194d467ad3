// UTF-8 at the edges, code points inside: art is measured and edited by code point.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// Decodes UTF-8. Bytes that do not form a valid sequence (stray continuation bytes, overlong
// forms, surrogates, values above U+10FFFF, truncated sequences) each become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// The code point at byte `i`, moving `i` past it; an invalid byte gives U+FFFD and moves by one.
char32_t nextCodePoint(std::string_view text, std::size_t& i);
bool isValidUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);
// How many bytes `writeUtf8` writes for `c`.
constexpr std::size_t utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : (c < 0x10000 || c > 0x10FFFF) ? 3 : 4;
}
// Writes the encoding of `c` (1 to 4 bytes) at `at` and returns the position after it.
char* writeUtf8(char* at, char32_t c);
// The same text with every invalid sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
// Length in code points of valid UTF-8 (invalid bytes count one each).
std::size_t codePointCount(std::string_view text);

}  // namespace quillon
