#include "core/generate/effect_stages.h"

#include <string>

#include <gtest/gtest.h>

#include "core/generate/effects.h"

// The cases name only the keys they switch on; every other key is meant to stay absent.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace quillon::generate {
namespace {

struct StagedCase {
  const char* name;
  EffectSettings effects;
  std::string art;
  std::string expected;
};

// The effects take an art a line at a time: the first and last lines, empty lines, lines of
// several-byte characters (widths count code points), and the facts a stage learns of the whole
// art before its first line (the glitch's seed, the outline's and the scanlines' widths), each
// learnt after the stages before it.
const StagedCase kStagedCases[] = {
    {"stretch of one line", {.verticalStretch = true}, "a█", "a█\na█"},
    {"glitch of one line", {.glitch = true, .glitchIntensity = 5}, "GLITCH MODE", "I┬CH MOD├"},
    {"scanlines of one line", {.scanlines = true}, "a b", "a b"},
    {"reflection of one line", {.reflection = true}, "a b", "a b\n▔▔▔\n░ ░"},
    {"scroller around one line",
     {.scrollText = true, .scrollWidth = 9},
     "ab",
     "◄◄◄ ─ ►►►\n·········\nab\n·········\n◄◄◄ ─ ►►►"},
    {"stretch of an empty line", {.verticalStretch = true}, "ab\n\nc", "ab\nab\n\n\nc\nc"},
    {"scanline of an empty line", {.scanlines = true}, "ab\n\nc", "ab\n──\n\n  \nc"},
    {"scanlines with empty first and last lines", {.scanlines = true}, "\nab\n", "\n  \nab\n──\n"},
    {"scanlines of two empty lines", {.scanlines = true}, "\n", "\n\n"},
    {"reflection of two empty lines", {.reflection = true}, "\n", "\n\n\n\n"},
    {"scroller around two empty lines",
     {.scrollText = true, .scrollWidth = 9},
     "\n",
     "◄◄◄ ─ ►►►\n·········\n\n\n·········\n◄◄◄ ─ ►►►"},
    {"glitch of empty lines", {.glitch = true, .glitchIntensity = 5}, "\n\n", "\n\n"},
    {"scanlines as wide as the widest line in characters",
     {.scanlines = true},
     "█▓\n░ é\n😀",
     "█▓\n── \n░ é\n─ ─\n😀"},
    {"reflection of wide characters",
     {.reflection = true, .reflectionDepth = 2},
     "█▓ \n😀x",
     "█▓ \n😀x\n▔▔▔\n░░\n░░ "},
    // Past four lines the mirror is blank, each blank line as long as the line it mirrors.
    {"reflection fading to blanks of each line's length",
     {.reflection = true, .reflectionDepth = 6},
     "abcdef\nab\nabc\nx\ny\nz",
     "abcdef\nab\nabc\nx\ny\nz\n▔▔▔▔▔▔\n░\n░\n·\n···\n  \n      "},
    // The glitch shifts the first line right: its scanline and the next are as wide as that.
    {"scanlines as wide as the glitched art",
     {.scanlines = true, .glitch = true, .glitchIntensity = 5},
     "GLITCH\nMODE\nON",
     "    G╪ITCH\n    ──────\n MODE\n ────     \nON"},
    // Seeded from the stretched art, not the art before it.
    {"glitch of the stretched art",
     {.verticalStretch = true, .glitch = true, .glitchIntensity = 5},
     "GLITCH\nMODE\nON",
     "GL┬TCH\nG░ITCH\nMOD┼\nMODE\nON\n"},
    {"water line as wide as the glitched art",
     {.reflection = true, .reflectionDepth = 2, .glitch = true, .glitchIntensity = 5},
     "GLITCH\nMODE\nON",
     "    G╪ITCH\n MODE\nON\n▔▔▔▔▔▔▔▔▔▔\n░░\n ░░░░"},
    {"scanlines as wide as leet speak makes a line",
     {.scanlines = true, .leetSpeak = true, .leetLevel = 3},
     "am\nb",
     "@/\\/\\\n─────\n8"},
    {"outline, stretch and scanlines",
     {.scanlines = true, .verticalStretch = true, .outline = true},
     "###\n###\n###",
     "###\n───\n###\n───\n# #\n─ ─\n# #\n─ ─\n###\n───\n###"},
    {"every effect at once",
     {.reflection = true,
      .reflectionDepth = 6,
      .scanlines = true,
      .verticalStretch = true,
      .glitch = true,
      .glitchIntensity = 5,
      .outline = true,
      .petscii = true,
      .leetSpeak = true,
      .leetLevel = 2,
      .scrollText = true,
      .scrollWidth = 12},
     "GLITCH\nMODE\nON",
     "◄◄◄ ──── ►►►\n············\n├117▓H\n──────\n├117▓H\n──────\nD3╨╨\n────  \nM D3  \n─ ── "
     " \nN    \n─     \n ┴\n▔▔▔▔▔▔\n ░\n░     \n·    \n· ··  \n      \n      \n············\n◄◄◄ "
     "──── ►►►"},
};

TEST(EffectStages, DecorateEveryLineAsTheWholeArt) {
  for (const StagedCase& c : kStagedCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyEffects(c.art, c.effects), c.expected);
  }
}

TEST(EffectStages, MeasureWhatReachesAStage) {
  const ArtLines art("ab\n█\n");
  const LineMeasure whole = measureBefore(art, {}, {}, EffectStage::glitch);
  EXPECT_EQ(whole.longest, 2U);
  EXPECT_EQ(whole.lines, 3U);
  EXPECT_EQ(whole.bytes, std::string("ab\n█\n").size());
  EXPECT_EQ(whole.seed, glitchSeed("ab\n█\n"));
  // The stretch comes before the glitch and after the outline.
  const EffectSettings stretched{.verticalStretch = true};
  const LineMeasure doubled = measureBefore(art, stretched, {}, EffectStage::glitch);
  EXPECT_EQ(doubled.lines, 6U);
  EXPECT_EQ(doubled.bytes, std::string("ab\nab\n█\n█\n\n").size());
  EXPECT_EQ(doubled.seed, glitchSeed("ab\nab\n█\n█\n\n"));
  EXPECT_EQ(measureBefore(art, stretched, {}, EffectStage::outline).lines, 3U);
}

}  // namespace
}  // namespace quillon::generate
