// Fonts the user added from files: their ids, the "My Fonts" category they are listed in before
// the catalogue's, and the limits on what is kept of them between runs.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_wall.h"

namespace quillon::fonts {

inline constexpr std::string_view UserFontCategoryName = "My Fonts";
inline constexpr std::string_view UserFontTag = "mine";
// What is kept of the files between runs: each font's file, and all of them together.
inline constexpr std::size_t UserFontMaxBytes = std::size_t{256} << 10;
inline constexpr std::size_t UserFontsMaxBytes = std::size_t{2} << 20;

struct UserFont {
  std::string id;     // distinct from every built-in id and every other user font's
  std::string label;  // the file's name without its folder and ending
};

// The name a font file is shown by: "fonts/c64/Fairlight.flf" gives "Fairlight"; the endings
// .flf, .tlf and .zip go (a zipped "x.flf.zip" too).
std::string userFontLabel(std::string_view fileName);

// The id a new font file is added under: its label, or, when a built-in font or one of `mine`
// already has that id, the label followed by " (2)", " (3)", ...
std::string userFontId(std::string_view fileName, std::span<const UserFont> mine);

// Why a font file of `bytes` cannot be kept beside `storedBytes` of fonts already kept, or
// nothing when it can.
std::optional<std::string> userFontRefusal(std::size_t bytes, std::size_t storedBytes);

// The user's fonts as catalogue entries (views into `mine`), tagged "mine".
std::vector<CatalogueFont> userCatalogueFonts(std::span<const UserFont> mine);

// The picker's categories with "My Fonts" first when the user has fonts: the same search as
// the catalogue's, over the user fonts' labels and their tag.
std::vector<FilteredCategory> filterFontCategories(std::string_view query,
                                                   std::span<const UserFont> mine);

// The font wall's tiles with the user's fonts first, in the category "My Fonts".
std::vector<WallTile> filterWallTiles(std::string_view query, std::span<const UserFont> mine);

}  // namespace quillon::fonts
