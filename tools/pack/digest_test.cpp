/*
 * Tests the SHA-256, Base64, hash source and inline script functions of the digest header against
 * fixed expected values. The cases lean towards the edges: block padding, leftover bytes,
 * malformed Base64 and markup that only looks like a script.
 */
#include "tools/pack/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::pack {
namespace {

// Writes the high four bits first, so 0xe3 becomes "e3" and 32 bytes become 64 characters.
std::string hex(const std::array<unsigned char, 32>& digest) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : digest) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

// The million characters fill exactly 15625 blocks of 64 bytes, so the padding needs a block of
// its own.
TEST(Digest, Sha256OfTheStandardVectorsAndOfBlockEdges) {
  struct Case {
    std::string input;
    const char* expected;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(sha256(c.input)), c.expected) << c.input.size() << " bytes";
  }
}

TEST(Digest, Base64RoundTripsTheStandardVectors) {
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
    EXPECT_EQ(base64Decode(c.text), std::optional<std::string>(c.bytes)) << c.text;
  }
  // Starts with a zero byte, which would cut the text short if it were taken as a C string. 256 is
  // 85 groups of three and one byte over, so the encoding ends in "==".
  std::string allBytes;
  for (int i = 0; i < 256; ++i) {
    allBytes += static_cast<char>(i);
  }
  EXPECT_EQ(base64Decode(base64Encode(allBytes)), allBytes);
}

// Covers missing or misplaced padding, white space, the URL-safe "-" and "_", and text after the
// padding.
TEST(Digest, Base64RejectsWhatIsNotPaddedStandardText) {
  for (const char* text :
       {"Zg", "Zg=", "Z===", "====", "Zm9v Yg==", "Zm-v", "Zm_v", "Zg==Zg==", "Z=g=", "Zm9\n"}) {
    EXPECT_EQ(base64Decode(text), std::nullopt) << text;
  }
}

TEST(Digest, ScriptHashSourceIsTheBase64OfTheSha256InQuotes) {
  // The example of the content-policy recommendation.
  EXPECT_EQ(scriptHashSource("alert('Hello, world.');"),
            "'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='");
  // 7 for the prefix, 44 for the Base64 and 2 for the quotes.
  EXPECT_EQ(scriptHashSource("").size(), 53u);
}

TEST(Digest, InlineScriptsAreTheScriptElementsWithoutSourceInDocumentOrder) {
  const char* page =
      "<!doctype html><html><head>"
      "<script>first()</script>"
      "<script type=\"module\" crossorigin src=\"/assets/index.js\"></script>"
      "<!-- <script>commented()</script> -->"
      "<SCRIPT data-x='a>b'>\r\nsecond()\r</SCRIPT >"
      "<scripts>not a script</scripts>"
      "<script src=/x.js>ignored()</script>"
      "</head><body><script nonce=\"__QUILLON_SCRIPT_NONCE__\">var s = '<b>';</script>"
      "<script></script></body></html>";
  // "\r\n" and a lone "\r" both come out as "\n". The ">" inside the quoted attribute does not end
  // the tag, and the empty element still yields an entry.
  EXPECT_EQ(inlineScripts(page),
            (std::vector<std::string>{"first()", "\nsecond()\n", "var s = '<b>';", ""}));
  EXPECT_TRUE(inlineScripts("<html><body>no scripts</body></html>").empty());
  // An element that is never closed runs to the end of the text, while a tag that is never closed
  // yields nothing.
  EXPECT_EQ(inlineScripts("<script>unterminated("), std::vector<std::string>{"unterminated("});
  EXPECT_TRUE(inlineScripts("<script").empty());
}

}  // namespace
}  // namespace quillon::pack
