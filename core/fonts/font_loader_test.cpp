/*
 * Tests the loader against the built-in pack through a source that logs each id it is asked for.
 * The fixture's overrides replace a text or refuse it, and its cache starts empty for each test.
 * The order and number of logged reads show when the loader used its cache, retried an id or
 * turned to the fallback.
 */
#include "core/fonts/font_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "pack/builtin_fonts.h"

namespace quillon::fonts {
namespace {

using Reads = std::vector<std::string>;

// A font whose 102 required glyphs are all empty: every text renders as nothing.
std::string emptyGlyphFont() {
  // Height 1, old layout -1 and no comment lines, so the parser needs 0 + 1 * 102 body lines,
  // which the loop supplies.
  std::string text = "flf2a$ 1 1 1 -1 0\n";
  for (std::size_t i = 0; i < kRequiredCodes.size(); ++i) {
    // Each glyph's only row is also its last, so both end marks are trimmed and no cells remain.
    text += "@@\n";
  }
  return text;
}

// The built-in pack, with every read recorded and a few ids answered or refused on purpose,
// loading into a cache of the test's own.
class LoaderTest : public ::testing::Test {
 protected:
  bool load(std::string_view id) { return ensureFontLoaded(id, figFonts, source()); }
  bool loaded(std::string_view id) const { return figFonts.isFontLoaded(id); }
  Reads toRead(std::string_view id) const { return fontsToRead(id, figFonts); }
  std::string preview(std::string_view id) { return renderFontPreview(id, figFonts, source()); }

  FontSource source() {
    // The source captures the fixture by address, so it must not be kept beyond the test.
    return [this](std::string_view id) -> std::optional<std::string> {
      // Logged before the overrides are consulted, so refused reads count too.
      reads.emplace_back(id);
      if (auto it = overrides.find(std::string(id)); it != overrides.end()) {
        // An override holding nullopt is a refusal; an id without an entry goes on to the pack.
        return it->second;
      }
      return readBuiltinFont(id);
    };
  }

  FontCache figFonts;
  Reads reads;
  std::map<std::string, std::optional<std::string>> overrides;
};

TEST_F(LoaderTest, StandardIsReadOnceThenAnsweredFromTheLoadedSet) {
  EXPECT_TRUE(load("Standard"));
  EXPECT_EQ(reads, Reads{"Standard"});
  EXPECT_TRUE(loaded("Standard"));
  EXPECT_TRUE(load("Standard"));
  EXPECT_EQ(reads, Reads{"Standard"});
}

TEST_F(LoaderTest, AnIdWithoutAnAssetLoadsStandardButStillFailsToRender) {
  // True here reports that the fallback loaded, not the requested id.
  EXPECT_TRUE(load("ANSI Compact"));
  EXPECT_EQ(reads, (Reads{"ANSI Compact", "Standard"}));
  EXPECT_FALSE(loaded("ANSI Compact"));
  EXPECT_TRUE(loaded("Standard"));
  Result<const FontRecord*> font = figFonts.resolve("ANSI Compact");
  ASSERT_FALSE(font.ok());
  EXPECT_EQ(font.error().message, "Font is not loaded: ANSI Compact");
}

TEST_F(LoaderTest, AFailedIdIsTriedAgainOnTheNextRequest) {
  overrides["Doom"] = std::nullopt;
  EXPECT_TRUE(load("Doom"));  // answered by the fallback
  EXPECT_FALSE(loaded("Doom"));
  overrides.erase("Doom");
  EXPECT_TRUE(load("Doom"));
  EXPECT_TRUE(loaded("Doom"));
  // The retry reads Doom alone, since its success leaves no need for the fallback.
  EXPECT_EQ(reads, (Reads{"Doom", "Standard", "Doom"}));
}

TEST_F(LoaderTest, ATextTheParserRejectsFallsBackLikeAMissingOne) {
  // The text splits into five fields at its spaces and a header needs at least six, so parsing
  // fails.
  overrides["Broken"] = "this is not a font";
  EXPECT_TRUE(load("Broken"));
  EXPECT_FALSE(loaded("Broken"));
  EXPECT_EQ(reads, (Reads{"Broken", "Standard"}));
  EXPECT_FALSE(figFonts.resolve("Broken").ok());
}

TEST_F(LoaderTest, WithoutStandardEveryLoadAnswersFalse) {
  overrides["Standard"] = std::nullopt;
  overrides["Doom"] = std::nullopt;
  EXPECT_FALSE(load("Standard"));
  EXPECT_FALSE(load("Doom"));
  // Standard fails without a second attempt at itself; Doom then fails and asks for Standard
  // again, as failures are not remembered.
  EXPECT_EQ(reads, (Reads{"Standard", "Doom", "Standard"}));
  // An empty source is answered with false before it is called; calling an empty std::function
  // would throw.
  EXPECT_FALSE(ensureFontLoaded("Standard", figFonts, FontSource{}));
}

TEST_F(LoaderTest, FontsToReadNamesWhatTheNextLoadWouldRead) {
  EXPECT_EQ(toRead("Doom"), Reads{"Doom"});
  EXPECT_EQ(toRead("ANSI Compact"), Reads{"Standard"});
  EXPECT_EQ(toRead("Standard"), Reads{"Standard"});
  ASSERT_TRUE(load("Standard"));
  EXPECT_EQ(toRead("ANSI Compact"), Reads{});
  EXPECT_EQ(toRead("Standard"), Reads{});
  // A loaded fallback does not spare Doom its own read, because it has a text in the pack.
  EXPECT_EQ(toRead("Doom"), Reads{"Doom"});
  ASSERT_TRUE(load("Doom"));
  EXPECT_EQ(toRead("Doom"), Reads{});
}

TEST_F(LoaderTest, AFontLoadedIntoOneCacheIsNotLoadedInAnother) {
  ASSERT_TRUE(load("Doom"));
  const FontRecord* mine = figFonts.findFont("Doom");
  FontCache other;
  EXPECT_FALSE(other.isFontLoaded("Doom"));
  EXPECT_EQ(fontsToRead("Doom", other), Reads{"Doom"});
  Result<const FontRecord*> missing = other.resolve("Doom");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "Font is not loaded: Doom");
  // With no source neither Doom nor the fallback can load, so the preview is the id and `other`
  // stays empty.
  EXPECT_EQ(renderFontPreview("Doom", other, FontSource{}), "Doom");

  // Loading it there reads it again; the first cache keeps its own record.
  EXPECT_TRUE(ensureFontLoaded("Doom", other, source()));
  EXPECT_EQ(reads, (Reads{"Doom", "Doom"}));
  ASSERT_NE(other.findFont("Doom"), nullptr);
  // Both records are alive at this point, so different addresses prove that they are separate
  // objects.
  EXPECT_NE(other.findFont("Doom"), mine);
  EXPECT_EQ(figFonts.findFont("Doom"), mine);
}

TEST_F(LoaderTest, EveryCatalogueFontLoadsFromThePack) {
  for (std::string_view id : fontAssetIds()) {
    // load alone would also be true after a fallback; loaded proves that the id's own text was
    // parsed.
    EXPECT_TRUE(load(id) && loaded(id)) << id;
  }
  // One read for each catalogue id, with the cache empty at the start.
  EXPECT_EQ(reads.size(), 194u);
}

TEST_F(LoaderTest, PreviewOfStandardIsAbcInSixRows) {
  // Escaped backslashes make the rows look uneven here, though each is 21 cells wide. Line feeds
  // stand between rows, with none after the blank last one.
  EXPECT_EQ(preview("Standard"),
            "     _    _          \n"
            "    / \\  | |__   ___ \n"
            "   / _ \\ | '_ \\ / __|\n"
            "  / ___ \\| |_) | (__ \n"
            " /_/   \\_\\_.__/ \\___|\n"
            "                     ");
}

TEST_F(LoaderTest, PreviewFallsBackToTheIdOrStaysEmpty) {
  // This font parses, so its empty rendering is returned as it is and the id does not replace it.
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
  // The cases share one cache, so Standard is already loaded from the first case on; the second
  // still shows its own id.
  for (const Case& c : cases) {
    EXPECT_EQ(preview(c.id), c.preview) << c.id;
  }
}

}  // namespace
}  // namespace quillon::fonts
