/*
 * Turns a font file's name and size into the label, id or refusal text shown for it, and puts the
 * user's fonts ahead of the catalogue's in two searches. An id is built from the label, so both
 * follow the same trimming of folder and endings. The two filters search the user's list
 * themselves, then append what their one-argument overloads return for the same query. No state is
 * kept here: callers pass the current list each time.
 */
#include "core/fonts/user_fonts.h"

#include <algorithm>

namespace quillon::fonts {
namespace {

// Lowers ASCII letters only, whatever the locale; other bytes pass through, so UTF-8 text stays
// intact but "Ä" and "ä" do not match.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

// `ending` must already be lower case. The size test comes first because the subtraction would
// wrap around on a shorter text.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         lowered(text.substr(text.size() - ending.size())) == ending;
}

// Rounds down; a caller that wants the next whole KiB adds 1023 first.
std::string kibibytes(std::size_t bytes) {
  return std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

std::string userFontLabel(std::string_view fileName) {
  // With no separator, npos + 1 wraps to 0 and the whole name is kept.
  std::string_view name = fileName.substr(fileName.find_last_of("/\\") + 1);
  // ".zip" is tried first so that "x.flf.zip" loses both endings. A name that is nothing but an
  // ending, such as ".flf", stays whole.
  for (std::string_view ending : {".zip", ".flf", ".tlf"}) {
    if (endsWithIgnoringCase(name, ending) && name.size() > ending.size()) {
      name.remove_suffix(ending.size());
    }
  }
  return name.empty() ? std::string("Font") : std::string(name);
}

std::string userFontId(std::string_view fileName, std::span<const UserFont> mine) {
  const std::string label = userFontLabel(fileName);
  const auto taken = [&](std::string_view id) {
    return hasFontAsset(id) || std::any_of(mine.begin(), mine.end(),
                                           [&](const UserFont& font) { return font.id == id; });
  };
  std::string id = label;
  // Numbering starts from the bare label each time, so suffixes do not pile up.
  for (int n = 2; taken(id); ++n) {
    id = label + " (" + std::to_string(n) + ")";
  }
  return id;
}

std::optional<std::string> userFontRefusal(std::size_t bytes, std::size_t storedBytes) {
  // Rounding up keeps the message sensible: 262145 bytes reads as 257 KiB, not as the 256 KiB that
  // is allowed.
  if (bytes > UserFontMaxBytes) {
    return "The font file is " + kibibytes(bytes + 1023) + "; a font of at most " +
           kibibytes(UserFontMaxBytes) + " can be kept.";
  }
  if (storedBytes + bytes > UserFontsMaxBytes) {
    return "My Fonts holds " + kibibytes(UserFontsMaxBytes) +
           " at most and this font does not fit; remove a font to make room.";
  }
  return std::nullopt;
}

std::vector<CatalogueFont> userCatalogueFonts(std::span<const UserFont> mine) {
  std::vector<CatalogueFont> fonts;
  fonts.reserve(mine.size());
  for (const UserFont& font : mine) {
    fonts.push_back({font.id, font.label, TagList(UserFontTag)});
  }
  return fonts;
}

std::vector<FilteredCategory> filterFontCategories(std::string_view query,
                                                   std::span<const UserFont> mine) {
  const std::string needle = lowered(query);
  FilteredCategory own{UserFontCategoryName, {}};
  for (const CatalogueFont& font : userCatalogueFonts(mine)) {
    // The tag is lower case already, and part of it is enough: "in" lists every user font.
    if (needle.empty() || lowered(font.label).find(needle) != std::string::npos ||
        UserFontTag.find(needle) != std::string_view::npos) {
      own.fonts.push_back(font);
    }
  }
  std::vector<FilteredCategory> out;
  if (!own.fonts.empty()) {
    out.push_back(std::move(own));
  }
  for (FilteredCategory& category : filterFontCategories(query)) {
    out.push_back(std::move(category));
  }
  return out;
}

std::vector<WallTile> filterWallTiles(std::string_view query, std::span<const UserFont> mine) {
  const std::string needle = lowered(query);
  std::vector<WallTile> tiles;
  // Unlike the picker, the wall matches the category name and not the tag, so "mine" finds only
  // labels containing it.
  for (const UserFont& font : mine) {
    if (needle.empty() || lowered(font.label).find(needle) != std::string::npos ||
        lowered(UserFontCategoryName).find(needle) != std::string::npos) {
      tiles.push_back({font.id, font.label, UserFontCategoryName});
    }
  }
  for (const WallTile& tile : filterWallTiles(query)) {
    tiles.push_back(tile);
  }
  return tiles;
}

}  // namespace quillon::fonts
