/*
 * Holds the font reader, the layout rule derivation and the font cache to exact results, down to
 * the wording of each error message. Small font texts are put together from a header, optional
 * glyphs, comment lines and a tail, then parsed, and the record or the error is compared. Fonts of
 * the built-in pack serve where real headers and real glyph data matter. The cache tests build
 * their own FontCache objects, so they share no records. Where a test looks inside a parsed
 * record, it first asserts that parsing succeeded.
 */
#include "core/fonts/font_parser.h"

#include <gtest/gtest.h>

#include "core/common/utf8.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::fonts {
namespace {

using testing::builtinFont;
using testing::makeFontText;

constexpr LayoutMode kFull = LayoutMode::FullWidth;
constexpr LayoutMode kFit = LayoutMode::Fitting;
constexpr LayoutMode kSmush = LayoutMode::Smushing;
constexpr LayoutMode kControlled = LayoutMode::ControlledSmushing;

TEST(FontHeader, StandardReadsEveryField) {
  const FontRecord& font = builtinFont("Standard");
  const FontOptions& o = font.options;
  EXPECT_EQ(o.hardBlank, U'$');
  EXPECT_EQ(o.height, 6);
  EXPECT_EQ(o.baseline, 5);
  EXPECT_EQ(o.maxLength, 16);
  EXPECT_EQ(o.oldLayout, 15);
  EXPECT_EQ(o.numCommentLines, 13);
  EXPECT_EQ(o.printDirection, 0);
  EXPECT_EQ(o.fullLayout, 24463);
  EXPECT_EQ(o.codeTagCount, 229);
  EXPECT_EQ(font.numChars, 332);  // the header declares 229 tagged glyphs; the file holds 230
  // The full layout 24463 is 16384 + 4096 + 2048 + 1024 + 512 + 256 + 128 + 8 + 4 + 2 + 1. The low
  // four bits are horizontal rules 1 to 4, 128 is horizontal smushing, 256 to 4096 are the five
  // vertical rules and 16384 is vertical smushing. Rules 5 and 6 (16 and 32) are unset.
  EXPECT_EQ(o.fittingRules, (FittingRules{kControlled,
                                          {true, true, true, true, false, false},
                                          kControlled,
                                          {true, true, true, true, true}}));
}

struct HeaderCase {
  const char* header;
  const char* error;  // empty when the header parses
  int printDirection;
  // No value means the header has no such field, which differs from a field that reads as 0. This
  // and printDirection are compared only for headers that parse.
  std::optional<int> fullLayout;
};

TEST(FontHeader, AcceptsAndRejectsHeaders) {
  // Fields are split at each single space, so a double space makes an empty field. In "0 0  64"
  // the empty field is the print direction, read as 0, and 64 becomes the full layout. The same
  // empty field among the five required numbers, as in "1  4 8 -1 0", refuses the header. Text
  // after leading digits is ignored ("7abc" gives 7), and an optional field without digits gives
  // 0.
  const HeaderCase cases[] = {
      {"flf2a$ 1 1 20 -1 0 ", "", 0, std::nullopt},  // trailing space: one empty field more
      {"flf2a$ 1 1 20 -1 0", "", 0, std::nullopt},
      {"flf2a$ 1 1 20 0 0  64", "", 0, 64},  // empty seventh field shifts the rest
      {"flf2a$ 1 1 20 0 0 1 2 3 extra", "", 1, 2},
      {"flf2a$ 1 1 20 0 0 rtl x", "", 0, 0},  // non-numbers: left to right, no rule
      {"flf2a$ 1 1 20 0 0 7abc", "", 7, std::nullopt},
      {"flf2a$ 1 1 20abc 0 0", "", 0, std::nullopt},
      {"flf2a 1 4 8 -1 0", "FIGlet header contains invalid values.", 0, std::nullopt},
      {"flf2a$ 1 x 8 -1 0", "FIGlet header contains invalid values.", 0, std::nullopt},
      {"flf2a$ 1  4 8 -1 0", "FIGlet header contains invalid values.", 0, std::nullopt},
      {"flf2a$ 1 4 8 -1", "FIGlet header contains invalid values.", 0, std::nullopt},
      {"", "Invalid font file: missing header", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // The accepted headers all declare height 1 and no comment lines, so one body of one-row
    // glyphs suits them and only the header decides the outcome.
    Result<FontRecord> font = parseFontText(makeFontText(c.header, 1));
    if (*c.error) {
      ASSERT_FALSE(font.ok());
      EXPECT_EQ(font.error().message, c.error);
      continue;
    }
    ASSERT_TRUE(font.ok()) << font.error().message;
    EXPECT_EQ(font->options.printDirection, c.printDirection);
    EXPECT_EQ(font->options.fullLayout, c.fullLayout);
  }
  // Here the text itself is empty, while the table's last case is an empty header passed through
  // makeFontText; both give the same message.
  EXPECT_EQ(parseFontText("").error().message, "Invalid font file: missing header");
}

TEST(FontHeader, HardBlankIsTheSixthCharacterWhateverTheSignature) {
  // The space after \x7f also ends the escape: a hex digit placed directly there would be taken
  // into the character's value.
  Result<FontRecord> toilet = parseFontText(makeFontText("tlf2a\x7f 1 1 2 0 0", 1));
  ASSERT_TRUE(toilet.ok());
  EXPECT_EQ(toilet->options.hardBlank, U'\x7f');
  // The first five characters are not compared with a known signature, so even "xxxxx" is accepted
  // and only the sixth is used.
  Result<FontRecord> other = parseFontText(makeFontText("xxxxx& 1 1 2 0 0", 1));
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(other->options.hardBlank, U'&');
}

TEST(FontBody, MissingDataNamesTheCounts) {
  std::string text = makeFontText("flf2a$ 2 1 2 0 3", 2, {}, {"a", "b", "c"});
  // Drop the last glyph's two rows: the empty piece after the final LF still counts as a line.
  text.resize(text.rfind('\n', text.size() - 2) + 1);
  // Searching from size - 2 steps over the final LF and finds the one before it. Keeping that LF
  // leaves the text ending in a line end, so the same step can be applied once per row.
  text.resize(text.rfind('\n', text.size() - 2) + 1);
  Result<FontRecord> font = parseFontText(text);
  // The declared body is 3 comment lines plus 102 glyphs of 2 rows, 207 lines in all, so the 206
  // that remain are one too few.
  ASSERT_FALSE(font.ok());
  // 3 comment lines + 202 glyph rows + the empty piece after the final LF.
  EXPECT_EQ(font.error().message,
            "FIGlet file is missing data. Line length: 206. Comment lines: 3. Height: 2. Num "
            "chars: 102.");
}

TEST(FontBody, NegativeCommentCountDoesNotHideMissingData) {
  // 34 bytes that claimed 20 million rows once the comment count cancelled the height.
  Result<FontRecord> font = parseFontText("flf2a$ 20000000 1 1 0 -2040000000");
  // The 102 required glyphs at 20000000 rows need 2040000000 lines. Adding the negative comment
  // count to that gives 0, which a text with no lines after its header would satisfy, so a bare
  // sum cannot be the test for missing data.
  ASSERT_FALSE(font.ok());
  EXPECT_EQ(font.error().message,
            "FIGlet file is missing data. Line length: 0. Comment lines: -2040000000. Height: "
            "20000000. Num chars: 102.");
}

TEST(FontBody, CommentLinesAreJoinedAndCrLineEndsNormalised) {
  std::string text = makeFontText("flf2a$ 1 1 2 0 2", 1, {{U'A', {"A"}}}, {"by me", "1994"});
  std::string crlf;
  for (char c : text) {
    crlf += c == '\n' ? "\r\n" : std::string(1, c);
  }
  // Both variants must give the same comment and glyph row, with no CR left in either.
  for (const std::string& variant : {text, crlf}) {
    Result<FontRecord> font = parseFontText(variant);
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font->comment, "by me\n1994");
    EXPECT_EQ(font->glyph('A')->rows(), std::vector<std::u32string>{U"A"});
  }
}

// The end mark is whatever character comes last once trailing blanks are passed over, not a fixed
// "@": in "┛ ┛AA" it is "A". The last row loses at most two of them, so "ab@@@" keeps one. Blanks
// before the mark belong to the glyph and stay, and a row of nothing but blanks has no mark and
// comes back whole.
TEST(EndMark, RemovedOncePerRowAndTwiceOnTheLastRow) {
  struct Case {
    std::u32string row;
    bool last;
    std::u32string expected;
  } cases[] = {
      {U"|_|@@", true, U"|_|"},
      {U"|_|@@", false, U"|_|@"},
      {U"  $@   ", false, U"  $"},
      {U"   ", true, U"   "},
      {U"", true, U""},
      {U"┛ ┛AA", true, U"┛ ┛"},
      {U"ab@@@", true, U"ab@"},
      {U"x#", false, U"x"},
      {U"x\u00a0@\u3000", false, U"x\u00a0"},
      {U"\u00a0\u2003", true, U"\u00a0\u2003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(encodeUtf8(c.row));
    EXPECT_EQ(removeEndMark(c.row, c.last), c.expected);
  }
}

struct CodeTagCase {
  const char* line;
  std::int32_t code;  // where the glyph must be stored
  // Empty when the tag is accepted; otherwise `code` is not looked at.
  const char* error;
};

TEST(CodeTags, ReadsDecimalOctalHexAndNegativeCodes) {
  // The prefix picks the base: 0x is hexadecimal and a leading 0 is octal, so 0176 is 64 + 56 + 6
  // = 126. "08" holds a digit octal lacks and reads as decimal 8. The tag ends at a space but not
  // at a tab, which is why the message for "160\tNO-BREAK SPACE" quotes "160\tNO-BREAK". A number
  // too long even for 64 bits still gets the range message.
  const CodeTagCase cases[] = {
      {"0x00C0 \xC3\x80 LATIN CAPITAL LETTER A WITH GRAVE", 192, ""},
      {"0XcA0  KANNADA LETTER TTHA", 0xCA0, ""},
      {"-0x0005", -5, ""},
      {"0176", 126, ""},  // octal: replaces the required "~"
      {"160  NO-BREAK SPACE", 160, ""},
      {"08 eight", 8, ""},
      {"0 zero", 0, ""},
      {"-2147483648", INT32_MIN, ""},
      {"2147483647", INT32_MAX, ""},
      {"-1", 0, "Error parsing data. The char code -1 is not permitted."},
      {"-0x1 minus one", 0, "Error parsing data. The char code -1 is not permitted."},
      {"2147483648", 0, "Error parsing data. The char code cannot be greater than 2147483647."},
      {"-2147483649", 0, "Error parsing data. The char code cannot be less than -2147483648."},
      {"99999999999999999999", 0,
       "Error parsing data. The char code cannot be greater than 2147483647."},
      {"160\tNO-BREAK SPACE", 0, "Error parsing data. Invalid data: 160\tNO-BREAK"},
      {"0x", 0, "Error parsing data. Invalid data: 0x"},
      {"U+00C0 x", 0, "Error parsing data. Invalid data: U+00C0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // With height 1 the glyph's only row is also its last, so it carries two end marks.
    std::string tail = std::string(c.line) + "\nglyph@@\n";
    Result<FontRecord> font = parseFontText(makeFontText("flf2a$ 1 1 2 0 0", 1, {}, {}, tail));
    if (*c.error) {
      ASSERT_FALSE(font.ok());
      EXPECT_EQ(font.error().message, c.error);
      continue;
    }
    ASSERT_TRUE(font.ok()) << font.error().message;
    ASSERT_NE(font->glyph(c.code).has_value(), false);
    EXPECT_EQ(font->glyph(c.code)->row(0), U"glyph");
    // The count is of glyphs read, not of distinct codes: 102 required plus one tagged make 103,
    // even for 0176, which overwrites the required "~".
    EXPECT_EQ(font->numChars, 103);
  }
}

TEST(CodeTags, BlankLineEndsTheFontAndShortGlyphsGetEmptyRows) {
  // The line of a space and a tab counts as blank, so the well-formed glyph 200 after it is never
  // read.
  std::string ended = makeFontText("flf2a$ 2 1 2 0 0", 2, {}, {}, " \t\n200\nx@\ny@@\n");
  Result<FontRecord> font = parseFontText(ended);
  ASSERT_TRUE(font.ok());
  EXPECT_EQ(font->numChars, 102);
  EXPECT_FALSE(font->glyph(200).has_value());

  // The text stops inside glyph 200, after its first row. The required glyphs are complete, so
  // this is not missing data, and the second row is stored empty to keep `height` rows per glyph.
  Result<FontRecord> cut = parseFontText(makeFontText("flf2a$ 2 1 2 0 0", 2, {}, {}, "200\nx@"));
  ASSERT_TRUE(cut.ok());
  EXPECT_EQ(cut->glyph(200)->rows(), (std::vector<std::u32string>{U"x", U""}));

  // A repeated code replaces the glyph and counts again.
  Result<FontRecord> twice =
      parseFontText(makeFontText("flf2a$ 1 1 2 0 0", 1, {}, {}, "300\na@@\n300\nb@@\n"));
  ASSERT_TRUE(twice.ok());
  // The 102 required glyphs and two readings of 300 make 104, though only 103 codes are stored.
  EXPECT_EQ(twice->numChars, 104);
  EXPECT_EQ(twice->glyph(300)->row(0), U"b");
}

// A font text all in ASCII is read from its bytes, any other from its code points: the two
// must make the same record. A character past ASCII in the first comment line sends every
// font of the pack the other way.
TEST(FontBody, BytesAndCodePointsReadTheSameRecord) {
  int compared = 0;
  for (const std::string& id : builtinFontIds()) {
    SCOPED_TRACE(id);
    const std::optional<std::string> text = readBuiltinFont(id);
    ASSERT_TRUE(text.has_value());
    const std::size_t header = text->find('\n');
    Result<FontRecord> bytes = parseFontText(*text);
    ASSERT_TRUE(bytes.ok());
    // Without a comment line the extra character would land outside the comment and change more
    // than the comment, so such a font is passed over.
    if (bytes->options.numCommentLines < 1 || header == std::string::npos) {
      continue;
    }
    std::string marked = *text;
    // Goes in just before the CR or LF that ends the first comment line, which also works when
    // that line is blank. The two bytes are U+00E9 in UTF-8.
    marked.insert(marked.find_first_of("\r\n", header + 1), "\xC3\xA9");
    Result<FontRecord> codePoints = parseFontText(marked);
    ASSERT_TRUE(codePoints.ok());
    std::string comment = bytes->comment;
    // A comment of a single line has no LF, so find gives npos and the minimum turns that into the
    // end of the string.
    comment.insert(std::min(comment.find('\n'), comment.size()), "\xC3\xA9");
    EXPECT_EQ(codePoints->comment, comment);
    EXPECT_EQ(codePoints->options, bytes->options);
    EXPECT_EQ(codePoints->numChars, bytes->numChars);
    EXPECT_EQ(codePoints->cells, bytes->cells);
    EXPECT_EQ(codePoints->glyphs, bytes->glyphs);
    // The loop below indexes both row lists by one counter, so their sizes must agree first.
    ASSERT_EQ(codePoints->rows.size(), bytes->rows.size());
    for (std::size_t r = 0; r < bytes->rows.size(); ++r) {
      const GlyphRow& a = codePoints->rows[r];
      const GlyphRow& b = bytes->rows[r];
      // GlyphRow has no equality operator, so its fields are compared one by one.
      ASSERT_TRUE(a.offset == b.offset && a.length == b.length && a.firstInk == b.firstInk &&
                  a.lastInk == b.lastInk)
          << "row " << r;
    }
    ++compared;
  }
  // Keeps the test from passing with nothing compared, as it would if the id list were empty or
  // nearly every font were passed over.
  EXPECT_GT(compared, 150);
}

struct LayoutCase {
  // A font of the pack or, in the made-up cases, just a label for the failure trace.
  const char* font;
  int oldLayout;
  std::optional<int> fullLayout;
  FittingRules expected;
};

TEST(FittingRulesDerivation, MatchesTheFontsOfThePack) {
  // Members left out of an expected value are full width with no rules, so {kFit} says nothing
  // vertical applies. A full layout without horizontal bits leaves the mode to the old one: 0
  // gives fitting, -1 full width. Mini's 1920 is 128 + 256 + 512 + 1024: smushing with no
  // horizontal rule is universal, while vertical rules alone mean controlled smushing. Cricket's
  // 16256 adds 8192, and vertical fitting then wins, though its rules stay recorded. With both
  // mode bits set, as in 192 (64 + 128), smushing wins.
  const LayoutCase cases[] = {
      {"Standard",
       15,
       24463,
       {kControlled,
        {true, true, true, true, false, false},
        kControlled,
        {true, true, true, true, true}}},
      {"Stronger Than All", 0, 64, {kFit}},
      {"Poison", -1, std::nullopt, {kFull}},
      {"Alligator",
       32,
       std::nullopt,
       {kControlled, {false, false, false, false, false, true}, kFull}},
      {"Puzzle", 0, 0, {kFit}},
      {"Wow", -1, 0, {kFull}},
      {"Mini",
       0,
       1920,
       {kSmush, {false, false, false, false, false, false}, kControlled, {true, true, true}}},
      {"Cricket",
       0,
       16256,
       {kSmush, {false, false, false, false, false, false}, kFit, {true, true, true, true, true}}},
      {"negative full layout", 3, -5, {kSmush}},  // nothing set, so no rule either
      {"both horizontal bits", 0, 192, {kSmush}},
      {"both vertical bits", 0, 24576, {kFit, {false, false, false, false, false, false}, kSmush}},
      {"vertical rules alone",
       -1,
       512,
       {kFull, {false, false, false, false, false, false}, kControlled, {false, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_EQ(deriveFittingRules(c.oldLayout, c.fullLayout), c.expected);
  }
  for (const auto& c : cases) {
    // Passes over the made-up labels, which contain spaces; the test for 'S' lets "Stronger Than
    // All" through despite its spaces.
    if (std::string(c.font).find(' ') == std::string::npos || c.font[0] == 'S') {
      if (hasBuiltinFont(c.font)) {
        SCOPED_TRACE(c.font);
        EXPECT_EQ(builtinFont(c.font).options.fittingRules, c.expected);
      }
    }
  }
}

TEST(FontCache, ReplaceFalseKeepsTheCachedRecord) {
  FontCache figFonts;
  const std::string good = makeFontText("flf2a$ 1 1 2 0 0", 1, {{U'A', {"A"}}});
  ASSERT_TRUE(figFonts.parseFont("cache test", good).ok());
  const FontRecord* first = figFonts.findFont("cache test");
  // The third argument forbids replacing, so the text is not judged at all: "not a font" would
  // fail as a header, yet the call succeeds with the cached options.
  Result<FontOptions> again = figFonts.parseFont("cache test", "not a font", false);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, first->options);
  // The same address shows that the record was neither replaced nor stored anew.
  EXPECT_EQ(figFonts.findFont("cache test"), first);
}

TEST(FontCache, FailedParseLeavesTheEarlierRecord) {
  FontCache figFonts;
  ASSERT_TRUE(
      figFonts.parseFont("kept", makeFontText("flf2a$ 1 1 2 0 0", 1, {{U'A', {"A"}}})).ok());
  // The header lacks a hard blank, so parsing fails before there is a record to store.
  Result<FontOptions> failed = figFonts.parseFont("kept", "flf2a 1 1 2 0 0");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "FIGlet header contains invalid values.");
  ASSERT_NE(figFonts.findFont("kept"), nullptr);
  EXPECT_EQ(figFonts.findFont("kept")->glyph('A')->row(0), U"A");
  EXPECT_FALSE(figFonts.parseFont("never stored", "").ok());
  EXPECT_EQ(figFonts.findFont("never stored"), nullptr);
  // The failed parse under a new name left no empty entry behind.
  EXPECT_EQ(figFonts.size(), 1u);
}

TEST(FontCache, AliasAndNotLoaded) {
  FontCache figFonts;
  ASSERT_TRUE(figFonts.parseFont("ANSI Compact", makeFontText("flf2a$ 1 1 2 0 0", 1)).ok());
  EXPECT_TRUE(figFonts.loadFont("ANSI-Compact").ok());
  // Equal pointers mean the alias leads to the one stored record, not to a second copy.
  EXPECT_EQ(figFonts.findFont("ANSI-Compact"), figFonts.findFont("ANSI Compact"));
  ASSERT_TRUE(figFonts.resolve("ANSI-Compact").ok());
  EXPECT_EQ(*figFonts.resolve("ANSI-Compact"), figFonts.findFont("ANSI Compact"));
  // Names must match exactly: the alias with a trailing space is not found, and the message
  // repeats the name as it was asked for.
  for (std::string_view missing : {"No Such Font", "ANSI-Compact "}) {
    Result<FontOptions> options = figFonts.loadFont(missing);
    Result<const FontRecord*> record = figFonts.resolve(missing);
    ASSERT_FALSE(options.ok()) << missing;
    ASSERT_FALSE(record.ok()) << missing;
    EXPECT_EQ(options.error().message, "Font is not loaded: " + std::string(missing));
    EXPECT_EQ(record.error().message, "Font is not loaded: " + std::string(missing));
  }
}

TEST(FontCache, TwoCachesShareNothing) {
  FontCache first;
  FontCache second;
  ASSERT_TRUE(first.parseFont("Only First", makeFontText("flf2a$ 1 1 2 0 0", 1)).ok());
  ASSERT_TRUE(
      first.parseFont("Both", makeFontText("flf2a$ 1 1 2 0 0", 1, {{U'A', {"first"}}})).ok());
  ASSERT_TRUE(
      second.parseFont("Both", makeFontText("flf2a$ 1 1 2 0 0", 1, {{U'A', {"second"}}})).ok());
  first.noteLoaded("Only First");

  Result<FontOptions> missing = second.loadFont("Only First");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "Font is not loaded: Only First");
  EXPECT_EQ(second.findFont("Only First"), nullptr);
  // The note made with noteLoaded belongs to the first cache alone.
  EXPECT_TRUE(first.isFontLoaded("Only First"));
  EXPECT_FALSE(second.isFontLoaded("Only First"));
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 1u);

  // One name, two records: each cache answers its own, and replacing one leaves the other.
  EXPECT_EQ(first.findFont("Both")->glyph('A')->row(0), U"first");
  EXPECT_EQ(second.findFont("Both")->glyph('A')->row(0), U"second");
  // Without the third argument, parsing under a known name replaces the record.
  ASSERT_TRUE(
      first.parseFont("Both", makeFontText("flf2a$ 1 1 2 0 0", 1, {{U'A', {"again"}}})).ok());
  EXPECT_EQ(first.findFont("Both")->glyph('A')->row(0), U"again");
  EXPECT_EQ(second.findFont("Both")->glyph('A')->row(0), U"second");
}

}  // namespace
}  // namespace quillon::fonts
