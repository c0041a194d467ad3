/*
 * Checks the ready-made looks, both as data and as changes to a set of options. The mood and Auto
 * Logo tables are written out as text and compared whole, and their fonts and frames are looked up
 * in the catalogues. The remaining tests start from a hand-tuned record, apply a mood, a style or
 * a new font, and compare the result with the same record altered by hand, which shows what is
 * replaced and what survives. The preview's sample text, options and fallback come last.
 */
#include "core/generate/moods.h"

#include <gtest/gtest.h>

#include "core/generate/border_styles.h"
#include "core/generate/option_fields.h"
#include "pack/builtin_fonts.h"

namespace quillon::generate {
namespace {

// The keys an effects record holds, in the field table's order, so a table row reads as one
// string.
std::string keysOf(const EffectSettings& e) {
  std::string out;
  forEachField(e, [&out](const OptionField& field, const auto& v) {
    // An unset field is left out, while one set to false is printed as "off", so the listing tells
    // the two apart.
    if (!v) {
      return;
    }
    out.append(" ").append(field.name).append("=");
    // The fields differ in type, so the branch is chosen at compile time: std::to_string would not
    // compile for a string, and would print a bool as 1 or 0.
    if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, bool>) {
      out.append(*v ? "on" : "off");
    } else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>) {
      out.append(*v);
    } else {
      out.append(std::to_string(*v));
    }
  });
  return out;
}

TEST(MoodPresets, HoldEveryMoodInDisplayOrder) {
  // One string for the whole table makes a changed value, a swapped order and an added or lost
  // effect all show in a single comparison. A mood without effects, such as "minimal", ends right
  // after its last bar.
  std::string listing;
  for (const MoodPreset& m : MoodPresets) {
    listing.append(m.id).append("|").append(m.name).append("|").append(m.icon).append("|");
    listing.append(m.description).append("|").append(m.font).append("|").append(m.border);
    listing.append(m.shadow ? "|shadow|" : "|flat|").append(std::to_string(m.padding));
    listing.append("|").append(keysOf(m.effects)).append("\n");
  }
  EXPECT_EQ(listing,
            "cyberpunk|Cyberpunk|>>|Digital dystopia|Cyberlarge|circuit|flat|1"
            "| glitch=on glitchIntensity=2\n"
            "retro-c64|Retro C64|C>|8-bit nostalgia|Chunky|oldskool|flat|1"
            "| scanlines=on petscii=on\n"
            "gothic|Gothic Dark|}{|Medieval darkness|Fraktur|ornamental|shadow|1| outline=on\n"
            "neon|Neon Glow|**|Bright city lights|Bright|stars|flat|1"
            "| rainbow=on rainbowStyle=horizontal\n"
            "industrial|Industrial|##|Heavy metal grunge|Rammstein|block|shadow|0"
            "| glitch=on glitchIntensity=1\n"
            "bbs|Oldskool BBS|>_|Dial-up memories|ANSI Shadow|pipe|shadow|1| scrollText=on\n"
            "minimal|Minimal Clean|--|Less is more|Calvin S|round|flat|1|\n"
            "psychedelic|Psychedelic|~~|Mind expansion|Flower Power|flame|flat|1"
            "| rainbow=on rainbowStyle=diagonal verticalStretch=on\n");
}

TEST(AutoLogoStyles, HoldEveryStyleInDisplayOrder) {
  // There is no padding column here, because these styles do not carry one.
  std::string listing;
  for (const AutoLogoStyle& s : AutoLogoStyles) {
    listing.append(s.name).append("|").append(s.font).append("|").append(s.border);
    listing.append(s.shadow ? "|shadow|" : "|flat|").append(keysOf(s.effects)).append("\n");
  }
  EXPECT_EQ(listing,
            "Heavy Block|Colossal|block|shadow|\n"
            "3D Double|3D-ASCII|double|flat|\n"
            "Wild Rainbow|Graffiti|flame|flat| rainbow=on rainbowStyle=diagonal\n"
            "Speed Scene|Speed|oldskool|flat|\n"
            "Gothic Ornate|Fraktur|ornamental|flat| outline=on\n");
}

TEST(MoodPresets, NameOnlyBuiltinFontsAndCatalogueFrames) {
  for (const MoodPreset& m : MoodPresets) {
    EXPECT_TRUE(fonts::hasBuiltinFont(m.font)) << m.font;
    // A misspelt frame would otherwise go unnoticed, since frameArt draws an unknown id as "ascii"
    // instead of failing.
    EXPECT_NE(findBorderStyle(m.border), nullptr) << m.border;
  }
  for (const AutoLogoStyle& s : AutoLogoStyles) {
    EXPECT_TRUE(fonts::hasBuiltinFont(s.font)) << s.font;
    EXPECT_NE(findBorderStyle(s.border), nullptr) << s.border;
  }
}

TEST(MoodPresets, FoundById) {
  // Asserted first, because the next line dereferences the pointer.
  ASSERT_NE(findMood("retro-c64"), nullptr);
  EXPECT_EQ(findMood("retro-c64")->name, "Retro C64");
  EXPECT_EQ(findMood("vaporwave"), nullptr);
}

// A record in which every field differs from the defaults, to show which ones a look keeps.
GenerationOptions handTuned() {
  GenerationOptions o;
  o.font = "Doom";
  o.horizontalLayout = "fitted";
  o.verticalLayout = "full";
  o.width = 120;
  o.border = "wings";
  o.borderTitle = "MY RELEASE";
  o.customBorderChars = "ABCDEF";
  // Off here, so that the shadow brought by "industrial" or "Heavy Block" shows as a change.
  o.shadow = false;
  o.shadowStyle = "long";
  o.shadowDirection = "both";
  o.padding = 3;
  // None of the looks applied to this record lists these effects, so they must be gone afterwards;
  // merging the effects instead of replacing them would leave them behind.
  o.effects.leetSpeak = true;
  o.effects.leetLevel = 3;
  return o;
}

TEST(SelectMood, IndustrialWithPaddingThreeKeepsShadowStyleAndDirection) {
  const MoodState chosen = selectMood({handTuned(), std::nullopt}, *findMood("industrial"));
  // Starts from the full record, so every field not overwritten below, such as the width, layouts,
  // title and shadow style, is checked to have stayed.
  GenerationOptions expected = handTuned();
  expected.font = "Rammstein";
  expected.border = "block";
  expected.shadow = true;
  expected.padding = 0;
  // Cleared before the mood's two effects are set, as the leet settings of the start record must
  // not remain.
  expected.effects = EffectSettings{};
  expected.effects.glitch = true;
  expected.effects.glitchIntensity = 1;
  EXPECT_EQ(chosen.options, expected);
  EXPECT_EQ(chosen.activeMood, "industrial");
}

TEST(SelectMood, MinimalAfterNeonLeavesNoEffects) {
  MoodState state = selectMood({}, *findMood("neon"));
  // Makes sure there was an effect to lose; without it the check after "minimal" would prove
  // nothing.
  ASSERT_TRUE(isOn(state.options.effects.rainbow));
  state = selectMood(state, *findMood("minimal"));
  EXPECT_EQ(state.options.effects, EffectSettings{});
  EXPECT_EQ(state.activeMood, "minimal");
}

TEST(ChangeFont, AfterCyberpunkResetsToTheDefaultsWithTheNewFont) {
  const MoodState cyber = selectMood({handTuned(), std::nullopt}, *findMood("cyberpunk"));
  const MoodState picked = changeFont(cyber, "Doom");
  // Built from the defaults, not from the hand-tuned record: with a mood active, even values the
  // mood never touched, such as the width of 120, are given up.
  GenerationOptions expected = DefaultGenerationOptions;
  expected.font = "Doom";
  EXPECT_EQ(picked, (MoodState{expected, std::nullopt}));
  EXPECT_EQ(picked.options.border, "none");
  EXPECT_EQ(picked.options.width, 80);
}

TEST(ChangeFont, WithoutAMoodChangesOnlyTheFont) {
  // The counterpart to the test above: with no mood active, the hand-tuned border, padding,
  // effects and width must all outlast the new font.
  GenerationOptions expected = handTuned();
  expected.font = "Big";
  EXPECT_EQ(changeFont({handTuned(), std::nullopt}, "Big"), (MoodState{expected, std::nullopt}));
}

TEST(UseAutoLogoStyle, HeavyBlockKeepsPaddingAndEndsTheMood) {
  GenerationOptions start = handTuned();
  // Differs from the padding of 1 that "gothic" sets, so the two paths below can be told apart:
  // through the mood the style ends with 1, directly it ends with 2.
  start.padding = 2;
  const MoodState gothic = selectMood({start, std::nullopt}, *findMood("gothic"));
  const MoodState used = useAutoLogoStyle(gothic, AutoLogoStyles[0]);
  EXPECT_EQ(used.options.font, "Colossal");
  EXPECT_EQ(used.options.border, "block");
  EXPECT_TRUE(used.options.shadow);
  EXPECT_EQ(used.options.padding, 1);  // the mood's padding, kept by "Use"
  // "Heavy Block" lists no effects, so the outline from "gothic" goes as well.
  EXPECT_EQ(used.options.effects, EffectSettings{});
  EXPECT_EQ(used.activeMood, std::nullopt);

  const MoodState direct = useAutoLogoStyle({start, std::nullopt}, AutoLogoStyles[0]);
  EXPECT_EQ(direct.options.padding, 2);
  EXPECT_EQ(direct.options.width, 120);
  // With no mood left, a later font change keeps the style's look.
  EXPECT_EQ(changeFont(direct, "Doom").options.border, "block");
}

TEST(AutoLogoSample, TrimsAndTakesTwelveCharactersOrLogo) {
  // The escaped row holds 13 letters of two bytes each and expects the first 12, which is 24
  // bytes. Cutting at 12 bytes would leave only 6 letters.
  const struct {
    const char* text;
    const char* sample;
  } cases[] = {
      {"  Stronger Than All  ", "Stronger Tha"},
      {"", "Logo"},
      {" \n\t ", "Logo"},
      {"Hi\n", "Hi"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB"
       "\xC3\xAF\xC3\xAE",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB"
       "\xC3\xAF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(autoLogoSample(c.text), c.sample) << c.text;
  }
}

TEST(AutoLogoPreview, AsksForTheStyleAtWidthEightyWithDefaultsElsewhere) {
  // Position 2 is "Wild Rainbow", as the listing test fixes the order; it has effects, so their
  // transfer is tested too.
  const AutoLogoStyle& wild = AutoLogoStyles[2];
  // Width and shadow need no line of their own below: 80 is already the default width, and this
  // style has no shadow.
  GenerationOptions expected = DefaultGenerationOptions;
  expected.font = "Graffiti";
  expected.border = "flame";
  expected.effects = wild.effects;
  EXPECT_EQ(mergeOptions(DefaultGenerationOptions, autoLogoPreviewOptions(wild)), expected);
}

TEST(AutoLogoPreview, ShowsFourLinesOrTheNameInBrackets) {
  const AutoLogoStyle& heavy = AutoLogoStyles[0];
  // Six lines are cut to four with no line feed left at the end; the shorter art in the next check
  // passes through unchanged, trailing space included.
  EXPECT_EQ(autoLogoPreview(std::string("1\n2\n3\n4\n5\n6"), heavy), "1\n2\n3\n4");
  EXPECT_EQ(autoLogoPreview(std::string("a \n b"), heavy), "a \n b");
  // The message of the error is not shown, only the style's name.
  EXPECT_EQ(autoLogoPreview(Error{"Font is not loaded: Colossal"}, heavy), "[Heavy Block]");
}

}  // namespace
}  // namespace quillon::generate
