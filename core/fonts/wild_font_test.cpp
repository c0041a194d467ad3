// Fonts from elsewhere are read as figlet reads them; the built-in rules stay strict.
#include <gtest/gtest.h>

#include "core/fonts/font_cache.h"
#include "core/fonts/font_parser.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::fonts {
namespace {

using testing::makeFontText;

// A height-2 font with empty glyphs; without the German ones when asked.
std::string smallFont(bool german = true, const std::string& tail = "") {
  // The tail goes on after any cut, so tagged glyphs can follow either form of the font.
  std::string text = makeFontText("flf2a$ 2 2 4 -1 0", 2);
  if (!german) {
    // An empty glyph of height 2 is the five bytes "@\n@@\n". The seven German glyphs come last
    // among the required ones, so cutting 35 bytes from the end removes exactly those.
    text.resize(text.size() - 7 * std::string("@\n@@\n").size());
  }
  return text + tail;
}

// One damaged or unusual font, with what each of the two parsers must make of it.
struct WildCase {
  const char* what;
  std::string text;
  // Empty when the strict parser must accept the text.
  std::string strictError;  // what the built-in rules say of it
  std::vector<std::string> warnings;
  std::int32_t code;                 // a glyph to look at
  // A glyph that is present but blank is written as two empty rows, since an empty list means
  // absent.
  std::vector<std::u32string> rows;  // its rows, or none when it must be absent
};

// Each text goes through both parsers: the strict one must give the stated error or accept it, and
// the lenient one must succeed with exactly the listed warnings. Line counts in the strict errors
// cover what follows the header, including the empty piece after a final newline: 95 glyphs of 2
// rows give 190, plus 1 makes 191.
TEST(WildFonts, EachMendingIsReadAsFigletDoesAndSaid) {
  const std::string shortOfGerman =
      "FIGlet file is missing data. Line length: 191. Comment lines: 0. Height: 2. Num chars: 102.";
  const WildCase cases[] = {
      {"no German glyphs",
       smallFont(false),
       shortOfGerman,
       {"this font has no glyphs for Ä Ö Ü ä ö ü ß"},
       196,
       {}},
      {"code tag -1",
       smallFont(true, "-1 bad\nQQ@\nQQ@@\n200\nZZ@\nZZ@@\n"),
       "Error parsing data. The char code -1 is not permitted.",
       {"the glyph tagged -1 was skipped, as figlet skips it"},
       200,
       {U"ZZ", U"ZZ"}},
      {"a line that is no code tag ends the font",
       smallFont(true, "200\nZZ@\nZZ@@\nYY@\nYY@@\n201\nWW@\nWW@@\n"),
       "Error parsing data. Invalid data: YY@",
       {"reading stopped at line 209, 'YY@', which is no character code; the glyphs after it are "
        "absent"},
       201,
       {}},
      {"a glyph cut short by the end",
       smallFont(false).substr(0, smallFont(false).size() - 4),
       "FIGlet file is missing data. Line length: 189. Comment lines: 0. Height: 2. Num chars: "
       "102.",
       {"the glyph for ~ has 1 of its 2 rows; the missing rows are empty",
        "this font has no glyphs for Ä Ö Ü ä ö ü ß"},
       '~',
       {U"", U""}},
      {"Latin-1 bytes",
       smallFont(true, "233\n\xe9\xe9@\n\xe8\xe8@@\n"),
       "",
       {"this font is not UTF-8; its bytes were read as Latin-1"},
       233,
       {U"éé", U"èè"}},
      {"every end mark goes, as figlet drops them",
       smallFont(true, "300\nab@@\ncd@@@\n"),
       "",
       {},
       300,
       {U"ab", U"cd"}},
  };
  for (const WildCase& c : cases) {
    SCOPED_TRACE(c.what);
    Result<FontRecord> strict = parseFontText(c.text);
    if (c.strictError.empty()) {
      EXPECT_TRUE(strict.ok());
    } else {
      ASSERT_FALSE(strict.ok());
      EXPECT_EQ(strict.error().message, c.strictError);
    }
    Result<WildFont> wild = parseWildFontText(c.text);
    ASSERT_TRUE(wild.ok()) << wild.error().message;
    EXPECT_EQ(wild->warnings, c.warnings);
    // "A" is blank in every case, so this shows that the required glyphs before the damage are
    // still read.
    EXPECT_EQ(wild->record.glyph('A')->rows(), (std::vector<std::u32string>{U"", U""}));
    if (c.rows.empty()) {
      EXPECT_FALSE(wild->record.glyph(c.code).has_value());
    } else {
      ASSERT_TRUE(wild->record.glyph(c.code).has_value());
      EXPECT_EQ(wild->record.glyph(c.code)->rows(), c.rows);
    }
  }
}

// Leniency has limits: an empty text, a header that is not one, and a font with no glyph lines are
// errors, not warnings. In the last case the 2 lines are the comment and the empty piece after its
// newline.
TEST(WildFonts, WhatIsNoFontStillFails) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Invalid font file: missing header"},
      {"<html>\n<body>\n", "FIGlet header contains invalid values."},
      {"flf2a$ 2 2 4 -1 1\na comment\n",
       "The font has no glyphs: its 2 lines after the header are all comment lines (the header "
       "counts 1)."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    Result<WildFont> wild = parseWildFontText(text);
    ASSERT_FALSE(wild.ok());
    EXPECT_EQ(wild.error().message, message);
  }
}

// Every font of the pack is well formed, so reading it as figlet does mends nothing; a row differs
// only where figlet drops more copies of the end mark than the built-in rules do.
TEST(WildFonts, WellFormedFontsReadAsTheBuiltInRulesReadThem) {
  int fontsWithMoreMarksDropped = 0;
  for (const std::string& id : builtinFontIds()) {
    SCOPED_TRACE(id);
    const FontRecord& strict = testing::builtinFont(id);
    const std::optional<std::string> text = readBuiltinFont(id);
    ASSERT_TRUE(text.has_value());
    Result<WildFont> wild = parseWildFontText(*text);
    ASSERT_TRUE(wild.ok());
    EXPECT_TRUE(wild->warnings.empty());
    EXPECT_EQ(wild->record.options, strict.options);
    EXPECT_EQ(wild->record.numChars, strict.numChars);
    // Set once per font, so a font with many differing rows adds only 1 to the total.
    bool differs = false;
    for (const auto& [code, first] : strict.glyphs) {
      const std::vector<std::u32string> ours = strict.glyph(code)->rows();
      const std::vector<std::u32string> figlets = wild->record.glyph(code)->rows();
      for (std::size_t r = 0; r < ours.size(); ++r) {
        // The lenient row must be the start of the strict one: it may lose characters at the end
        // but never change or gain any.
        ASSERT_TRUE(ours[r].starts_with(figlets[r])) << code;
        const std::u32string dropped = ours[r].substr(figlets[r].size());
        differs = differs || !dropped.empty();
        // What was dropped must be one character repeated, as end marks are; finding nothing other
        // than its first character proves that. An empty rest passes too.
        EXPECT_EQ(dropped.find_first_not_of(dropped.empty() ? U' ' : dropped[0]),
                  std::u32string::npos);
      }
    }
    fontsWithMoreMarksDropped += differs ? 1 : 0;
  }
  // Counts fonts, not rows. A change in how either parser strips end marks, or in the pack itself,
  // can move this number.
  EXPECT_EQ(fontsWithMoreMarksDropped, 21);
}

TEST(WildFonts, TheCacheKeepsWhatItReadAndNothingOnFailure) {
  FontCache cache;
  // The result holds the warnings, here the one about the German glyphs; the record itself stays
  // in the cache under the given id.
  Result<std::vector<std::string>> read = cache.parseWildFont("mine.flf", smallFont(false));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->size(), 1U);
  ASSERT_NE(cache.findFont("mine.flf"), nullptr);
  // A failed parse under an id already in use leaves the earlier record in place.
  EXPECT_FALSE(cache.parseWildFont("mine.flf", "not a font").ok());
  EXPECT_NE(cache.findFont("mine.flf"), nullptr);
  // Parsing alone does not mark a font as loaded; that takes a separate noteLoaded call, and
  // forget must undo both.
  EXPECT_FALSE(cache.isFontLoaded("mine.flf"));
  // A font the user removes is forgotten whole: a render with it fails as for an unknown font.
  cache.noteLoaded("mine.flf");
  cache.forget("mine.flf");
  EXPECT_EQ(cache.findFont("mine.flf"), nullptr);
  EXPECT_FALSE(cache.isFontLoaded("mine.flf"));
  // Forgetting an unknown id must be harmless.
  cache.forget("never there");
}

}  // namespace
}  // namespace quillon::fonts
