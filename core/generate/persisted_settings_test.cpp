/*
 * Checks how a saved text, font and options record become usable values again. Text cases compare
 * plain strings. Options cases build a record with `record()`, pass it to `restoredOptions` with a
 * font, and compare against defaults with chosen fields changed. The first options table covers
 * combinations of font and record; the second puts one key at a time under test, beside a second
 * key that must survive whatever happens to the first.
 */
#include "core/generate/persisted_settings.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillon::generate {
namespace {

TEST(RestoredText, EmptyOrMissingGivesTheDefaultText) {
  EXPECT_EQ(restoredText(std::nullopt), "Stronger Than All");
  EXPECT_EQ(restoredText(""), "Stronger Than All");
  EXPECT_EQ(restoredText("ELITE"), "ELITE");
  EXPECT_EQ(restoredText(" "), " ");  // as typed: only an empty text is replaced
}

// Changes the font on a copy of the constant defaults, so a row built from it also fails when any
// other compared field strays from its default.
GenerationOptions defaultsWith(std::string font) {
  GenerationOptions options = DefaultGenerationOptions;
  options.font = std::move(font);
  return options;
}

// The leading `true` marks a record that could be read, even one with no keys. `std::less<>` lets
// the map be searched by string view without building a string.
StoredOptions record(std::map<std::string, StoredValue, std::less<>> keys) {
  return StoredOptions{true, std::move(keys)};
}

TEST(RestoredOptions, StoredFontAndOptionsOverTheDefaults) {
  // A font inside the options never wins.
  const StoredOptions framed =
      record({{"border", "double"}, {"shadow", true}, {"width", 100.0}, {"font", "Big"}});

  GenerationOptions framedDoom = defaultsWith("Doom");
  framedDoom.border = "double";
  framedDoom.shadow = true;
  framedDoom.width = 100;
  // Copied only after border, shadow and width are set, so the two expectations differ in the font
  // alone. The font is spelled out here, which shows that the "Big" inside the record loses even
  // when no separate font is stored.
  GenerationOptions framedDefault = framedDoom;
  framedDefault.font = "Stronger Than All";

  // Holds no keys, just like `record({})`; only the flag differs. The outcome does too: an empty
  // record keeps the stored "Doom", while an unreadable one gives up the font as well and yields
  // the plain defaults.
  const StoredOptions unreadable{false, {}};

  const struct {
    const char* name;
    std::optional<std::string_view> font;
    std::optional<StoredOptions> options;
    GenerationOptions restored;
  } cases[] = {
      {"an empty store", std::nullopt, std::nullopt, DefaultGenerationOptions},
      {"a font alone", "Doom", std::nullopt, defaultsWith("Doom")},
      {"an empty font", "", std::nullopt, DefaultGenerationOptions},
      {"font and options", "Doom", framed, framedDoom},
      {"options without a font", std::nullopt, framed, framedDefault},
      {"an empty options record", "Doom", record({}), defaultsWith("Doom")},
      {"options that could not be read", "Doom", unreadable, DefaultGenerationOptions},
      {"unknown keys", "Doom", record({{"colour", "red"}, {"effects", {}}}), defaultsWith("Doom")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(restoredOptions(c.font, c.options), c.restored) << c.name;
  }
}

// Every persisted key, with values the options can hold and values they cannot: a value that
// cannot be held gives that key's default and leaves the other keys as stored.
TEST(RestoredOptions, AValueTheOptionsCannotHoldGivesThatKeysDefault) {
  using Field = std::string (*)(const GenerationOptions&);
  // Lambdas without captures convert to function pointers, so each table row can carry the
  // accessor of its own field. Numbers and the bool go through `std::to_string`, which gives all
  // rows one expected type: `true` reads as "1", `false` as "0".
  const Field border = [](const GenerationOptions& o) { return o.border; };
  const Field shadow = [](const GenerationOptions& o) { return std::to_string(o.shadow); };
  const Field style = [](const GenerationOptions& o) { return o.shadowStyle; };
  const Field direction = [](const GenerationOptions& o) { return o.shadowDirection; };
  const Field padding = [](const GenerationOptions& o) { return std::to_string(o.padding); };
  const Field width = [](const GenerationOptions& o) { return std::to_string(o.width); };
  // Far outside the range of `int`, where a direct conversion would be undefined behaviour. The
  // row using it requires the range to be settled while the value is still a double.
  const double huge = std::numeric_limits<double>::max();

  // Rows sit on both sides of each limit: width keeps 40 and 200 but turns 39 and 201 into 80;
  // padding keeps 8 but turns 9 into 0. Fractions are refused, not rounded, so 100.5 gives 80
  // rather than 100. Types are not converted either: the text "100" is no width and the number 1.0
  // is no shadow.
  const struct {
    const char* key;
    StoredValue value;
    Field field;
    std::string restored;
  } cases[] = {
      {"border", "double", border, "double"},
      {"border", "custom", border, "custom"},
      {"border", "shade-heavy", border, "shade-heavy"},
      {"border", "zigzag", border, "none"},
      {"border", "Double", border, "none"},
      {"border", "", border, "none"},
      {"border", 3.0, border, "none"},
      {"border", StoredValue{}, border, "none"},
      {"shadow", true, shadow, "1"},
      {"shadow", "true", shadow, "0"},
      {"shadow", 1.0, shadow, "0"},
      {"shadowStyle", "gradient", style, "gradient"},
      {"shadowStyle", "wavy", style, "drop"},
      {"shadowStyle", true, style, "drop"},
      {"shadowDirection", "both", direction, "both"},
      {"shadowDirection", "up", direction, "right"},
      {"shadowDirection", StoredValue{}, direction, "right"},
      {"padding", 8.0, padding, "8"},
      {"padding", 0.0, padding, "0"},
      {"padding", -1.0, padding, "0"},
      {"padding", 9.0, padding, "0"},
      {"padding", 1000000.0, padding, "0"},
      {"padding", 2.5, padding, "0"},
      {"padding", "3", padding, "0"},
      {"width", 40.0, width, "40"},
      {"width", 200.0, width, "200"},
      {"width", 39.0, width, "80"},
      {"width", 201.0, width, "80"},
      {"width", -2147483648.0, width, "80"},
      {"width", huge, width, "80"},
      {"width", 100.5, width, "80"},
      {"width", "100", width, "80"},
      {"width", false, width, "80"},
  };
  for (const auto& c : cases) {
    // Beside the key under test, a key the options can hold, which must stay.
    const bool underTestIsBorder = std::string_view(c.key) == "border";
    StoredOptions stored = record({{c.key, c.value}});
    // `emplace` leaves an existing key alone, so the companion must be a different key from the
    // one under test: width 120 beside a border row, border "round" beside the others.
    stored.keys.emplace(underTestIsBorder ? "width" : "border",
                        underTestIsBorder ? StoredValue(120.0) : StoredValue("round"));
    const GenerationOptions restored = restoredOptions("Doom", stored);
    // `index()` tells which kind of value the row held, which separates rows that share a key,
    // such as border with a text and border with a number.
    EXPECT_EQ(c.field(restored), c.restored) << c.key << " #" << c.value.index();
    EXPECT_EQ(restored.font, "Doom");
    if (underTestIsBorder) {
      EXPECT_EQ(restored.width, 120) << c.key;
    } else {
      EXPECT_EQ(restored.border, "round") << c.key;
    }
  }
}

}  // namespace
}  // namespace quillon::generate
