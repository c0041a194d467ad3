/*
 * Checks the padding step against exact expected text, then the defaults of absent effect keys and
 * the merge of a partial record. Blank cells are spelled out in the expected strings, so a missing
 * trailing space fails too.
 */
#include "core/generate/options.h"

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

TEST(PadArt, PadsShortLinesToTheLongestThenAddsMargins) {
  EXPECT_EQ(padArt("abc\nabcde", 2),
            "         \n"
            "         \n"
            "  abc    \n"
            "  abcde  \n"
            "         \n"
            "         ");
}

TEST(PadArt, RectangleGainsExactlyNOnEachSide) {
  EXPECT_EQ(padArt("ab\ncd", 1), "    \n ab \n cd \n    ");
}

// Lines are counted in code points and kept as they come, empty ones and invalid bytes too
// (which show as U+FFFD, as everywhere else).
TEST(PadArt, EmptyLinesWideCharactersAndInvalidBytes) {
  // Empty art still counts as one line of width 0: n = 1 puts a row above and below it and a blank
  // on either side, which makes three rows of two blanks.
  const struct {
    const char* art;
    int n;
    const char* expected;
  } cases[] = {
      {"", 0, ""},
      {"", 1, "  \n  \n  "},
      {"\nab\n", 0, "  \nab\n  "},
      {"\xE2\x96\x88\xE2\x96\x88\nx", 1, "    \n \xE2\x96\x88\xE2\x96\x88 \n x  \n    "},
      {"a\xFF\nbcd", 0, "a\xEF\xBF\xBD \nbcd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(padArt(c.art, c.n), c.expected) << c.art;
  }
}

TEST(EffectSettings, OnlyGlitchOnLeavesEverythingElseOffAndIntensityTwo) {
  EffectSettings e;
  e.glitch = true;
  EXPECT_TRUE(isOn(e.glitch));
  EXPECT_FALSE(isOn(e.rainbow) || isOn(e.reflection) || isOn(e.scanlines) ||
               isOn(e.verticalStretch) || isOn(e.outline) || isOn(e.petscii) || isOn(e.leetSpeak) ||
               isOn(e.scrollText));
  EXPECT_EQ(glitchIntensityOf(e), 2);
}

TEST(MergeOptions, EffectsReplaceTheDefaultRecordWhole) {
  EffectSettings mine;
  mine.outline = true;
  GenerationOptions base;
  base.effects.glitch = true;
  PartialGenerationOptions partial;
  partial.effects = mine;
  partial.font = "Standard";
  // The base's glitch must vanish, since `effects` is replaced rather than combined; the partial
  // record leaves the width unset, so the base's 80 stays.
  GenerationOptions merged = mergeOptions(base, partial);
  EXPECT_EQ(merged.effects, mine);
  EXPECT_EQ(merged.font, "Standard");
  EXPECT_EQ(merged.width, 80);
}

}  // namespace
}  // namespace quillon::generate
