/*
 * Tests decoding, validation, repair and encoding against each other, with malformed sequences of
 * several kinds, long ASCII runs and code points that cannot be encoded.
 */
#include "core/common/utf8.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Utf8, DecodesAndReplacesEveryInvalidByte) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  } cases[] = {
      {"a\xC3\xA9\xE2\x96\x91\xF0\x9F\x98\x80", U"a\u00e9\u2591\U0001F600"},
      {"\xFF", U"\ufffd"},
      {"\xC3", U"\ufffd"},                                // truncated
      {"\xC0\xAF", U"\ufffd\ufffd"},                      // overlong
      {"\xED\xA0\x80", U"\ufffd\ufffd\ufffd"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
      {"\x80x", U"\ufffdx"},                              // a stray continuation byte
      {"\xEF\xBF\xBD", U"\ufffd"},                        // an encoded U+FFFD is valid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(decodeUtf8(c.bytes), c.decoded);
    // Validity is derived rather than listed: a replaced byte re-encodes as EF BF BD, so only
    // valid input comes back unchanged.
    const bool valid = encodeUtf8(c.decoded) == c.bytes;
    EXPECT_EQ(isValidUtf8(c.bytes), valid);
    EXPECT_EQ(sanitizeUtf8(c.bytes), encodeUtf8(c.decoded));
  }
}

TEST(Utf8, ValidityIsCheckedPastLongAsciiRuns) {
  // 37 is not a multiple of 8, so the word-sized steps stop at 32 and the last five characters go
  // singly before the multi-byte sequence is reached.
  const std::string ascii(37, 'x');
  EXPECT_TRUE(isValidUtf8(ascii + "\xE2\x96\x91" + ascii));
  EXPECT_FALSE(isValidUtf8(ascii + "\xE2\x96" + ascii));
  EXPECT_FALSE(isValidUtf8(ascii + ascii + "\xFF"));
  EXPECT_EQ(sanitizeUtf8(ascii + "\xFF"), ascii + "\xEF\xBF\xBD");
}

TEST(Utf8, WrittenLengthMatchesTheCount) {
  // The last two values cannot be encoded; both functions must count them as the three bytes of
  // U+FFFD.
  for (char32_t c :
       {U'a', U'\u00e9', U'\u2591', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}}) {
    char bytes[4];
    EXPECT_EQ(static_cast<std::size_t>(writeUtf8(bytes, c) - bytes), utf8Length(c));
  }
  EXPECT_EQ(encodeUtf8(std::u32string{char32_t{0xDC00}}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillon
