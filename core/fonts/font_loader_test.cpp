#include "core/fonts/font_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "pack/builtin_fonts.h"

namespace quillon::fonts {
namespace {

// A font whose 102 required glyphs are all empty: every text renders as nothing.
std::string emptyGlyphFont() {
  std::string text = "flf2a$ 1 1 1 -1 0\n";
  for (std::size_t i = 0; i < kRequiredCodes.size(); ++i) {
    text += "@@\n";
  }
  return text;
}

RenderOptions inFont(std::string_view font) {
  RenderOptions options;
  options.font = std::string(font);
  return options;
}

// The built-in pack, with every read recorded and a few ids answered or refused on purpose.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { forgetLoadedFonts(); }

  FontSource source() {
    return [this](std::string_view id) -> std::optional<std::string> {
      reads.emplace_back(id);
      if (auto it = overrides.find(std::string(id)); it != overrides.end()) {
        return it->second;
      }
      return readBuiltinFont(id);
    };
  }

  std::vector<std::string> reads;
  std::map<std::string, std::optional<std::string>> overrides;
};

using Reads = std::vector<std::string>;

TEST_F(LoaderTest, StandardIsReadOnceThenAnsweredFromTheLoadedSet) {
  EXPECT_TRUE(ensureFontLoaded("Standard", source()));
  EXPECT_EQ(reads, Reads{"Standard"});
  EXPECT_TRUE(isFontLoaded("Standard"));
  EXPECT_TRUE(ensureFontLoaded("Standard", source()));
  EXPECT_EQ(reads, Reads{"Standard"});
}

TEST_F(LoaderTest, AnIdWithoutAnAssetLoadsStandardButStillFailsToRender) {
  EXPECT_TRUE(ensureFontLoaded("ANSI Compact", source()));
  EXPECT_EQ(reads, (Reads{"ANSI Compact", "Standard"}));
  EXPECT_FALSE(isFontLoaded("ANSI Compact"));
  EXPECT_TRUE(isFontLoaded("Standard"));
  Result<std::string> art = renderText("Hi", inFont("ANSI Compact"));
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "Font is not loaded: ANSI Compact");
}

TEST_F(LoaderTest, AFailedIdIsTriedAgainOnTheNextRequest) {
  overrides["Doom"] = std::nullopt;
  EXPECT_TRUE(ensureFontLoaded("Doom", source()));  // answered by the fallback
  EXPECT_FALSE(isFontLoaded("Doom"));
  overrides.erase("Doom");
  EXPECT_TRUE(ensureFontLoaded("Doom", source()));
  EXPECT_TRUE(isFontLoaded("Doom"));
  EXPECT_EQ(reads, (Reads{"Doom", "Standard", "Doom"}));
}

TEST_F(LoaderTest, ATextTheParserRejectsFallsBackLikeAMissingOne) {
  overrides["Broken"] = "this is not a font";
  EXPECT_TRUE(ensureFontLoaded("Broken", source()));
  EXPECT_FALSE(isFontLoaded("Broken"));
  EXPECT_EQ(reads, (Reads{"Broken", "Standard"}));
  EXPECT_FALSE(renderText("x", inFont("Broken")).ok());
}

TEST_F(LoaderTest, WithoutStandardEveryLoadAnswersFalse) {
  overrides["Standard"] = std::nullopt;
  overrides["Doom"] = std::nullopt;
  EXPECT_FALSE(ensureFontLoaded("Standard", source()));
  EXPECT_FALSE(ensureFontLoaded("Doom", source()));
  EXPECT_EQ(reads, (Reads{"Standard", "Doom", "Standard"}));
  EXPECT_FALSE(ensureFontLoaded("Standard", FontSource{}));
}

TEST_F(LoaderTest, FontsToReadNamesWhatTheNextLoadWouldRead) {
  EXPECT_EQ(fontsToRead("Doom"), Reads{"Doom"});
  EXPECT_EQ(fontsToRead("ANSI Compact"), Reads{"Standard"});
  EXPECT_EQ(fontsToRead("Standard"), Reads{"Standard"});
  ASSERT_TRUE(ensureFontLoaded("Standard", source()));
  EXPECT_EQ(fontsToRead("ANSI Compact"), Reads{});
  EXPECT_EQ(fontsToRead("Standard"), Reads{});
  EXPECT_EQ(fontsToRead("Doom"), Reads{"Doom"});
  ASSERT_TRUE(ensureFontLoaded("Doom", source()));
  EXPECT_EQ(fontsToRead("Doom"), Reads{});
}

TEST_F(LoaderTest, EveryCatalogueFontLoadsFromThePack) {
  for (std::string_view id : fontAssetIds()) {
    EXPECT_TRUE(ensureFontLoaded(id, source()) && isFontLoaded(id)) << id;
  }
  EXPECT_EQ(reads.size(), 194u);
}

TEST_F(LoaderTest, PreviewOfStandardIsAbcInSixRows) {
  EXPECT_EQ(renderFontPreview("Standard", source()),
            "     _    _          \n"
            "    / \\  | |__   ___ \n"
            "   / _ \\ | '_ \\ / __|\n"
            "  / ___ \\| |_) | (__ \n"
            " /_/   \\_\\_.__/ \\___|\n"
            "                     ");
}

TEST_F(LoaderTest, PreviewFallsBackToTheIdOrStaysEmpty) {
  overrides["Blank"] = emptyGlyphFont();
  struct Case {
    std::string_view id;
    std::string_view preview;
  };
  const Case cases[] = {
      {"ANSI Compact", "ANSI Compact"},  // no asset: Standard loads, the render still fails
      {"No Such Font", "No Such Font"},
      {"Blank", ""},  // rendered as nothing: no preview to show
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderFontPreview(c.id, source()), c.preview) << c.id;
  }
}

}  // namespace
}  // namespace quillon::fonts
