/*
 * Checks the user font rules against the real built-in catalogue, so several expected values
 * depend on which fonts are built in. The same two user fonts serve the naming and search tests,
 * and the size test sits exactly on each limit and one byte past it.
 */
#include "core/fonts/user_fonts.h"

#include <gtest/gtest.h>

namespace quillon::fonts {
namespace {

TEST(UserFonts, IdsComeFromTheFileNameAndNeverClash) {
  // The second font's id and label differ, as they do for a file whose plain name was taken when
  // it was added.
  const std::vector<UserFont> mine = {{"Fairlight", "Fairlight"}, {"Standard (2)", "Standard"}};
  struct Case {
    const char* file;
    const char* label;
    const char* id;
  } cases[] = {
      {"fonts/c64/4x4_offr.flf", "4x4_offr", "4x4_offr"},
      {"C:\\fonts\\mono12.TLF", "mono12", "mono12"},
      {"zipped.flf.zip", "zipped", "zipped"},
      {"Fairlight.flf", "Fairlight", "Fairlight (2)"},
      {"Standard.flf", "Standard", "Standard (3)"},  // built-in, and (2) is taken
      {"Slant.tlf", "Slant", "Slant (2)"},
      {".flf", ".flf", ".flf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(userFontLabel(c.file), c.label);
    EXPECT_EQ(userFontId(c.file, mine), c.id);
  }
}

TEST(UserFonts, SizeLimitsAreSaidWithTheirNumbers) {
  // Both limits are inclusive: exactly 256 KiB is accepted, and one byte more is reported rounded
  // up to 257.
  EXPECT_EQ(userFontRefusal(UserFontMaxBytes, 0), std::nullopt);
  EXPECT_EQ(userFontRefusal(UserFontMaxBytes + 1, 0),
            "The font file is 257 KiB; a font of at most 256 KiB can be kept.");
  // 1000 bytes fill the store to exactly 2 MiB; 1001 go one byte over.
  EXPECT_EQ(userFontRefusal(1000, UserFontsMaxBytes - 1000), std::nullopt);
  EXPECT_EQ(userFontRefusal(1001, UserFontsMaxBytes - 1000),
            "My Fonts holds 2048 KiB at most and this font does not fit; remove a font to make "
            "room.");
}

TEST(UserFonts, MyFontsComeFirstInThePickerAndOnTheWall) {
  const std::vector<UserFont> mine = {{"Fairlight", "Fairlight"}, {"Standard (2)", "Standard"}};
  const std::vector<FilteredCategory> all = filterFontCategories("", mine);
  // "My Fonts" plus 21 catalogue categories.
  ASSERT_EQ(all.size(), 22U);
  EXPECT_EQ(all[0].name, "My Fonts");
  ASSERT_EQ(all[0].fonts.size(), 2U);
  EXPECT_EQ(all[0].fonts[1].id, "Standard (2)");
  EXPECT_EQ(all[0].fonts[1].label, "Standard");
  EXPECT_EQ(all[1].name, "Legendary");
  // Without user fonts no empty "My Fonts" category may appear.
  EXPECT_TRUE(filterFontCategories("", {}) == filterFontCategories(""));

  // The same search as the catalogue's: labels and the tag "mine".
  const std::vector<FilteredCategory> fair = filterFontCategories("FAIR", mine);
  // The query is lowered before matching, and a single category means nothing in the catalogue
  // matches "fair".
  ASSERT_EQ(fair.size(), 1U);
  EXPECT_EQ(fair[0].fonts.size(), 1U);
  EXPECT_EQ(filterFontCategories("mine", mine)[0].fonts.size(), 2U);
  const std::vector<FilteredCategory> standard = filterFontCategories("standard", mine);
  // One user font matches by label, and the catalogue adds its own category after it.
  ASSERT_EQ(standard.size(), 2U);
  EXPECT_EQ(standard[1].name, "Utility");

  const std::vector<WallTile> tiles = filterWallTiles("", mine);
  // Two user tiles, then 195 from the catalogue.
  ASSERT_EQ(tiles.size(), 197U);
  EXPECT_EQ(tiles[0], (WallTile{"Fairlight", "Fairlight", "My Fonts"}));
  EXPECT_EQ(filterWallTiles("my fonts", mine).size(), 2U);
  // Neither user font matches here, so all 12 tiles are the catalogue's.
  EXPECT_EQ(filterWallTiles("cyber", mine).size(), 12U);
}

}  // namespace
}  // namespace quillon::fonts
