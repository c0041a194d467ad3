// The font catalogue: every built-in font with the label it is shown by and the words it is found
// by, grouped into the categories of the font picker.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace quillon::fonts {

// One to three lower-case search words; the first is usually the category's keyword.
class TagList {
 public:
  constexpr TagList() = default;
  template <typename... Tags>
  requires(sizeof...(Tags) >= 1 &&
           sizeof...(Tags) <=
               3) constexpr TagList(Tags... tags)  // NOLINT: built from braced lists in the table
      : items_{std::string_view(tags)...}, count_(sizeof...(Tags)) {}

  constexpr const std::string_view* begin() const { return items_.data(); }
  constexpr const std::string_view* end() const { return items_.data() + count_; }
  constexpr std::size_t size() const { return count_; }
  constexpr std::string_view operator[](std::size_t i) const { return items_[i]; }

  friend constexpr bool operator==(const TagList& a, const TagList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<std::string_view, 3> items_{};
  std::size_t count_ = 0;
};

struct CatalogueFont {
  std::string_view id;     // the font id: compared exactly, also the font's asset name
  std::string_view label;  // shown in lists; the id for all but 22 entries
  TagList tags;

  friend constexpr bool operator==(const CatalogueFont&, const CatalogueFont&) = default;
};

struct FontCategory {
  std::string_view name;
  std::span<const CatalogueFont> fonts;
};

// The 21 categories in display order. "Caligraphy" is listed under both "Cyber" and
// "Heavy Block", so walking the catalogue meets it twice.
extern const std::array<FontCategory, 21> FontCategories;

// Every category's fonts concatenated in catalogue order: 195 entries over 194 ids.
extern const std::array<CatalogueFont, 195> CatalogueFonts;

// The first catalogue entry with exactly this id, or null.
const CatalogueFont* findCatalogueFont(std::string_view id);

// Whether the id has a built-in font text: exactly the catalogue's ids do.
bool hasFontAsset(std::string_view id);

// The 194 distinct ids in catalogue order (the first occurrence of "Caligraphy" counts).
std::vector<std::string_view> fontAssetIds();

// A category as the picker's search leaves it: only the fonts that matched, in catalogue order.
struct FilteredCategory {
  std::string_view name;
  std::vector<CatalogueFont> fonts;

  bool operator==(const FilteredCategory&) const = default;
};

// The categories the picker shows for the search text `query`, taken exactly as typed. An empty
// query keeps the whole catalogue. Otherwise a font stays when its label or one of its tags
// contains the query, ignoring case; ids and category names are not searched, and categories
// left without fonts are dropped.
//   filterFontCategories("fire") == {{"Legendary", {Fire Font-k, Fire Font-s, Caldrith}}}
//   filterFontCategories("isometric1") is empty: the labels read "Isometric 1" and so on.
std::vector<FilteredCategory> filterFontCategories(std::string_view query);

}  // namespace quillon::fonts
