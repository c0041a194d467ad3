/*
 * Pins the output of applyEffects and the value of glitchSeed to exact texts and numbers, so a
 * change in stage order, padding, character tables or random draws shows as a mismatch. Tables
 * hold the effect cases and the glitched arts, and a loop passes each row through applyEffects,
 * with a trace to tell which row failed. The remaining tests compare one call with another, which
 * covers absent settings, out-of-range settings and repeatability. The glitch tests rest on the
 * seed test: the seed comes from the text, and the generator started from it decides every draw.
 */
#include "core/generate/effects.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/common/utf8.h"
#include "core/generate/seeded_random.h"

// The cases name only the keys they switch on; every other key is meant to stay absent.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace quillon::generate {
namespace {

// Takes a string because "─" and "·" are several bytes in UTF-8, so the std::string constructor
// that repeats one char can't build these lines. `times` counts pieces, not bytes; zero or less
// gives an empty string.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

// Designated initializers must follow the declaration order of EffectSettings, not the order the
// effects run in. That is why the rows write `.petscii` before `.leetSpeak` although leet speak is
// applied first.
struct EffectCase {
  const char* name;
  EffectSettings effects;
  std::string art;
  std::string expected;
};

// In "outline after leet speak widens a line", "#h#" becomes "#|-|#", so every line is padded to
// five columns. The first "|" and the "-" have neighbours on all four sides and are blanked. The
// second "|" lies under the padding of "###  " and stays, which gives "#  |#".
const EffectCase kEffectCases[] = {
    {"leet level 1", {.leetSpeak = true, .leetLevel = 1}, "Hello World", "H3ll0 W0rld"},
    {"leet level 2", {.leetSpeak = true, .leetLevel = 2}, "Hello World", "H3110 W0r1d"},
    {"leet level 3", {.leetSpeak = true, .leetLevel = 3}, "Hello World", "|-|3110 \\/\\/0r1|)"},
    {"leet without a level is level 1", {.leetSpeak = true}, "Hello World", "H3ll0 W0rld"},
    {"leet with an unknown level is level 1", {.leetSpeak = true, .leetLevel = 7}, "Bat", "B47"},
    {"leet never changes j p q r y",
     {.leetSpeak = true, .leetLevel = 3},
     "jpqry JPQRY",
     "jpqry JPQRY"},
    {"leet level 3 lengthens lines",
     {.leetSpeak = true, .leetLevel = 3},
     "MNVW\nux",
     "/\\/\\|\\|\\/\\/\\/\n|_|><"},
    {"leet level 3 upper and lower case alike",
     {.leetSpeak = true, .leetLevel = 3},
     "AaCcKk",
     "@@((|<|<"},
    {"petscii", {.petscii = true}, "Hi! (a+b)=c", "HI│ ▛A┼B▜═C"},
    {"petscii quotes and underscores", {.petscii = true}, "\"it's_ok\"", "″IT′S▁OK″"},
    {"petscii keeps frames and non-ASCII letters",
     {.petscii = true},
     "╔═╗\n║é║\n╚═╝",
     "╔═╗\n║é║\n╚═╝"},
    {"leet then petscii", {.petscii = true, .leetSpeak = true, .leetLevel = 3}, "a", "▓"},
    {"leet then petscii on a word",
     {.petscii = true, .leetSpeak = true, .leetLevel = 3},
     "Hello",
     "│─│3110"},
    {"outline of a solid block", {.outline = true}, "####\n####\n####", "####\n#  #\n####"},
    {"outline hollows a larger block",
     {.outline = true},
     "#####\n#####\n#####\n#####",
     "#####\n#   #\n#   #\n#####"},
    {"outline pads short lines first", {.outline = true}, "#\n###\n###", "#  \n###\n###"},
    {"outline keeps characters next to holes", {.outline = true}, "###\n# #\n###", "###\n# #\n###"},
    {"outline of one line keeps it", {.outline = true}, "####", "####"},
    // Leet speak widens the middle line first; the outline pads to the widened width.
    {"outline after leet speak widens a line",
     {.outline = true, .leetSpeak = true, .leetLevel = 3},
     "###\n#h#\n###\n###",
     "###  \n#  |#\n# #  \n###  "},
    {"vertical stretch", {.verticalStretch = true}, "ab\nc", "ab\nab\nc\nc"},
    {"scanlines padded to the widest line",
     {.scanlines = true},
     "AB\nCDE\nF",
     "AB\n── \nCDE\n───\nF"},
    {"scanlines keep spaces", {.scanlines = true}, "A B\nC", "A B\n─ ─\nC"},
    {"scanlines on one line", {.scanlines = true}, "ABC", "ABC"},
    {"reflection depth 3",
     {.reflection = true, .reflectionDepth = 3},
     "AB\nC D\nEF",
     "AB\nC D\nEF\n▔▔▔\n░░\n░ ░\n··"},
    {"reflection without a depth is 3",
     {.reflection = true},
     "AB\nC D\nEF",
     "AB\nC D\nEF\n▔▔▔\n░░\n░ ░\n··"},
    {"reflection fades to blank lines",
     {.reflection = true, .reflectionDepth = 6},
     "a\nbb\nc\nd\ne\nf",
     "a\nbb\nc\nd\ne\nf\n▔▔\n░\n░\n·\n·\n  \n "},
    {"reflection deeper than the art",
     {.reflection = true, .reflectionDepth = 5},
     "ab\nc",
     "ab\nc\n▔▔\n░\n░░"},
    {"reflection depth 1", {.reflection = true, .reflectionDepth = 1}, "ab\ncd", "ab\ncd\n▔▔\n░░"},
    {"scroll text narrow",
     {.scrollText = true, .scrollWidth = 10},
     "hi",
     "◄◄◄ ── ►►►\n··········\nhi\n··········\n◄◄◄ ── ►►►"},
    {"scroll text narrower than its arrows",
     {.scrollText = true, .scrollWidth = 4},
     "hi",
     "◄◄◄  ►►►\n····\nhi\n····\n◄◄◄  ►►►"},
    // Outline runs before the stretch, so the doubled rows keep the hollow.
    {"outline then stretch",
     {.verticalStretch = true, .outline = true},
     "###\n###\n###",
     "###\n###\n# #\n# #\n###\n###"},
    // Scanlines come before the reflection, which mirrors them, and the scroller frames it all.
    {"scanlines, reflection and scroller in order",
     {.reflection = true,
      .reflectionDepth = 2,
      .scanlines = true,
      .scrollText = true,
      .scrollWidth = 9},
     "AB\nC",
     "◄◄◄ ─ ►►►\n·········\nAB\n──\nC\n▔▔\n░\n░░\n·········\n◄◄◄ ─ ►►►"},
    {"nothing on leaves the art", {}, "a+b\n  #", "a+b\n  #"},
    {"rainbow never changes characters", {.rainbow = true}, "ab", "ab"},
    {"empty art stays empty",
     {.reflection = true,
      .scanlines = true,
      .verticalStretch = true,
      .glitch = true,
      .outline = true,
      .petscii = true,
      .leetSpeak = true,
      .scrollText = true},
     "",
     ""},
};

TEST(ApplyEffects, ProducesTheExactArt) {
  for (const EffectCase& c : kEffectCases) {
    // Rows share one test body, so the trace is what names the failing row; EXPECT lets the later
    // rows still run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyEffects(c.art, c.effects), c.expected);
  }
}

TEST(ApplyEffects, ScrollBarAtTheDefaultWidth) {
  // An absent width counts as 80: three arrows, a space, 80 - 8 = 72 dashes, a space and three
  // arrows fill 80 columns, matching the 80 dots.
  const std::string bar = "◄◄◄ " + repeat("─", 72) + " ►►►";
  const std::string dotted = repeat("·", 80);
  const std::string expected = bar + "\n" + dotted + "\nart\n" + dotted + "\n" + bar;
  EXPECT_EQ(applyEffects("art", {.scrollText = true}), expected);
  EXPECT_EQ(applyEffects("art", {.scrollText = true, .scrollWidth = 80}), expected);
}

TEST(ApplyEffects, EveryPetsciiSymbolIsReplaced) {
  // Each symbol goes through alone as a one-character art. The lookup takes the first entry that
  // matches, so a second entry for the same symbol with another target would fail here.
  for (const CharSubstitution& s : PetsciiMap) {
    std::string from;
    std::string to;
    appendUtf8(from, s.from);
    appendUtf8(to, s.to);
    EXPECT_EQ(applyEffects(from, {.petscii = true}), to) << from;
  }
  // The loop above reads its expectations from the map itself, so an entry changed to map to
  // itself would still pass. The count catches that: 40 entries less the 12 line-drawing
  // characters leave 28.
  int substitutions = 0;
  for (const CharSubstitution& s : PetsciiMap) {
    substitutions += s.from != s.to ? 1 : 0;
  }
  EXPECT_EQ(substitutions, 28);
}

TEST(GlitchSeed, HashesEveryCharacterIncludingLineFeeds) {
  struct Case {
    const char* art;
    std::int32_t seed;
  };
  // For "abc", 97 × 31 + 98 = 3105, then 3105 × 31 + 99 = 96354. The blocks show that code points
  // are hashed, not bytes: five times 9608 sums to 9168962440, which wraps to 579027848.
  const Case cases[] = {
      {"abc", 96354},
      {"a\nb", 93625},
      {"", 0},
      // Long texts wrap around as signed 32-bit integers.
      {"Hello, World!", 1498789909},
      {"█████", 579027848},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glitchSeed(c.art), c.seed) << c.art;
  }
  // Ties the seed to the generator: the state after a single draw is fixed too, since the exact
  // glitched arts depend on both.
  SeededRandom random(glitchSeed("abc"));
  random.next();
  EXPECT_EQ(random.state(), 1897549299U);
}

// `intensity` sets both the odds and the size of a glitch. At 5, a line has a 0.30 chance of
// drawing a shift and each character 0.15 of being replaced; at 2 these are 0.12 and 0.06.
struct GlitchCase {
  std::string art;
  int intensity;
  std::string expected;
};

// Exact glitched arts: any change to the order or number of draws shows here.
const GlitchCase kGlitchCases[] = {
    // The first line loses one character to a shift, gains a cell and a run of "▐", the third
    // line shifts right and gets a cell.
    {"ABCD\nGREETS\nSCENE", 5, "B▐▐\n▓▓▓▓▓▓\n  SC▒NE"},
    {"GLITCH\nMODE\nON", 5, "    G╪ITCH\n MODE\nON"},
    {"GLITCH\nMODE\nON", 2, "GL╪TCH\nMODE\nON"},
    {"abc", 2, "abc"},
};

TEST(Glitch, ProducesTheExactArtForItsSeed) {
  for (const GlitchCase& c : kGlitchCases) {
    // The same art appears at two intensities, so the trace needs both values to identify a row.
    SCOPED_TRACE(c.art + " at " + std::to_string(c.intensity));
    EXPECT_EQ(applyEffects(c.art, {.glitch = true, .glitchIntensity = c.intensity}), c.expected);
  }
}

TEST(Glitch, IsDeterministicAndDependsOnTheText) {
  const std::string art = "QUILLON\nDEMO SCENE\n  GREETS  ";
  const EffectSettings glitch{.glitch = true, .glitchIntensity = 5};
  const std::string first = applyEffects(art, glitch);
  // Each call builds its own generator from the text's seed, so no random state carries over from
  // the call before.
  EXPECT_EQ(applyEffects(art, glitch), first);
  EXPECT_NE(first, art);
  // Without an intensity the glitch is the one of intensity 2.
  EXPECT_EQ(applyEffects(art, {.glitch = true}),
            applyEffects(art, {.glitch = true, .glitchIntensity = 2}));
  // A different text gives a different pattern, not the same cells shifted.
  std::set<std::string> patterns;
  // One text differs by a single letter, the other by one trailing space; either changes the hash
  // and so the seed.
  for (const char* other : {"QUILLON\nDEMO SCENE\n  GREETZ  ", "QUILLON\nDEMO SCENE\n  GREETS "}) {
    patterns.insert(applyEffects(other, glitch));
  }
  // Two entries mean the variants differ from each other; the zero count below means neither
  // equals the first art.
  EXPECT_EQ(patterns.size(), 2U);
  EXPECT_EQ(patterns.count(first), 0U);
}

TEST(Glitch, IntensityOutsideTheSliderIsBounded) {
  const std::string art = "GLITCH\nMODE\nON";
  // GlitchStage caps only the upper end. At 0 or below, the probability is zero or negative, no
  // draw falls under it, and the art passes unchanged.
  EXPECT_EQ(applyEffects(art, {.glitch = true, .glitchIntensity = 0}), art);
  EXPECT_EQ(applyEffects(art, {.glitch = true, .glitchIntensity = -3}), art);
  EXPECT_EQ(applyEffects(art, {.glitch = true, .glitchIntensity = 1000000000}),
            applyEffects(art, {.glitch = true, .glitchIntensity = 5}));
}

TEST(ScrollText, WidthOutsideAnyScreenIsBounded) {
  // A negative width is clamped to 0: the dotted lines become empty, while the bar keeps its
  // arrows and two spaces, eight columns in all.
  const std::string narrowest = applyEffects("x", {.scrollText = true, .scrollWidth = -5});
  EXPECT_EQ(narrowest, "◄◄◄  ►►►\n\nx\n\n◄◄◄  ►►►");
  // The buffer estimate in applyEffects clamps the width as the stage does, so this reserves room
  // for four lines of 1000 columns, not of two billion.
  const std::string widest = applyEffects("x", {.scrollText = true, .scrollWidth = 2000000000});
  EXPECT_EQ(widest, applyEffects("x", {.scrollText = true, .scrollWidth = 1000}));
}

}  // namespace
}  // namespace quillon::generate
