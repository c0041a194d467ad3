/*
 * Checks the font wall's tile list, its search and its sample text against the real catalogue. The
 * fixed counts, such as 195 tiles or 25 hits for "block", therefore have to be updated whenever
 * catalogue entries or category names change them.
 */
#include "core/fonts/font_wall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillon::fonts {
namespace {

std::vector<std::string> labelsOf(const std::vector<WallTile>& tiles) {
  std::vector<std::string> labels;
  for (const WallTile& tile : tiles) {
    labels.emplace_back(tile.label);
  }
  return labels;
}

TEST(FontWallTiles, OnePerCatalogueEntryWithCaligraphyTwice) {
  const std::vector<WallTile> tiles = fontWallTiles();
  ASSERT_EQ(tiles.size(), 195u);
  // Pins the order as well: the first entry of the first category comes first.
  EXPECT_EQ(tiles.front(), (WallTile{"Rammstein", "Rammstein", "Legendary"}));
  const auto caligraphy = std::count_if(
      tiles.begin(), tiles.end(), [](const WallTile& tile) { return tile.fontId == "Caligraphy"; });
  EXPECT_EQ(caligraphy, 2);
}

TEST(FontWallSearch, MatchesLabelsAndCategoryNamesIgnoringCase) {
  struct Case {
    std::string query;
    std::size_t count;
  };
  for (const Case& c :
       std::vector<Case>{{"", 195}, {"cyber", 12}, {"CYBER", 12}, {"block", 25}, {"zzz", 0}}) {
    EXPECT_EQ(filterWallTiles(c.query).size(), c.count) << c.query;
  }
  const std::vector<std::string> block = labelsOf(filterWallTiles("block"));
  EXPECT_NE(std::find(block.begin(), block.end(), "Shaded Blocky"), block.end());
  EXPECT_NE(std::find(block.begin(), block.end(), "Small Block"), block.end());
  // The label "Caligraphy" does not contain "block", so this hit can only come from its category
  // name.
  EXPECT_NE(std::find(block.begin(), block.end(), "Caligraphy"), block.end());
}

TEST(FontWallSearch, LeavesTagsAndIdsUnsearched) {
  // "fire" is a tag of "Caldrith" (found by the font list), but neither its label nor category.
  const std::vector<std::string> fire = labelsOf(filterWallTiles("fire"));
  EXPECT_EQ(std::find(fire.begin(), fire.end(), "Caldrith"), fire.end());
  // No label or category contains "isometric1", so a hit would mean that ids are searched too.
  EXPECT_TRUE(filterWallTiles("isometric1").empty());
}

TEST(FontWallSample, FirstEightCharactersOfTheTrimmedTextOrAbc) {
  EXPECT_EQ(fontWallSample("  Hello World "), "Hello Wo");
  EXPECT_EQ(fontWallSample(""), "Abc");
  EXPECT_EQ(fontWallSample(" \t\n "), "Abc");
  // Four characters in seven bytes: under the limit of 8, so the text comes back whole.
  EXPECT_EQ(fontWallSample("é€ab"), "é€ab");
  EXPECT_EQ(fontWallPlaceholder("Standard"), "[Standard]");
}

}  // namespace
}  // namespace quillon::fonts
