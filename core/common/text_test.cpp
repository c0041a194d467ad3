/*
 * Checks trimming, the blank test and sampling, with wide and invisible spaces, an invalid byte
 * and non-ASCII letters among the inputs.
 */
#include "core/common/text.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Text, TrimsEveryKindOfWhiteSpace) {
  EXPECT_EQ(trimWhiteSpace(U"\t\u00a0 a b\u3000\ufeff\n"), U"a b");
  // With nothing but white space, the front scan consumes everything and the back scan must stop
  // there.
  EXPECT_EQ(trimWhiteSpace(U" \u2003 "), U"");
  EXPECT_EQ(trimWhiteSpace(U"\u0085x"), U"\u0085x");  // NEL is not white space here
}

TEST(Text, BlankTextIsWhiteSpaceOnly) {
  EXPECT_TRUE(isBlankText(""));
  EXPECT_TRUE(isBlankText(" \n\t\u00a0\u3000"));
  EXPECT_FALSE(isBlankText("  x "));
  EXPECT_FALSE(isBlankText("\xff"));  // an invalid byte reads as U+FFFD, which is visible
}

TEST(Text, SampleTakesTheFirstCharactersOfTheTrimmedText) {
  // Lengths count code points after trimming, inner spaces included: "Grüße au" is 8 characters
  // but 10 bytes.
  struct Case {
    const char* text;
    std::size_t length;
    const char* expected;
  } cases[] = {
      {"  Hello World ", 8, "Hello Wo"},
      {"", 8, "Abc"},
      {" \n\t", 8, "Abc"},
      {"Grüße aus Köln", 8, "Grüße au"},
      {"Stronger Than All", 12, "Stronger Tha"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sampleText(c.text, c.length, "Abc"), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace quillon
