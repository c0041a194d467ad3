#include "core/generate/persisted_settings.h"

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

TEST(RestoredText, EmptyOrMissingGivesTheDefaultText) {
  EXPECT_EQ(restoredText(std::nullopt), "Stronger Than All");
  EXPECT_EQ(restoredText(""), "Stronger Than All");
  EXPECT_EQ(restoredText("ELITE"), "ELITE");
  EXPECT_EQ(restoredText(" "), " ");  // as typed: only an empty text is replaced
}

GenerationOptions defaultsWith(std::string font) {
  GenerationOptions options = DefaultGenerationOptions;
  options.font = std::move(font);
  return options;
}

TEST(RestoredOptions, StoredFontAndOptionsOverTheDefaults) {
  PartialGenerationOptions framed;
  framed.border = "double";
  framed.shadow = true;
  framed.width = 100;
  framed.font = "Big";  // a font inside the options never wins

  GenerationOptions framedDoom = defaultsWith("Doom");
  framedDoom.border = "double";
  framedDoom.shadow = true;
  framedDoom.width = 100;
  GenerationOptions framedDefault = framedDoom;
  framedDefault.font = "Stronger Than All";

  const struct {
    const char* name;
    std::optional<std::string_view> font;
    std::optional<PartialGenerationOptions> options;
    GenerationOptions restored;
  } cases[] = {
      {"an empty store", std::nullopt, std::nullopt, DefaultGenerationOptions},
      {"a font alone", "Doom", std::nullopt, defaultsWith("Doom")},
      {"an empty font", "", std::nullopt, DefaultGenerationOptions},
      {"font and options", "Doom", framed, framedDoom},
      {"options without a font", std::nullopt, framed, framedDefault},
      {"an empty options record", "Doom", PartialGenerationOptions{}, defaultsWith("Doom")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(restoredOptions(c.font, c.options), c.restored) << c.name;
  }
}

TEST(RestoredOptions, WidthAndPaddingOutsideTheStyleTabRangesAreDropped) {
  const struct {
    int width;
    int padding;
    int restoredWidth;
    int restoredPadding;
  } cases[] = {
      {40, 0, 40, 0},  {200, 8, 200, 8},       {39, -1, 80, 0},
      {201, 9, 80, 0}, {120, 1000000, 120, 0}, {-2147483647 - 1, 3, 80, 3},
  };
  for (const auto& c : cases) {
    PartialGenerationOptions stored;
    stored.width = c.width;
    stored.padding = c.padding;
    GenerationOptions restored = restoredOptions("Doom", stored);
    EXPECT_EQ(restored.width, c.restoredWidth) << c.width;
    EXPECT_EQ(restored.padding, c.restoredPadding) << c.padding;
    EXPECT_EQ(restored.font, "Doom");
  }
}

}  // namespace
}  // namespace quillon::generate
