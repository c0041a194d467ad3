#include "core/output/cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/utf8.h"
#include "core/generate/border_styles.h"
#include "core/generate/effects.h"
#include "core/generate/transforms.h"

namespace quillon::output {
namespace {

// The round trip also proves that characters are distinct: if two bytes gave the same one, the way
// back could return only one of them and the other would fail.
TEST(Cp437Table, EveryByteRoundTripsAndNoTwoBytesShareACharacter) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const char32_t c = cp437ToUnicode(byte);
    EXPECT_EQ(unicodeToCp437(c), byte) << "byte " << b;
    // Built by length, so that byte 0x00 makes a string of one character and not an empty one.
    const std::string text = decodeCp437(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(text, encodeUtf8(std::u32string(1, c))) << "byte " << b;
  }
}

TEST(Cp437Table, KnownCodesOfTheStandardMapping) {
  struct Case {
    std::uint8_t byte;
    char32_t character;
  };
  // Includes both ends of each half: 0x00 and 0x7F, 0x80 and 0xFF.
  const Case cases[] = {
      {0x00, U'\0'}, {0x0A, U'\n'}, {0x41, U'A'}, {0x7F, U'\x7F'}, {0x80, U'Ç'}, {0x9E, U'₧'},
      {0xB0, U'░'},  {0xB3, U'│'},  {0xC4, U'─'}, {0xC9, U'╔'},    {0xCD, U'═'}, {0xDB, U'█'},
      {0xDF, U'▀'},  {0xE1, U'ß'},  {0xF9, U'∙'}, {0xFA, U'·'},    {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.character) << int{c.byte};
  }
  // Its neighbours U+2500 and U+2502 both have codes, so this fails if the search accepts the
  // nearest entry.
  EXPECT_EQ(unicodeToCp437(U'━'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'♥'), std::nullopt);  // a picture of 0x03, not its standard meaning
}

TEST(Cp437Table, ControlBytesHaveTheirPicturesAndDecodeAsPicturesOnRequest) {
  EXPECT_EQ(cp437Glyph(0x01), U'☺');
  EXPECT_EQ(cp437Glyph(0x10), U'►');
  EXPECT_EQ(cp437Glyph(0x1B), U'←');
  EXPECT_EQ(cp437Glyph(0x7F), U'⌂');
  EXPECT_EQ(cp437Glyph(0xC9), U'╔');
  // Line structure and the bytes that end files and start escapes stay what they are.
  EXPECT_EQ(decodeCp437("\x03\t\x10\r\n\x1a\x1b\x7f", Cp437Controls::Glyphs), "♥\t►\r\n\x1a\x1b⌂");
  // The default keeps controls as they are, and code points below 0x80 are the same single byte in
  // UTF-8.
  EXPECT_EQ(decodeCp437("\x03\x10"), "\x03\x10");
}

TEST(Cp437Substitutions, AreSortedUniqueAndLandOnPrintableCodes) {
  for (std::size_t i = 0; i < Cp437Substitutions.size(); ++i) {
    const Cp437Substitution& s = Cp437Substitutions[i];
    if (i > 0) {
      // Strictly less, so a duplicate fails as well as an entry out of order.
      EXPECT_LT(Cp437Substitutions[i - 1].from, s.from) << "entry " << i;
    }
    const std::optional<std::uint8_t> from = unicodeToCp437(s.from);
    EXPECT_TRUE(!from || *from < 0x20)
        << "U+" << std::hex << std::uint32_t{s.from} << " has a code already";
    const std::optional<std::uint8_t> to = unicodeToCp437(s.to);
    // An assertion, not an expectation, because the next check dereferences the value.
    ASSERT_TRUE(to.has_value()) << "U+" << std::hex << std::uint32_t{s.to};
    EXPECT_TRUE(*to >= 0x20 && *to != 0x7F) << "U+" << std::hex << std::uint32_t{s.from};
  }
}

// Every character the frames and effects can produce reaches a CP437 file as itself or as its
// stand-in, never as "?".
TEST(Cp437Substitutions, CoverTheFramesAndEffects) {
  // Repeats do no harm here, since only an empty missing list is asked for.
  std::u32string produced;
  for (const generate::BorderGroup& group : generate::BorderGroups) {
    for (const generate::BorderChoice& choice : group.styles) {
      const generate::BorderStyle* style = generate::findBorderStyle(choice.id);
      if (style == nullptr) {
        continue;
      }
      for (std::u32string_view part : {style->tl, style->tr, style->bl, style->br, style->h,
                                       style->v, style->vLeft, style->vRight}) {
        produced += part;
      }
      for (const auto& lines : {style->topLines, style->bottomLines}) {
        for (const generate::BorderLine& line : lines) {
          produced += line.left;
          produced += line.right;
          produced += line.fill;
        }
      }
    }
  }
  for (char32_t c : generate::GlitchChars) {
    produced += c;
  }
  // Only `to` is collected, while both sides of each mirror pair are, below.
  for (const generate::CharSubstitution& s : generate::PetsciiMap) {
    produced += s.to;
  }
  for (const auto& [a, b] : generate::MirrorPairs) {
    produced += a;
    produced += b;
  }
  const Cp437Text encoded = encodeCp437(encodeUtf8(produced));
  EXPECT_TRUE(encoded.report.missing.empty()) << describeCp437Report(encoded.report);
}

// Whole reports are compared, so the order of entries, the counts and the first places must all
// match. A list that a case does not name is expected to be empty.
TEST(EncodeCp437, WritesCodesAndStandInsAndReportsEveryChange) {
  struct Case {
    const char* name;
    std::string art;
    std::string bytes;
    Cp437Report report;
  };
  const Case cases[] = {
      {"plain ASCII", "Hello", "Hello", {}},
      {"empty art", "", "", {}},
      {"double frame keeps its codes", "╔═╗\n╚═╝", "\xC9\xCD\xBB\r\n\xC8\xCD\xBC", {}},
      {"blocks and shades", "░▒▓█▄▀", "\xB0\xB1\xB2\xDB\xDC\xDF", {}},
      {"rounded corners become square ones",
       "╭─╮",
       "\xDA\xC4\xBF",
       {.substituted = {{U'╭', U'┌', 1, 1, 1}, {U'╮', U'┐', 1, 1, 3}}}},
      {"heavy lines become double lines, counted with their first cell",
       "┏━━┓\n┗━━┛",
       "\xC9\xCD\xCD\xBB\r\n\xC8\xCD\xCD\xBC",
       {.substituted = {{U'┏', U'╔', 1, 1, 1},
                        {U'━', U'═', 4, 1, 2},
                        {U'┓', U'╗', 1, 1, 4},
                        {U'┗', U'╚', 1, 2, 1},
                        {U'┛', U'╝', 1, 2, 4}}}},
      {"quadrants and eighth blocks",
       "▘▗▁",
       "\xDF\xDC_",
       {.substituted = {{U'▘', U'▀', 1, 1, 1}, {U'▗', U'▄', 1, 1, 2}, {U'▁', U'_', 1, 1, 3}}}},
      {"pointers that CP437 has only as control pictures",
       "◄►",
       "<>",
       {.substituted = {{U'◄', U'<', 1, 1, 1}, {U'►', U'>', 1, 1, 2}}}},
      {"a tab becomes a space", "a\tb", "a b", {.substituted = {{U'\t', U' ', 1, 1, 2}}}},
      {"columns count characters, not bytes",
       "ééé—",
       "\x82\x82\x82-",
       {.substituted = {{U'—', U'-', 1, 1, 4}}}},
      {"a character with no code and no stand-in is left out as ?",
       "a😀b😀",
       "a?b?",
       {.missing = {{U'😀', std::nullopt, 2, 1, 2}}}},
      {"the end-of-file and escape bytes never reach the file",
       "x\x1a\x1by",
       "x??y",
       {.missing = {{U'\x1a', std::nullopt, 1, 1, 2}, {U'\x1b', std::nullopt, 1, 1, 3}}}},
      {"a carriage return is a control too",
       "a\r\nb",
       "a?\r\nb",
       {.missing = {{U'\r', std::nullopt, 1, 1, 2}}}},
      {"invalid UTF-8 has no code",
       "a\xFF",
       "a?",
       {.missing = {{U'\uFFFD', std::nullopt, 1, 1, 2}}}},
      {"blank lines keep their place", "a\n\nb", "a\r\n\r\nb", {}},
  };
  for (const Case& c : cases) {
    const Cp437Text out = encodeCp437(c.art);
    EXPECT_EQ(out.bytes, c.bytes) << c.name;
    EXPECT_EQ(out.report, c.report) << c.name;
  }
}

TEST(EncodeCp437, NeverWritesAControlByteOtherThanTheLineEnd) {
  std::string art;
  for (char32_t c = 0; c < 0x3000; ++c) {
    // The line feed is left out because the encoder would write the given line end for it, a
    // control byte that the check below would reject.
    if (c != U'\n' && (c < 0xD800 || c > 0xDFFF)) {
      appendUtf8(art, c);
    }
  }
  const Cp437Text out = encodeCp437(art, "\n");
  for (char raw : out.bytes) {
    const auto byte = static_cast<std::uint8_t>(raw);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "byte " << int{byte};
  }
  EXPECT_EQ(out.bytes.size(), codePointCount(art));
}

TEST(EncodeCp437, TakesTheLineEndItIsGiven) {
  EXPECT_EQ(encodeCp437("a\nb", "\n").bytes, "a\nb");
  // A line feed at the end of the art is converted like the others, so the result then does end
  // with a line end.
  EXPECT_EQ(encodeCp437("a\nb\n").bytes, "a\r\nb\r\n");
}

TEST(DescribeCp437Report, CountsAndPlacesEachCharacter) {
  EXPECT_EQ(describeCp437Report({}), "");
  EXPECT_EQ(describeCp437Report(encodeCp437("╭─╮").report),
            "2 characters replaced for CP437: ╭ → ┌ (1×, first at line 1, column 1), ╮ → ┐ (1×, "
            "first at line 1, column 3)");
  // Covers both halves joined by "; ", the line count after a line feed, and a control character
  // spelled out as U+001B.
  EXPECT_EQ(describeCp437Report(encodeCp437("━\n😀\x1b").report),
            "1 character replaced for CP437: ━ → ═ (1×, first at line 1, column 1); 2 characters "
            "have no CP437 code and were written as ?: 😀 (1×, first at line 2, column 1), U+001B "
            "(1×, first at line 2, column 2)");
  // Filled in by hand to reach the singular wording, with a place other than the start of the
  // text.
  Cp437Report one;
  one.missing = {{U'😀', std::nullopt, 1, 3, 4}};
  EXPECT_EQ(
      describeCp437Report(one),
      "1 character has no CP437 code and was written as ?: 😀 (1×, first at line 3, column 4)");
}

}  // namespace
}  // namespace quillon::output
