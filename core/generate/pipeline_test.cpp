/*
 * Runs the whole pipeline on real fonts and compares its art either with text written out here or
 * with what the engine gives for the same font. `art` and `engineArt` are the two sides of the
 * second comparison: the first goes through the options, the second calls the engine directly.
 * Later tests pass their own caches and sources to show what a cache keeps between calls. The last
 * ones cover the fallback warnings and the font ids named by the presets and suggestions.
 */
#include "core/generate/pipeline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/fonts/catalogue.h"
#include "core/fonts/layout.h"
#include "core/fonts/testing/font_fixtures.h"
#include "core/generate/effects.h"
#include "core/generate/moods.h"
#include "pack/builtin_fonts.h"

namespace quillon::generate {
namespace {

// Each request in a cache of its own, loaded from the built-in pack.
Result<std::string> generate(std::string_view text, const PartialGenerationOptions& options) {
  fonts::FontCache figFonts;
  return generateArt(text, options, figFonts, fonts::readBuiltinFont);
}

// For requests that must succeed. The error's message is read only when the check fails, and the
// empty string returned then lets the calling test go on to its own comparison.
std::string art(std::string_view text, const PartialGenerationOptions& options) {
  Result<std::string> result = generate(text, options);
  EXPECT_TRUE(result.ok()) << result.error().message;
  return result.ok() ? result.value() : std::string();
}

// What the engine alone makes of the text, for the cases where the pipeline must add nothing.
std::string engineArt(std::string_view text,
                      std::string_view font,
                      int width = 80,
                      std::string_view horizontalLayout = "default") {
  fonts::FontCache figFonts;
  EXPECT_TRUE(fonts::ensureFontLoaded(font, figFonts, fonts::readBuiltinFont));
  Result<const fonts::FontRecord*> record = figFonts.resolve(font);
  EXPECT_TRUE(record.ok());
  // The check above records a failure but does not stop, and the fatal kind cannot be used in a
  // function that returns a value, so this return keeps a missing record from being dereferenced.
  if (!record) {
    return std::string();
  }
  fonts::RenderOptions options;
  options.horizontalLayout = std::string(horizontalLayout);
  options.verticalLayout = "default";
  options.width = width;
  return fonts::renderText(**record, text, options);
}

PartialGenerationOptions inFont(std::string_view font) {
  PartialGenerationOptions options;
  options.font = std::string(font);
  return options;
}

// "Hi" in Mini, 7 columns by 4 rows. The blank first and last rows and the outer blank columns
// belong to the font's rendering, so the frame and padding sizes expected below are counted from
// the full 7 by 4.
const std::string kMiniHi =
    "       \n"
    " |_| o \n"
    " | | | \n"
    "       ";

TEST(GenerateArt, DefaultOptionsGiveTheEngineRenderingOfStrongerThanAll) {
  // The font draws with no-break spaces among its blanks.
  EXPECT_EQ(art("Hi", {}),
            ".___.__ \u00a0.___ \n"
            ": \u00a0 | \u00a0\\\u00a0: __|\n"
            "| \u00a0 : \u00a0 || : |\n"
            "| \u00a0 . \u00a0 || \u00a0 |\n"
            "|___| \u00a0 || \u00a0 |\n"
            "\u00a0 \u00a0 |___||___|\n"
            "              \n"
            "              \n"
            "              ");
  const std::string longText(60, 'W');  // wraps at the default width of 80
  EXPECT_EQ(art(longText, {}), engineArt(longText, "Stronger Than All"));
}

// Each case sets an option that has no effect by itself, such as a title without a border or a
// shadow style without a shadow, and the art must stay exactly the engine's.
TEST(GenerateArt, OptionsThatAddNothingLeaveTheEngineRendering) {
  struct Case {
    const char* name;
    PartialGenerationOptions options;
  };
  std::vector<Case> cases;
  cases.push_back({"plain", inFont("Mini")});
  cases.push_back({"border none with a title", inFont("Mini")});
  cases.back().options.border = "none";
  cases.back().options.borderTitle = "TITLE";
  cases.push_back({"shadow off with a style", inFont("Mini")});
  cases.back().options.shadow = false;
  cases.back().options.shadowStyle = "long";
  cases.back().options.shadowDirection = "both";
  cases.push_back({"padding 0", inFont("Mini")});
  cases.back().options.padding = 0;
  cases.push_back({"effects with only parameters", inFont("Mini")});
  // The record has to exist before `->` can set a key in it, since `effects` is absent in a fresh
  // partial record. An intensity without its glitch flag must change nothing.
  cases.back().options.effects = EffectSettings{};
  cases.back().options.effects->glitchIntensity = 5;
  cases.back().options.effects->rainbow = true;  // colours the preview, never the characters
  for (const Case& c : cases) {
    EXPECT_EQ(art("Hi", c.options), kMiniHi) << c.name;
  }
}

// The sizes show the order of the steps: 7 by 4 from the font, 9 by 6 after the padding, 11 by 7
// with the shadow, and the frame leaves one more blank on either side, so its inside is 13 by 7. A
// frame drawn before the shadow would have the shade outside it.
TEST(GenerateArt, FrameEnclosesShadowAndPadding) {
  PartialGenerationOptions options = inFont("Mini");
  options.padding = 1;
  options.shadow = true;
  options.border = "single";
  EXPECT_EQ(art("Hi", options),
            "┌─────────────┐\n"
            "│             │\n"
            "│             │\n"
            "│    |_| o    │\n"
            "│    |░|░|░   │\n"
            "│     ░ ░ ░   │\n"
            "│             │\n"
            "│             │\n"
            "└─────────────┘");
}

// The letters change from "|", "_" and "o" to "│", "▁" and "O", and the corners come out as "┼".
// Effects run before the frame would leave the border in its own characters.
TEST(GenerateArt, EffectsRunAfterTheFrameAndConvertItsCharacters) {
  PartialGenerationOptions options = inFont("Mini");
  options.border = "ascii";
  options.effects = EffectSettings{};
  options.effects->petscii = true;
  EXPECT_EQ(art("Hi", options),
            "┼─────────┼\n"
            "│         │\n"
            "│  │▁│ O  │\n"
            "│  │ │ │  │\n"
            "│         │\n"
            "┼─────────┼");
}

// The glitch without an intensity must equal an explicit 2. This relies on the effect giving the
// same result for the same art and settings; the second check makes sure that the glitch changed
// the art at all, or the first would prove little.
TEST(GenerateArt, OnlyGlitchRunsWithIntensityTwo) {
  PartialGenerationOptions options = inFont("Standard");
  options.effects = EffectSettings{};
  options.effects->glitch = true;
  const std::string glitched = art("Glitch", options);

  EffectSettings explicitTwo;
  explicitTwo.glitch = true;
  explicitTwo.glitchIntensity = 2;
  EXPECT_EQ(glitched, applyEffects(engineArt("Glitch", "Standard"), explicitTwo));
  EXPECT_NE(glitched, engineArt("Glitch", "Standard"));
}

// The expected side gets the same width or layout directly, so an option lost on the way shows as
// a difference. "Hello" must also differ between the full and the default layout, otherwise a
// dropped layout would go unnoticed.
TEST(GenerateArt, WidthLayoutsAndLineFeedsPassToTheEngine) {
  PartialGenerationOptions narrow = inFont("Standard");
  narrow.width = 20;
  EXPECT_EQ(art("Hello World", narrow), engineArt("Hello World", "Standard", 20));

  PartialGenerationOptions full = inFont("Standard");
  full.horizontalLayout = "full";
  EXPECT_EQ(art("Hello", full), engineArt("Hello", "Standard", 80, "full"));
  EXPECT_NE(art("Hello", full), art("Hello", inFont("Standard")));

  EXPECT_EQ(art("a\nb", inFont("Mini")), engineArt("a\nb", "Mini"));
  EXPECT_EQ(art("", inFont("Mini")), engineArt("", "Mini"));
}

// An empty text in Mini still gives 4 rows of 2 blanks, and the frame goes around them with its
// one blank on either side, hence an inside 4 wide. The pipeline does not skip decorations for
// blank art.
TEST(GenerateArt, ABlankRenderingIsStillDecorated) {
  PartialGenerationOptions framed = inFont("Mini");
  framed.border = "single";
  EXPECT_EQ(art("", framed),
            "┌────┐\n"
            "│    │\n"
            "│    │\n"
            "│    │\n"
            "│    │\n"
            "└────┘");
}

TEST(GenerateArt, AFontOutsideTheCatalogueFailsWithTheEngineError) {
  // "standard" is here because ids are matched with their case: it is not "Standard". The border
  // is set to show that a failed font ends the request with an error, not with a framed empty art.
  for (std::string_view font : {"ANSI Compact", "No Such Font", "standard"}) {
    PartialGenerationOptions options = inFont(font);
    options.border = "double";
    Result<std::string> result = generate("Hi", options);
    ASSERT_FALSE(result.ok()) << font;
    EXPECT_EQ(result.error().message, "Font is not loaded: " + std::string(font));
  }
}

// The limit itself is still allowed: 100 must succeed, while 100000 has to come back as an error
// before any art is built.
TEST(GenerateArt, PaddingPastTheLimitIsAnErrorNotGigabytes) {
  PartialGenerationOptions options;
  options.font = "Standard";
  options.padding = 100000;
  Result<std::string> art = generate("a", options);
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "The padding must be from 0 to 100.");
  options.padding = MostPadding;
  EXPECT_TRUE(generate("a", options).ok());
}

// The answer depends on the cache as well as on the options. Once a request has loaded the default
// font, nothing is left to read for it, while a second, empty cache still asks for it. For an id
// outside the catalogue the fallback's text is named instead.
TEST(GenerateArt, FontsToReadForNamesTheRequestedFontOrTheFallback) {
  fonts::FontCache figFonts;
  EXPECT_EQ(fontsToReadFor({}, figFonts), std::vector<std::string>{"Stronger Than All"});
  EXPECT_EQ(fontsToReadFor(inFont("ANSI Compact"), figFonts), std::vector<std::string>{"Standard"});
  ASSERT_TRUE(generateArt("Hi", {}, figFonts, fonts::readBuiltinFont).ok());
  EXPECT_EQ(fontsToReadFor({}, figFonts), std::vector<std::string>{});
  fonts::FontCache other;
  EXPECT_EQ(fontsToReadFor({}, other), std::vector<std::string>{"Stronger Than All"});
}

TEST(GenerateArt, ThePlainFontLaysTheTextOutCellForCell) {
  struct Case {
    const char* name;
    std::string text;
    PartialGenerationOptions options;
    std::string art;
  };
  // Fields left out of the braces stay absent and take their defaults. In the last case 100
  // characters stay on one line although the width is 20, because the plain font never passes the
  // width to the engine.
  const Case cases[] = {
      {"a separator line", "────", {.font = "plain"}, "────"},
      {"a motif keeps its spaces and lines", "  /\\\n /  \\", {.font = "plain"}, "  /\\\n /  \\"},
      {"tabs and carriage returns", "a\tb\r\nc", {.font = "plain"}, "a b\nc"},
      {"framed like any other font",
       "~~",
       {.font = "plain", .border = "single"},
       "┌────┐\n│ ~~ │\n└────┘"},
      {"no width wrapping",
       std::string(100, 'x'),
       {.font = "plain", .width = 20},
       std::string(100, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(art(c.text, c.options), c.art) << c.name;
  }
  fonts::FontCache figFonts;
  EXPECT_TRUE(fontsToReadFor({.font = "plain"}, figFonts).empty()) << "it reads no font file";
}

TEST(GenerateArt, DrawsFromTheCacheItIsGiven) {
  // "Standard" served as a one-row font: a cache that loaded it draws it, not the built-in font
  // of the same name, and another cache knows nothing of it.
  const std::string oneRow =
      fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'H', {"h"}}, {U'i', {"!"}}});
  // Answers for "Standard" alone and gives nothing for other ids, so a font drawn through it can
  // only come from `oneRow` or from the cache.
  const fonts::FontSource served = [&oneRow](std::string_view id) -> std::optional<std::string> {
    return id == "Standard" ? std::optional(oneRow) : std::nullopt;
  };
  fonts::FontCache mine;
  fonts::FontCache other;
  EXPECT_EQ(*generateArt("Hi", inFont("Standard"), mine, served), "h!");
  // The source is now the built-in one, yet the art stays "h!": a font already in the cache is not
  // replaced by another source's text. The empty cache below takes the built-in font and draws the
  // usual letters.
  EXPECT_EQ(*generateArt("Hi", inFont("Standard"), mine, fonts::readBuiltinFont), "h!");
  EXPECT_EQ(*generateArt("Hi", inFont("Standard"), other, fonts::readBuiltinFont),
            engineArt("Hi", "Standard"));

  // A font parsed straight into the cache needs no source, so an empty one will do. The other
  // cache has never seen "Only Mine" and its source has no such text, so the same request fails
  // there.
  ASSERT_TRUE(mine.parseFont("Only Mine", oneRow).ok());
  EXPECT_EQ(*generateArt("iH", inFont("Only Mine"), mine, fonts::FontSource{}), "!h");
  Result<std::string> missing = generateArt("Hi", inFont("Only Mine"), other, served);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "Font is not loaded: Only Mine");
}

// Joins `generateWithFallback` to the real pipeline, where blank art and load errors come from
// actual fonts. Each row gives the art to show and the warning beside it, with `std::nullopt`
// where nothing is to be said.
TEST(GenerateWithFallback, WarnsAboutRealFontsOverThePipeline) {
  struct Case {
    std::string_view text;
    std::string_view font;
    std::string_view border;
    std::string art;
    std::optional<std::string> warning;
  };
  const std::string symbolsFramed =
      "┌────┐\n"
      "│    │\n"
      "└────┘";
  const Case cases[] = {
      // The default font has no digits: the art of 'AREA' is shown.
      {"AREA51", "Stronger Than All", "none", art("AREA", {}),
       "\"Stronger Than All\" only supports letters — numbers are ignored"},
      {"AREA51", "Standard", "none", engineArt("AREA51", "Standard"), std::nullopt},
      {"{}~", "Bloody", "none", engineArt("{}~", "Standard"),
       "\"Bloody\" does not support these characters"},
      // Framed, the blank rendering is no longer blank: it is shown and nothing is said.
      {"{}~", "Bloody", "single", symbolsFramed, std::nullopt},
      {"Hi", "ANSI Compact", "none", engineArt("Hi", "Standard"),
       "\"ANSI Compact\" failed — showing Standard"},
  };
  // All the rows share this cache, so a font loaded for one row is still there for the next; the
  // expected art must not depend on that.
  fonts::FontCache figFonts;
  const ArtRenderer render = pipelineRenderer(figFonts, fonts::readBuiltinFont);
  for (const Case& c : cases) {
    GenerationOptions options;
    options.font = std::string(c.font);
    options.border = std::string(c.border);
    // Names the text and font in a failure message, since the two checks below print only the
    // values they compare.
    SCOPED_TRACE(std::string(c.text) + " in " + std::string(c.font));
    const SimpleArt result = generateWithFallback(c.text, options, render);
    EXPECT_EQ(result.art, c.art);
    EXPECT_EQ(result.warning, c.warning);
  }
}

// Gathers font ids from the defaults, the moods, the logo styles and the suggestions for five
// sample texts, then looks up each one, so that a misspelt id in those tables fails here rather
// than when someone picks it.
TEST(FontIds, EveryFontTheSystemNamesHasAnAssetAndACatalogueEntry) {
  std::vector<std::string_view> named = {DefaultGenerationOptions.font, "Standard"};
  for (const MoodPreset& mood : MoodPresets) {
    named.push_back(mood.font);
  }
  for (const AutoLogoStyle& style : AutoLogoStyles) {
    named.push_back(style.font);
  }
  for (std::string_view text :
       {"HELLO", "hi", "a sentence longer than twenty", "party 2025", "Stronger Than All"}) {
    for (std::string_view font : suggestFonts(text)) {
      named.push_back(font);
    }
  }
  // Two ids from the first line, 8 moods, 5 styles and 15 suggestions make 30, repeats included.
  // The count keeps the loop below from passing on an empty table; adding a mood or style means
  // raising it.
  EXPECT_EQ(named.size(), 2u + 8u + 5u + 15u);
  for (std::string_view id : named) {
    EXPECT_TRUE(fonts::hasFontAsset(id)) << id;
    EXPECT_TRUE(fonts::hasBuiltinFont(id)) << id;
  }
}

}  // namespace
}  // namespace quillon::generate
