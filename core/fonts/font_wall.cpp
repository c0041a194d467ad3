/*
 * Flattens the font catalogue into tiles, narrows them by a search text, and supplies the strings
 * a tile shows. Nothing is kept between calls: each search builds the full list anew and erases
 * what does not match.
 */
#include "core/fonts/font_wall.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/fonts/catalogue.h"

namespace quillon::fonts {
namespace {

// Folds A to Z only; the bytes of multi-byte UTF-8 characters pass through unchanged, so "É" and
// "é" stay different.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                     [](char a, char b) { return lowerAscii(a) == lowerAscii(b); }) !=
         haystack.end();
}

}  // namespace

std::vector<WallTile> fontWallTiles() {
  std::vector<WallTile> tiles;
  tiles.reserve(CatalogueFonts.size());
  for (const FontCategory& category : FontCategories) {
    for (const CatalogueFont& font : category.fonts) {
      // The tile holds views, so the catalogue's strings must outlive it.
      tiles.push_back({font.id, font.label, category.name});
    }
  }
  return tiles;
}

std::vector<WallTile> filterWallTiles(std::string_view query) {
  std::vector<WallTile> tiles = fontWallTiles();
  if (query.empty()) {
    return tiles;
  }
  std::erase_if(tiles, [query](const WallTile& tile) {
    return !containsIgnoringCase(tile.label, query) && !containsIgnoringCase(tile.category, query);
  });
  return tiles;
}

std::string fontWallSample(std::string_view text) {
  return sampleText(text, FontWallSampleLength, FontWallFallbackSample);
}

std::string fontWallPlaceholder(std::string_view id) {
  return "[" + std::string(id) + "]";
}

}  // namespace quillon::fonts
