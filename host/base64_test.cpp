/*
 * Checks the encoder against the decoder in both directions, then feeds the decoder malformed text
 * that it must refuse.
 */
#include "host/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::host {
namespace {

// Takes its own copy because decoding overwrites the buffer: "Zg==" becomes "fg==" with size 1,
// and the cut to that size leaves "f".
std::optional<std::string> decoded(std::string text) {
  std::optional<std::size_t> size = decodeBase64InPlace(text.data(), text.size());
  if (!size) {
    return std::nullopt;
  }
  return text.substr(0, *size);
}

TEST(Base64, RoundTripsTheStandardVectors) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(c.bytes), c.text);
    EXPECT_EQ(decoded(c.text), std::optional<std::string>(c.bytes)) << c.text;
  }
  // 256 is 85 * 3 + 1, so the text ends in "=="; bytes 249 and 252 start groups, giving "+" and
  // "/".
  std::string allBytes;
  for (int i = 0; i < 256; ++i) {
    allBytes += static_cast<char>(i);
  }
  EXPECT_EQ(decoded(base64Encode(allBytes)), allBytes);
  // Bytes, not text: a zero byte does not end what is encoded.
  EXPECT_EQ(base64Encode(std::string("a\0b", 3)), "YQBi");
}

TEST(Base64, RejectsWhatIsNotPaddedStandardText) {
  // "Zg==Zg==" has a valid length but fails because padding is accepted only in the last group.
  for (const char* text :
       {"Zg", "Zg=", "Z===", "====", "Zm9v Yg==", "Zm-v", "Zm_v", "Zg==Zg==", "Z=g=", "Zm9\n"}) {
    EXPECT_EQ(decoded(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace quillon::host
