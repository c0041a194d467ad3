// The font wall: every catalogue entry as a tile showing a short sample of the user's text, and
// the wall's own search over labels and category names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::fonts {

// A tile renders only this many characters of the text, at this width, so that 195 renders stay
// cheap; a blank text shows the fallback sample.
inline constexpr std::size_t FontWallSampleLength = 8;
inline constexpr int FontWallWidth = 120;
inline constexpr std::string_view FontWallFallbackSample = "Abc";

struct WallTile {
  std::string_view fontId;
  std::string_view label;
  std::string_view category;

  friend bool operator==(const WallTile&, const WallTile&) = default;
};

// One tile per catalogue entry, in catalogue order: 195 tiles, "Caligraphy" twice.
std::vector<WallTile> fontWallTiles();

// The tiles whose label or category name contains `query`, ignoring case; an empty query keeps
// them all. Unlike the font list's search, tags are not searched and category names are.
//   filterWallTiles("cyber").size() == 12
std::vector<WallTile> filterWallTiles(std::string_view query);

// What every tile renders: the first 8 characters of the trimmed text, or "Abc".
//   fontWallSample("  Hello World ") == "Hello Wo"
std::string fontWallSample(std::string_view text);

// What a tile shows when its font cannot be loaded or rendered: "[" + id + "]".
std::string fontWallPlaceholder(std::string_view id);

}  // namespace quillon::fonts
