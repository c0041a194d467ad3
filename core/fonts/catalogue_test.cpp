/*
 * Pins the font catalogue to tables written out by hand, so a change to a category, label, tag or
 * font order fails here until the table follows. The first tests read the catalogue's two arrays,
 * then the lookups by id and the agreement with the built-in pack. The rest run the picker's
 * search and reduce its results to category names and font ids through idsOf. The tests share only
 * constant catalogue data, so they can run in any order.
 */
#include "core/fonts/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pack/builtin_fonts.h"

namespace quillon::fonts {
namespace {

// Order and repeats are kept, so comparing two results also compares the order of the fonts. Each
// view refers to the characters the font's id refers to, not to the vector, so it stays usable
// after the vector is gone.
std::vector<std::string_view> idsOf(const std::vector<CatalogueFont>& fonts) {
  std::vector<std::string_view> ids;
  for (const CatalogueFont& font : fonts) {
    ids.push_back(font.id);
  }
  return ids;
}

std::vector<std::string_view> idsOf(std::span<const CatalogueFont> fonts) {
  // The explicit vector selects the other overload; passing the span on would call this one again
  // without end.
  return idsOf(std::vector<CatalogueFont>(fonts.begin(), fonts.end()));
}

TEST(Catalogue, CategoriesInDisplayOrderWithTheirSizesAndEnds) {
  struct Expected {
    std::string_view name;
    std::size_t size;
    std::string_view first;
    std::string_view last;
  };
  const Expected expected[] = {
      {"Legendary", 15, "Rammstein", "ANSI Shadow"},
      {"Hardcore", 11, "Doom", "B1FF"},
      {"Wild", 16, "Alligator", "Wow"},
      {"AMC Series", 11, "AMC Razor", "AMC Untitled"},
      {"3D & Relief", 17, "3D-ASCII", "Shaded Blocky"},
      {"Blocky", 12, "Colossal", "Tubular"},
      {"C64 & Retro", 13, "Chunky", "Vorsk Robot"},
      {"Speed", 8, "Speed", "5 Line Oblique"},
      {"Cyber", 12, "Cyberlarge", "Kban"},
      {"Dark Gothic", 3, "Fraktur", "Roman"},
      {"Script & Flow", 7, "Cursive", "Graceful"},
      {"Retro Show", 5, "Broadway", "Train"},
      {"Heavy Block", 7, "DOS Rebel", "Caligraphy"},
      {"3D Money", 5, "Big Money-ne", "Small Isometric1"},
      {"Runic & Mystic", 5, "Runic", "Hieroglyphs"},
      {"Decorative Display", 8, "Morwick-Fancy", "JaspeFont"},
      {"Wire & Geometric", 7, "Ticks", "Test1"},
      {"Half-Block", 4, "Elite", "Tessik"},
      {"Structural", 5, "Keyboard", "Invita"},
      {"Novelty Scene", 7, "Vorsk Wall", "Future"},
      {"Utility", 17, "Standard", "Banner4"},
  };
  // Fatal on a mismatch, because the loop below indexes FontCategories by the table's length.
  ASSERT_EQ(FontCategories.size(), std::size(expected));
  // Runs on across categories: it stands at 15 after "Legendary" and at 26 after "Hardcore".
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const FontCategory& category = FontCategories[i];
    SCOPED_TRACE(std::string(expected[i].name));
    EXPECT_EQ(category.name, expected[i].name);
    // Must stop the test before front() and back(), which are undefined on an empty span.
    ASSERT_EQ(category.fonts.size(), expected[i].size);
    EXPECT_EQ(category.fonts.front().id, expected[i].first);
    EXPECT_EQ(category.fonts.back().id, expected[i].last);
    // CatalogueFonts is the categories laid end to end.
    for (const CatalogueFont& font : category.fonts) {
      // Compares id, label and tags together. The sizes checked above add up to 195, so the index
      // stays within the array.
      EXPECT_EQ(CatalogueFonts[at++], font);
    }
  }
  EXPECT_EQ(at, 195u);
}

TEST(Catalogue, CaligraphyStandsUnderCyberAndHeavyBlock) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < CatalogueFonts.size(); ++i) {
    if (CatalogueFonts[i].id == "Caligraphy") {
      positions.push_back(i);
    }
  }
  // 8th of "Cyber" after 103 entries; 7th of "Heavy Block" after 130.
  EXPECT_EQ(positions, (std::vector<std::size_t>{110, 136}));
  // The two entries share an id but not their tags, which is why a search can keep one of them and
  // drop the other.
  EXPECT_EQ(CatalogueFonts[110].tags, (TagList{"cyber", "flowing"}));
  EXPECT_EQ(CatalogueFonts[136].tags, (TagList{"heavy", "flowing", "bold"}));
  EXPECT_EQ(fontAssetIds().size(), 194u);
}

TEST(Catalogue, ExactlyTwentyTwoLabelsDifferFromTheirIds) {
  const std::set<std::pair<std::string_view, std::string_view>> expected = {
      {"Delta Corps Priest 1", "Delta Corps"},
      {"Telvarn's Cheese", "Cheese"},
      {"Telvarn-HeX", "HeX"},
      {"3D-ASCII", "3D ASCII"},
      {"Isometric1", "Isometric 1"},
      {"Isometric2", "Isometric 2"},
      {"Isometric3", "Isometric 3"},
      {"Isometric4", "Isometric 4"},
      {"Banner3-D", "Banner 3D"},
      {"BlurVision ASCII", "BlurVision"},
      {"Big Money-ne", "Big Money NE"},
      {"Big Money-nw", "Big Money NW"},
      {"Big Money-se", "Big Money SE"},
      {"Big Money-sw", "Big Money SW"},
      {"Small Isometric1", "Small Isometric"},
      {"Morwick-Fancy", "Morwick Fancy"},
      {"Morwick-Improved", "Morwick Improved"},
      {"Morwick-Underlined", "Morwick Underlined"},
      {"Merlin1", "Merlin 1"},
      {"Merlin2", "Merlin 2"},
      {"ZR Bracket Letters", "ZR Brackets"},
      {"ZR Capital Curves", "ZR Curves"},
  };
  // Sets make the comparison independent of catalogue order, while a missing pair and an
  // unexpected one both fail.
  std::set<std::pair<std::string_view, std::string_view>> found;
  for (const CatalogueFont& font : CatalogueFonts) {
    if (font.label != font.id) {
      found.emplace(font.id, font.label);
    }
  }
  EXPECT_EQ(found, expected);
}

TEST(Catalogue, TagsAreOneToThreeLowerCaseWords) {
  for (const CatalogueFont& font : CatalogueFonts) {
    SCOPED_TRACE(std::string(font.id));
    // A default-constructed TagList has size 0, so this catches an entry that was given no tags.
    EXPECT_GE(font.tags.size(), 1u);
    EXPECT_LE(font.tags.size(), 3u);
    for (std::string_view tag : font.tags) {
      EXPECT_FALSE(tag.empty());
      // Only capitals A to Z and spaces are refused; digits pass, as in "3d".
      EXPECT_TRUE(std::none_of(tag.begin(), tag.end(),
                               [](char c) { return (c >= 'A' && c <= 'Z') || c == ' '; }));
    }
  }
  struct Sample {
    std::string_view id;
    TagList tags;
  };
  const Sample samples[] = {
      {"Spliff", {"hardcore", "underground"}},
      {"Dalric 3D", {"3d"}},
      {"Cricket", {"utility"}},
      {"Tengwar", {"mystic", "elderlore", "elvish"}},
      {"Puzzle", {"geometric", "puzzle", "interlocking"}},
      {"Small Isometric1", {"3d", "iso", "compact"}},
  };
  for (const Sample& sample : samples) {
    const CatalogueFont* font = findCatalogueFont(sample.id);
    // Fatal, since the next line dereferences the pointer.
    ASSERT_NE(font, nullptr) << sample.id;
    // TagList equality goes position by position, so the same words in another order would fail.
    EXPECT_EQ(font->tags, sample.tags) << sample.id;
  }
}

// Checks both directions: each catalogue id must be in the pack, and each packed id in the
// catalogue. With both holding, the final count also rules out an id listed twice by the pack.
TEST(Catalogue, TheBuiltInPackHoldsExactlyTheCatalogueIds) {
  for (std::string_view id : fontAssetIds()) {
    EXPECT_TRUE(hasBuiltinFont(id)) << id;
    EXPECT_TRUE(hasFontAsset(id)) << id;
  }
  const std::vector<std::string> packed = builtinFontIds();
  for (const std::string& id : packed) {
    EXPECT_TRUE(hasFontAsset(id)) << id << " is packed but not in the catalogue";
  }
  EXPECT_EQ(packed.size(), 194u);
}

TEST(Catalogue, LookupIsExact) {
  EXPECT_NE(findCatalogueFont("Fire Font-k"), nullptr);
  EXPECT_EQ(findCatalogueFont("fire font-k"), nullptr);
  EXPECT_EQ(findCatalogueFont("Isometric 1"), nullptr);  // a label, not an id
  EXPECT_EQ(findCatalogueFont("ANSI Compact"), nullptr);
  EXPECT_EQ(findCatalogueFont(""), nullptr);
  // The trailing space must make the id unknown: nothing is trimmed before the lookup.
  EXPECT_FALSE(hasFontAsset("Standard "));
}

struct FilterCase {
  std::string_view query;
  // Category name with the ids kept under it, both in catalogue order; an empty list means that no
  // category is left.
  std::vector<std::pair<std::string_view, std::vector<std::string_view>>> expected;
};

// The cases separate the ways to match. "Caldrith" has no "fire" in its label, so it is kept
// through a tag, while "telvarn" occurs only in ids whose labels read "Cheese" and "HeX", and so
// finds nothing.
TEST(FilterFontCategories, KeepsFontsWhoseLabelOrTagContainsTheQuery) {
  const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> fire = {
      {"Legendary", {"Fire Font-k", "Fire Font-s", "Caldrith"}}};
  const FilterCase cases[] = {
      {"fire", fire},
      {"FIRE", fire},
      {"isometric1", {}},
      {"no such font", {}},
      {"flowing",
       {{"Cyber", {"Caligraphy"}},
        {"Script & Flow", {"Cursive", "NV Script"}},
        {"Heavy Block", {"Caligraphy"}}}},
      // Labels are searched, ids are not: "Isometric1" is found by its label "Isometric 1".
      {"isometric 1", {{"3D & Relief", {"Isometric1"}}}},
      {"cheese", {{"Wild", {"Telvarn's Cheese"}}}},
      {"telvarn", {}},
      // Category names are not searched either.
      {"relief", {{"3D & Relief", {"Relief", "Relief2", "Slant Relief"}}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(std::string(c.query));
    const std::vector<FilteredCategory> result = filterFontCategories(c.query);
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> got;
    for (const FilteredCategory& category : result) {
      // Only the name and ids are kept, so the table need not repeat each font's label and tags.
      got.emplace_back(category.name, idsOf(category.fonts));
    }
    EXPECT_EQ(got, c.expected);
  }
}

// "Banner3-D" is the telling case: its id has a hyphen between the 3 and the D, but its label
// "Banner 3D" contains the query once case is ignored.
TEST(FilterFontCategories, ThreeDKeepsTwoWholeCategoriesAndOneBlockyFont) {
  const std::vector<FilteredCategory> result = filterFontCategories("3d");
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].name, "3D & Relief");
  // Indexes count from 0, so 4 is "3D & Relief" and 13, used below, is "3D Money"; reordering the
  // categories means changing both.
  EXPECT_EQ(idsOf(result[0].fonts), idsOf(FontCategories[4].fonts));
  EXPECT_EQ(result[0].fonts.size(), 17u);
  EXPECT_EQ(result[1].name, "Blocky");
  EXPECT_EQ(idsOf(result[1].fonts), (std::vector<std::string_view>{"Banner3-D"}));
  EXPECT_EQ(result[2].name, "3D Money");
  EXPECT_EQ(idsOf(result[2].fonts), idsOf(FontCategories[13].fonts));
}

// An empty query must also keep both "Caligraphy" entries, as each category is compared with its
// own full list.
TEST(FilterFontCategories, EmptyQueryIsTheWholeCatalogue) {
  const std::vector<FilteredCategory> result = filterFontCategories("");
  ASSERT_EQ(result.size(), FontCategories.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    EXPECT_EQ(result[i].name, FontCategories[i].name);
    EXPECT_EQ(idsOf(result[i].fonts), idsOf(FontCategories[i].fonts));
  }
}

// A lone space is a real query, not an empty one, so it must not be trimmed away. Tags hold no
// spaces, which leaves the label as the only thing that can match.
TEST(FilterFontCategories, ASingleSpaceKeepsTheLabelsWithASpace) {
  std::vector<std::string_view> kept;
  for (const FilteredCategory& category : filterFontCategories(" ")) {
    for (const CatalogueFont& font : category.fonts) {
      kept.push_back(font.id);
    }
  }
  std::vector<std::string_view> withSpace;
  // The expected list is built from the flat array, whose order equals that of the categories end
  // to end, so the two lists can be compared directly.
  for (const CatalogueFont& font : CatalogueFonts) {
    if (font.label.find(' ') != std::string_view::npos) {
      withSpace.push_back(font.id);
    }
  }
  EXPECT_EQ(kept, withSpace);
  // The shown label decides: "3D-ASCII" reads "3D ASCII", "Telvarn's Cheese" reads "Cheese".
  EXPECT_NE(std::find(kept.begin(), kept.end(), "3D-ASCII"), kept.end());
  EXPECT_EQ(std::find(kept.begin(), kept.end(), "Telvarn's Cheese"), kept.end());
}

}  // namespace
}  // namespace quillon::fonts
