/*
 * Holds a fixed catalogue of fonts in named categories and answers lookups by id and searches by
 * text. The arrays of the categories feed kCategories, which concatenate flattens into
 * CatalogueFonts; lookups by id and the list of ids run over that flat copy, while
 * filterFontCategories walks the categories. Their order carries through to the lists returned. An
 * id may stand in more than one category, so a lookup takes the first and the id list drops
 * repeats.
 */
#include "core/fonts/catalogue.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillon::fonts {

namespace {

// For fonts shown under their own id. In the tables below an entry has one to three lower-case
// tags, the first one marking its group. Category names are not searched, so that tag is what
// finds a whole group.
constexpr CatalogueFont entry(std::string_view id, TagList tags) {
  return {id, id, tags};
}

// For fonts whose display name differs from the id. Lookup goes by id and search by label:
// findCatalogueFont knows "Isometric1" but not "Isometric 1", while in a search it is the other
// way round.
constexpr CatalogueFont labelled(std::string_view id, std::string_view label, TagList tags) {
  return {id, label, tags};
}

// The catalogue, category by category in display order.
constexpr CatalogueFont kLegendary[] = {
    entry("Rammstein", {"legendary", "industrial", "metal"}),
    entry("Bloody", {"legendary", "horror", "drip"}),
    entry("Fire Font-k", {"legendary", "fire", "hot"}),
    entry("Fire Font-s", {"legendary", "fire", "hot"}),
    entry("Graffiti", {"legendary", "urban", "wild"}),
    entry("Poison", {"legendary", "drip", "toxic"}),
    entry("Barbwire", {"legendary", "edgy", "sharp"}),
    entry("Def Leppard", {"legendary", "metal", "rock"}),
    entry("S Blood", {"legendary", "horror", "drip"}),
    labelled("Delta Corps Priest 1", "Delta Corps", {"legendary", "military", "dark"}),
    entry("Caldrith", {"legendary", "mythical", "fire"}),
    entry("The Edge", {"legendary", "sharp", "angular"}),
    entry("Stronger Than All", {"legendary", "bold", "power"}),
    entry("Small Poison", {"legendary", "drip", "compact"}),
    entry("ANSI Shadow", {"legendary", "classic", "bold"}),
};

constexpr CatalogueFont kHardcore[] = {
    entry("Doom", {"hardcore", "heavy", "game"}),
    entry("Lil Devil", {"hardcore", "dark", "devil"}),
    entry("Ghoulish", {"hardcore", "horror", "ghost"}),
    entry("Swamp Land", {"hardcore", "organic", "swamp"}),
    entry("Twisted", {"hardcore", "distorted", "wild"}),
    entry("Spliff", {"hardcore", "underground"}),
    entry("Crazy", {"hardcore", "chaotic", "wild"}),
    entry("Nipples", {"hardcore", "edgy"}),
    entry("Wet Letter", {"hardcore", "liquid", "drip"}),
    entry("Thorned", {"hardcore", "sharp", "gothic"}),
    entry("B1FF", {"hardcore", "hacker", "leet"}),
};

constexpr CatalogueFont kWild[] = {
    entry("Alligator", {"wild", "teeth", "organic"}),
    entry("Alligator2", {"wild", "teeth", "organic"}),
    entry("Gothic", {"wild", "dark", "medieval"}),
    entry("Whimsy", {"wild", "playful", "artistic"}),
    entry("Novaric", {"wild", "cosmic", "space"}),
    labelled("Telvarn's Cheese", "Cheese", {"wild", "unique", "holes"}),
    labelled("Telvarn-HeX", "HeX", {"wild", "hex", "digital"}),
    entry("Bear", {"wild", "chunky", "animal"}),
    entry("Bulbhead", {"wild", "bubble", "round"}),
    entry("Quintry", {"wild", "stylized"}),
    entry("Valtrane", {"wild", "elegant", "fantasy"}),
    entry("Flower Power", {"wild", "hippie", "organic"}),
    entry("Fender", {"wild", "guitar", "rock"}),
    entry("Coinstak", {"wild", "coins", "stacked"}),
    entry("Acrobatic", {"wild", "dynamic", "active"}),
    entry("Wow", {"wild", "exclaim", "bold"}),
};

// A search for "scene" finds these entries and none of kNoveltyScene, whose category name has the
// word but whose tags do not.
constexpr CatalogueFont kAmcSeries[] = {
    entry("AMC Razor", {"amc", "sharp", "scene"}),
    entry("AMC Razor2", {"amc", "sharp", "scene"}),
    entry("AMC Slash", {"amc", "slash", "scene"}),
    entry("AMC Slider", {"amc", "smooth", "scene"}),
    entry("AMC Thin", {"amc", "thin", "scene"}),
    entry("AMC Tubes", {"amc", "tubes", "scene"}),
    entry("AMC AAA01", {"amc", "scene"}),
    entry("AMC 3 Line", {"amc", "compact", "scene"}),
    entry("AMC 3 Liv1", {"amc", "compact", "scene"}),
    entry("AMC Neko", {"amc", "scene"}),
    entry("AMC Untitled", {"amc", "scene"}),
};

// The tag "3d" makes that search find "3-D", whose label would not match because of its hyphen.
// The same search also gives Banner3-D from kBlocky and the whole of kThreeDMoney.
constexpr CatalogueFont kThreeDAndRelief[] = {
    labelled("3D-ASCII", "3D ASCII", {"3d", "depth"}),
    entry("3-D", {"3d", "depth"}),
    entry("3D Diagonal", {"3d", "diagonal"}),
    labelled("Isometric1", "Isometric 1", {"3d", "iso"}),
    labelled("Isometric2", "Isometric 2", {"3d", "iso"}),
    labelled("Isometric3", "Isometric 3", {"3d", "iso"}),
    labelled("Isometric4", "Isometric 4", {"3d", "iso"}),
    entry("Pellam 3D", {"3d", "classic"}),
    entry("Pellam 3D 2", {"3d", "classic"}),
    entry("Dalric 3D", {"3d"}),
    entry("Relief", {"3d", "carved"}),
    entry("Relief2", {"3d", "carved"}),
    entry("Slant Relief", {"3d", "slanted"}),
    entry("Emboss", {"3d", "pressed"}),
    entry("Emboss 2", {"3d", "pressed"}),
    entry("Chiseled", {"3d", "stone"}),
    entry("Shaded Blocky", {"3d", "block"}),
};

constexpr CatalogueFont kBlocky[] = {
    entry("Colossal", {"block", "huge", "impact"}),
    entry("Block", {"block", "solid"}),
    entry("Blocks", {"block", "solid"}),
    entry("Line Blocks", {"block", "lines"}),
    labelled("Banner3-D", "Banner 3D", {"block", "3d"}),
    entry("Doh", {"block", "huge"}),
    entry("Star Wars", {"block", "iconic"}),
    entry("Epic", {"block", "big"}),
    entry("Big Chief", {"block", "heavy"}),
    entry("Impossible", {"block", "complex"}),
    entry("THIS", {"block", "statement"}),
    entry("Tubular", {"block", "tubes"}),
};

constexpr CatalogueFont kC64AndRetro[] = {
    entry("Chunky", {"c64", "8bit", "blocky"}),
    entry("Rectangles", {"c64", "8bit", "box"}),
    entry("4Max", {"c64", "compact", "bold"}),
    entry("Dot Matrix", {"c64", "retro", "printer"}),
    entry("Tombstone", {"c64", "heavy", "retro"}),
    entry("Ogre", {"c64", "bold", "chunky"}),
    entry("Electronic", {"c64", "tech", "digital"}),
    entry("Avatar", {"c64", "retro", "classic"}),
    entry("Gradient", {"c64", "shade", "fade"}),
    entry("Sub-Zero", {"c64", "icy", "retro"}),
    entry("Small Block", {"c64", "block", "compact"}),
    entry("Stop", {"c64", "bold", "sign"}),
    entry("Vorsk Robot", {"c64", "robot", "retro"}),
};

constexpr CatalogueFont kSpeed[] = {
    entry("Speed", {"speed", "fast", "dynamic"}),
    entry("Varsity", {"speed", "sport", "dynamic"}),
    entry("Shadow", {"speed", "shadow", "depth"}),
    entry("Small Shadow", {"speed", "shadow", "compact"}),
    entry("Slant", {"speed", "italic", "motion"}),
    entry("Small Slant", {"speed", "italic", "compact"}),
    entry("Lean", {"speed", "italic", "thin"}),
    entry("5 Line Oblique", {"speed", "oblique", "angle"}),
};

// Caligraphy stands here and again in kHeavyBlock with other tags. This category comes first, so
// findCatalogueFont returns this entry.
constexpr CatalogueFont kCyber[] = {
    entry("Cyberlarge", {"cyber", "tech", "future"}),
    entry("Cybermedium", {"cyber", "tech"}),
    entry("Cybersmall", {"cyber", "tech", "compact"}),
    entry("Modular", {"cyber", "modular", "grid"}),
    entry("Computer", {"cyber", "digital", "terminal"}),
    entry("Bright", {"cyber", "neon", "glow"}),
    labelled("BlurVision ASCII", "BlurVision", {"cyber", "blur", "glitch"}),
    entry("Caligraphy", {"cyber", "flowing"}),
    entry("Filter", {"cyber", "processed"}),
    entry("LCD", {"cyber", "display", "digital"}),
    entry("Digital", {"cyber", "lcd", "clock"}),
    entry("Kban", {"cyber", "angular", "sharp"}),
};

// A search for "gothic" finds these three, Thorned in kHardcore by its tag and Gothic in kWild by
// its label.
constexpr CatalogueFont kDarkGothic[] = {
    entry("Fraktur", {"gothic", "medieval", "dark"}),
    entry("Ghost", {"gothic", "outline", "spectral"}),
    entry("Roman", {"gothic", "serif", "classic"}),
};

constexpr CatalogueFont kScriptAndFlow[] = {
    entry("Cursive", {"script", "flowing", "hand"}),
    entry("Jazmine", {"script", "elegant"}),
    entry("NScript", {"script", "neat"}),
    entry("NV Script", {"script", "flowing"}),
    entry("Script", {"script", "classic"}),
    entry("SL Script", {"script", "slant"}),
    entry("Graceful", {"script", "elegant"}),
};

// A search for "retro" finds these five, five more in kC64AndRetro and one in kNoveltyScene.
constexpr CatalogueFont kRetroShow[] = {
    entry("Broadway", {"retro", "theater", "show"}),
    entry("Hollywood", {"retro", "glamour", "fame"}),
    entry("Marquee", {"retro", "sign", "lights"}),
    entry("Old Banner", {"retro", "vintage"}),
    entry("Train", {"retro", "western", "old"}),
};

// The second Caligraphy entry counts towards the 195 and shows up in searches, but adds no id to
// fontAssetIds, which returns 194.
constexpr CatalogueFont kHeavyBlock[] = {
    entry("DOS Rebel", {"heavy", "block", "dos"}),
    entry("Univers", {"heavy", "block", "bold"}),
    entry("ANSI Regular", {"heavy", "ansi", "block"}),
    entry("Thick", {"heavy", "block", "wide"}),
    entry("Alpha", {"heavy", "block", "bold"}),
    entry("Small Keyboard", {"heavy", "keys", "compact"}),
    entry("Caligraphy", {"heavy", "flowing", "bold"}),
};

constexpr CatalogueFont kThreeDMoney[] = {
    labelled("Big Money-ne", "Big Money NE", {"3d", "money", "dollar"}),
    labelled("Big Money-nw", "Big Money NW", {"3d", "money", "dollar"}),
    labelled("Big Money-se", "Big Money SE", {"3d", "money", "dollar"}),
    labelled("Big Money-sw", "Big Money SW", {"3d", "money", "dollar"}),
    labelled("Small Isometric1", "Small Isometric", {"3d", "iso", "compact"}),
};

// Two leading tags split this group: "runic" finds the first two entries and "mystic" the other
// three.
constexpr CatalogueFont kRunicAndMystic[] = {
    entry("Runic", {"runic", "ancient", "norse"}),
    entry("Runyc", {"runic", "ancient", "norse"}),
    entry("Tengwar", {"mystic", "elderlore", "elvish"}),
    entry("Katakana", {"mystic", "japanese", "cjk"}),
    entry("Hieroglyphs", {"mystic", "ancient", "egyptian"}),
};

constexpr CatalogueFont kDecorativeDisplay[] = {
    labelled("Morwick-Fancy", "Morwick Fancy", {"decorative", "fancy", "ornate"}),
    entry("Morwick", {"decorative", "classic"}),
    labelled("Morwick-Improved", "Morwick Improved", {"decorative", "refined"}),
    labelled("Morwick-Underlined", "Morwick Underlined", {"decorative", "underline"}),
    labelled("Merlin1", "Merlin 1", {"decorative", "wizard", "fantasy"}),
    labelled("Merlin2", "Merlin 2", {"decorative", "wizard", "fantasy"}),
    entry("Rozzo", {"decorative", "stylized"}),
    entry("JaspeFont", {"decorative", "ruby", "gem"}),
};

// "wire" and "geometric" each find four of the seven, as Tinker-Toy has both tags. "wire" also
// finds Barbwire in kLegendary, because a match may start inside a word.
constexpr CatalogueFont kWireAndGeometric[] = {
    entry("Ticks", {"wire", "minimal", "tick"}),
    entry("Ticks Slant", {"wire", "slant", "tick"}),
    entry("Tinker-Toy", {"wire", "playful", "geometric"}),
    entry("Puzzle", {"geometric", "puzzle", "interlocking"}),
    entry("Peaks Slant", {"geometric", "peaks", "angular"}),
    entry("Cards", {"geometric", "cards", "suits"}),
    entry("Test1", {"wire", "minimal", "debug"}),
};

// The tag is written "halfblock"; a search for "half-block", as the category is named, finds
// nothing.
constexpr CatalogueFont kHalfBlock[] = {
    entry("Elite", {"halfblock", "elite", "classic"}),
    entry("Trek", {"halfblock", "scifi", "trek"}),
    entry("Rowan Cap", {"halfblock", "caps", "bold"}),
    entry("Tessik", {"halfblock", "block", "solid"}),
};

constexpr CatalogueFont kStructural[] = {
    entry("Keyboard", {"structural", "keys", "boxed"}),
    entry("Braced", {"structural", "braces", "framed"}),
    labelled("ZR Bracket Letters", "ZR Brackets", {"structural", "brackets", "code"}),
    labelled("ZR Capital Curves", "ZR Curves", {"structural", "curves", "code"}),
    entry("Invita", {"structural", "invitation", "framed"}),
};

constexpr CatalogueFont kNoveltyScene[] = {
    entry("Vorsk Wall", {"novelty", "vorsk", "wall"}),
    entry("Vorsk Water", {"novelty", "vorsk", "water"}),
    entry("Vorsk Font", {"novelty", "vorsk", "classic"}),
    entry("Vorsk Italic", {"novelty", "vorsk", "italic"}),
    entry("Cola", {"novelty", "brand", "retro"}),
    entry("Bubble", {"novelty", "round", "playful"}),
    entry("Future", {"novelty", "scifi", "futuristic"}),
};

constexpr CatalogueFont kUtility[] = {
    entry("Standard", {"utility", "default"}),
    entry("Small", {"utility", "compact"}),
    entry("Mini", {"utility", "tiny"}),
    entry("Big", {"utility", "large"}),
    entry("Calvin S", {"utility", "elegant"}),
    entry("Thin", {"utility", "thin"}),
    entry("Puffy", {"utility", "round"}),
    entry("Contessa", {"utility", "elegant"}),
    entry("Cricket", {"utility"}),
    entry("Diet Cola", {"utility", "thin"}),
    entry("Straight", {"utility", "clean"}),
    entry("Stick Letters", {"utility", "minimal"}),
    entry("Soft", {"utility", "smooth"}),
    entry("Alphabet", {"utility", "basic"}),
    entry("Banner", {"utility", "wide"}),
    entry("Banner3", {"utility", "wide"}),
    entry("Banner4", {"utility", "wide"}),
};

// The order of these rows is also the order of the flat list, and it decides which of two entries
// with one id is found first. An extra row will not compile until the 21 is raised here and in the
// functions below.
constexpr std::array<FontCategory, 21> kCategories = {{
    {"Legendary", kLegendary},
    {"Hardcore", kHardcore},
    {"Wild", kWild},
    {"AMC Series", kAmcSeries},
    {"3D & Relief", kThreeDAndRelief},
    {"Blocky", kBlocky},
    {"C64 & Retro", kC64AndRetro},
    {"Speed", kSpeed},
    {"Cyber", kCyber},
    {"Dark Gothic", kDarkGothic},
    {"Script & Flow", kScriptAndFlow},
    {"Retro Show", kRetroShow},
    {"Heavy Block", kHeavyBlock},
    {"3D Money", kThreeDMoney},
    {"Runic & Mystic", kRunicAndMystic},
    {"Decorative Display", kDecorativeDisplay},
    {"Wire & Geometric", kWireAndGeometric},
    {"Half-Block", kHalfBlock},
    {"Structural", kStructural},
    {"Novelty Scene", kNoveltyScene},
    {"Utility", kUtility},
}};

// Copies the entries of all categories, in order, into one array. Its size is fixed in the return
// type and must equal the number of entries: with one entry too many the loop would write past the
// end, and with one too few a default entry would remain at the back.
constexpr std::array<CatalogueFont, 195> concatenate(
    const std::array<FontCategory, 21>& categories) {
  std::array<CatalogueFont, 195> out{};
  std::size_t next = 0;
  for (const FontCategory& category : categories) {
    for (const CatalogueFont& font : category.fonts) {
      out[next++] = font;
    }
  }
  return out;
}

constexpr std::size_t entryCount(const std::array<FontCategory, 21>& categories) {
  std::size_t count = 0;
  for (const FontCategory& category : categories) {
    count += category.fonts.size();
  }
  return count;
}
// Ties the literal to the tables: 15 + 11 + 16 and so on down to 17 for kUtility. A font added or
// removed stops the build here until the 195 in concatenate, CatalogueFonts and this line is
// changed together.
static_assert(entryCount(kCategories) == 195);

// std::tolower is undefined for negative values other than EOF, and a char from the upper half may
// be negative, hence the cast. In the default C locale it changes A to Z and nothing else, so the
// bytes of a multi-byte UTF-8 character pass through.
char lowerAscii(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
  return out;
}

// Looks for the needle anywhere in the label or in a single tag. It must come in lower case: the
// label is lowered here, but tags are compared as written, so a tag with a capital letter could
// not match on it. "iso" finds the Isometric fonts, and also Poison, which contains it.
bool matches(const CatalogueFont& font, std::string_view needle) {
  if (lowered(font.label).find(needle) != std::string::npos) {
    return true;
  }
  return std::any_of(font.tags.begin(), font.tags.end(), [&](std::string_view tag) {
    return tag.find(needle) != std::string_view::npos;
  });
}

}  // namespace

const std::array<FontCategory, 21> FontCategories = kCategories;
// Holds copies of the entries the categories refer to, so the same font has different addresses in
// the two.
const std::array<CatalogueFont, 195> CatalogueFonts = concatenate(kCategories);

// Compares ids exactly, case included: "Doom" is found, "doom" gives null. Of two entries with one
// id the first in category order wins. The pointer leads into CatalogueFonts, which lasts for the
// whole run, so the caller owns nothing.
const CatalogueFont* findCatalogueFont(std::string_view id) {
  auto it = std::find_if(CatalogueFonts.begin(), CatalogueFonts.end(),
                         [&](const CatalogueFont& font) { return font.id == id; });
  return it == CatalogueFonts.end() ? nullptr : &*it;
}

// Presence in the catalogue is all that is tested.
bool hasFontAsset(std::string_view id) {
  return findCatalogueFont(id) != nullptr;
}

// Gives each id once, at the place of its first appearance. Searching the ids gathered so far
// keeps that order; the work grows with the square of the catalogue, which stays small for 195
// entries.
std::vector<std::string_view> fontAssetIds() {
  std::vector<std::string_view> ids;
  for (const CatalogueFont& font : CatalogueFonts) {
    if (std::find(ids.begin(), ids.end(), font.id) == ids.end()) {
      ids.push_back(font.id);
    }
  }
  return ids;
}

// Keeps the matching fonts of each category and drops categories left without any. "DRIP" is
// lowered to "drip" and gives Legendary with Bloody, Poison, S Blood and Small Poison, then
// Hardcore with Wet Letter. The query is taken whole, spaces included, and an empty list comes
// back when nothing matches.
std::vector<FilteredCategory> filterFontCategories(std::string_view query) {
  const std::string needle = lowered(query);
  std::vector<FilteredCategory> out;
  for (const FontCategory& category : FontCategories) {
    FilteredCategory kept{category.name, {}};
    for (const CatalogueFont& font : category.fonts) {
      // An empty query keeps everything, so the full catalogue comes back.
      if (needle.empty() || matches(font, needle)) {
        kept.fonts.push_back(font);
      }
    }
    if (!kept.fonts.empty()) {
      out.push_back(std::move(kept));
    }
  }
  return out;
}

}  // namespace quillon::fonts
