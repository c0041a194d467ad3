/*
 * Decodes, encodes, validates and repairs UTF-8. The single-step decoder holds the rules for what
 * is valid, and the bulk decoder, validator, repairer and counter all rely on it; the fast paths
 * only skip runs of ASCII. Encoding goes through one writer that substitutes U+FFFD for values
 * UTF-8 cannot carry.
 */
#include "core/common/utf8.h"

#include <cstdint>
#include <cstring>

namespace quillon {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // The caller must ensure that the index is inside the text, as this read is unchecked.
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // C0 and C1 are excluded because they could only begin overlong forms, and leads above F4
  // because they would pass U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
    minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh: E2
      // 41 gives U+FFFD and then "A".
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 96 91 goes from 0x2 to 0x96 to 0x2591.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Catches what the lead byte alone cannot: E0 80 AF decodes to 0x2F, below the three-byte
  // minimum of 0x800.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return cp;
}

std::u32string decodeUtf8(std::string_view text) {
  // Font texts and typed lines are nearly all ASCII: blocks of plain bytes are widened by loops
  // of a fixed count, which the compiler turns into vector code; anything else goes one code
  // point at a time.
  constexpr std::size_t kBlock = 16;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Each code point uses at least one byte, so this size always suffices and the writes need no
  // bounds check; the excess is cut off at the end.
  std::u32string out(n, U'\0');
  char32_t* to = out.data();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
    if (n - i >= kBlock) {
      unsigned char any = 0;
      for (std::size_t k = 0; k < kBlock; ++k) {
        any |= bytes[i + k];
      }
      if (any < 0x80) {
        for (std::size_t k = 0; k < kBlock; ++k) {
          to[o + k] = bytes[i + k];
        }
        i += kBlock;
        o += kBlock;
        continue;
      }
    }
    to[o++] = nextCodePoint(text, i);
  }
  out.resize(o);
  return out;
}

char* writeUtf8(char* at, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) {
    c = kReplacement;
  }
  if (c < 0x80) {
    *at++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *at++ = static_cast<char>(0xC0 | (c >> 6));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *at++ = static_cast<char>(0xE0 | (c >> 12));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    *at++ = static_cast<char>(0xF0 | (c >> 18));
    *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    at = writeUtf8(at, kReplacement);
  }
  return at;
}

void appendUtf8(std::string& out, char32_t c) {
  // Four bytes is the longest encoding the writer produces.
  char bytes[4];
  out.append(bytes, writeUtf8(bytes, c));
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  // A lower bound that is exact for ASCII; other text may make the string grow.
  out.reserve(text.size());
  for (char32_t c : text) {
    appendUtf8(out, c);
  }
  return out;
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Art is mostly ASCII: eight bytes at a time while none has its high bit set.
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      // The mask picks the top bit of each of the eight bytes, so byte order does not matter.
      if (!(word & 0x8080808080808080ull)) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t at = i;
    // An encoded U+FFFD moves the index by three, which tells it from a failure.
    if (nextCodePoint(text, i) == kReplacement && i - at == 1) {
      return false;  // a lone byte, not an encoded U+FFFD
    }
  }
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  if (isValidUtf8(text)) {
    return std::string(text);
  }
  return encodeUtf8(decodeUtf8(text));
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    nextCodePoint(text, i);
    ++count;
  }
  return count;
}

}  // namespace quillon
