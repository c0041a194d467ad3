// The exporters read the art a line at a time and write one text. These are the arts where that
// could go wrong: no line, empty lines, a last line feed, wide and astral characters (the
// accent's seed counts UTF-16 units), invalid bytes, colour runs that meet a line end, and lines
// exactly as wide as a DOS screen (no CR LF after them in a DOS ANSI file).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/output/ansi_export.h"
#include "core/output/dos_ansi.h"
#include "core/output/html_export.h"
#include "core/output/irc_text.h"
#include "core/output/sauce.h"
#include "core/output/scene_text.h"
#include "core/output/svg_export.h"

namespace quillon::output {
namespace {

const std::string Pad79(79, ' ');

struct Case {
  std::string art;
  std::string ansi;        // Amiga Copper
  std::string ircTheme;    // Amiga Copper
  std::string ircRainbow;  // diagonal
  std::string nfo;
  std::string dosAnsi;  // without its SAUCE record
  int sauceWidth;
  int ascLines;
  int ansLines;
  std::string htmlBody;
};

// The bytes the exporters wrote while they held the art as lines of code points.
const Case Cases[] = {
    {"", "", "", "", "", "", 80, 1, 1, ""},
    {"a", "\x1b[48;5;52m\x1b[38;5;208ma\x1b[0m", "\00307,05a\x0f", "\00304,01a\x0f", "a",
     "\x1b[0;33;41ma\x1b[0m", 80, 1, 1, "a"},
    {"\n", "\n", "\r\n", "\r\n", "\r\n", "\r\n", 80, 2, 2, "\n"},
    {"a\n", "\x1b[48;5;52m\x1b[38;5;208ma\x1b[0m\n", "\00307,05a\x0f\r\n", "\00304,01a\x0f\r\n",
     "a\r\n", "\x1b[0;33;41ma\x1b[0m\r\n", 80, 2, 2, "a\n"},
    {"\n\nb", "\n\n\x1b[48;5;52m\x1b[38;5;208mb\x1b[0m", "\r\n\r\n\00307,05b\x0f",
     "\r\n\r\n\00312,01b\x0f", "\r\n\r\nb", "\r\n\r\n\x1b[0;33;41mb\x1b[0m", 80, 3, 3, "\n\nb"},
    {"ab\ncd ef",
     "\x1b[48;5;52m\x1b[38;5;214ma\x1b[48;5;52m\x1b[38;5;214mb\x1b[0m\n\x1b[48;5;52m\x1b[38;5;"
     "214mc\x1b[48;5;52m\x1b[38;5;208md\x1b[0m "
     "\x1b[48;5;52m\x1b[38;5;214me\x1b[48;5;52m\x1b[38;5;208mf\x1b[0m",
     "\00308,05ab\x0f\r\n\00308,05c\00307,05d\x0f \00308,05e\00307,05f\x0f",
     "\00304,01a\00308,01b\x0f\r\n\00308,01cd\x0f \00312,01e\00313,01f\x0f", "ab\r\ncd ef",
     "\x1b[0;1;33;41mab\x1b[0m\r\n\x1b[0;1;33;41mc\x1b[0;33;41md\x1b[0m "
     "\x1b[0;1;33;41me\x1b[0;33;41mf\x1b[0m",
     80, 2, 2, "ab\ncd ef"},
    {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\n\n x\xF0\x9D\x84\x9E",
     "\x1b[48;5;52m\x1b[38;5;208m\xE6\x97\xA5\x1b[48;5;52m\x1b[38;5;208m\xE6\x9C\xAC\x1b[0m "
     "\x1b[48;5;52m\x1b[38;5;214m\xE8\xAA\x9E\x1b[0m\n\n "
     "\x1b[48;5;52m\x1b[38;5;208mx\x1b[48;5;52m\x1b[38;5;214m\xF0\x9D\x84\x9E\x1b[0m",
     "\00307,05\xE6\x97\xA5\xE6\x9C\xAC\x0f \00308,05\xE8\xAA\x9E\x0f\r\n\r\n "
     "\00307,05x\00308,05\xF0\x9D\x84\x9E\x0f",
     "\00304,01\xE6\x97\xA5\00308,01\xE6\x9C\xAC\x0f \00311,01\xE8\xAA\x9E\x0f\r\n\r\n "
     "\00311,01x\00312,01\xF0\x9D\x84\x9E\x0f",
     "?? ?\r\n\r\n x?",
     "\x1b[0;33;41m??\x1b[0m \x1b[0;1;33;41m?\x1b[0m\r\n\r\n \x1b[0;33;41mx\x1b[0;1;33;41m?\x1b[0m",
     80, 3, 3, "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\n\n x\xF0\x9D\x84\x9E"},
    {"a\377b\n\xC3",
     "\x1b[48;5;52m\x1b[38;5;208ma\x1b[48;5;52m\x1b[38;5;214m\xEF\xBF\xBD\x1b[48;5;52m\x1b[38;5;"
     "208mb\x1b[0m\n\x1b[48;5;52m\x1b[38;5;214m\xEF\xBF\xBD\x1b[0m",
     "\00307,05a\00308,05\xEF\xBF\xBD\00307,05b\x0f\r\n\00308,05\xEF\xBF\xBD\x0f",
     "\00304,01a\00308,01\xEF\xBF\xBD\00311,01b\x0f\r\n\00308,01\xEF\xBF\xBD\x0f", "a?b\r\n?",
     "\x1b[0;33;41ma\x1b[0;1;33;41m?\x1b[0;33;41mb\x1b[0m\r\n\x1b[0;1;33;41m?\x1b[0m", 80, 2, 2,
     "a\xEF\xBF\xBD"
     "b\n\xEF\xBF\xBD"},
    {"a" + Pad79 + "\nb" + Pad79 + "\nc",
     "\x1b[48;5;52m\x1b[38;5;214ma\x1b[0m" + Pad79 + "\n\x1b[48;5;52m\x1b[38;5;208mb\x1b[0m" +
         Pad79 + "\n\x1b[48;5;52m\x1b[38;5;208mc\x1b[0m",
     "\00308,05a\x0f" + Pad79 + "\r\n\00307,05b\x0f" + Pad79 + "\r\n\00307,05c\x0f",
     "\00304,01a\x0f" + Pad79 + "\r\n\00304,01b\x0f" + Pad79 + "\r\n\00304,01c\x0f",
     "a" + Pad79 + "\r\nb" + Pad79 + "\r\nc",
     "\x1b[0;1;33;41ma\x1b[0m" + Pad79 + "\x1b[0;33;41mb\x1b[0m" + Pad79 + "\x1b[0;33;41mc\x1b[0m",
     80, 3, 3, "a" + Pad79 + "\nb" + Pad79 + "\nc"},
    {"a&<b>\n&",
     "\x1b[48;5;52m\x1b[38;5;208ma\x1b[48;5;52m\x1b[38;5;214m&\x1b[48;5;52m\x1b[38;5;208m<\x1b[48;"
     "5;52m\x1b[38;5;208mb\x1b[48;5;52m\x1b[38;5;208m>\x1b[0m\n\x1b[48;5;52m\x1b[38;5;214m&\x1b[0m",
     "\00307,05a\00308,05&\00307,05<b>\x0f\r\n\00308,05&\x0f",
     "\00304,01a\00308,01&<\00311,01b\00312,01>\x0f\r\n\00308,01&\x0f", "a&<b>\r\n&",
     "\x1b[0;33;41ma\x1b[0;1;33;41m&\x1b[0;33;41m<b>\x1b[0m\r\n\x1b[0;1;33;41m&\x1b[0m", 80, 2, 2,
     "a&amp;&lt;b&gt;\n&amp;"},
};

TEST(ExportLineByLine, EachBuilderWritesTheBytesOfTheWholeArt) {
  const AnsiTheme& theme = *findAnsiTheme("amiga-copper");
  const ReleaseInfo release{"T", "A", "G", "20270103"};
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::PrintToString(c.art));
    EXPECT_EQ(buildAnsi(c.art, theme), c.ansi);
    EXPECT_EQ(buildIrc(c.art, theme, std::nullopt), c.ircTheme);
    EXPECT_EQ(buildIrc(c.art, theme, "diagonal"), c.ircRainbow);
    EXPECT_EQ(buildNfo(c.art, release).bytes, c.nfo);
    EXPECT_EQ(buildDosAnsi(c.art, theme, release, false).bytes, c.dosAnsi);

    const std::string asc = buildAsc(c.art, release).bytes;
    const SauceSplit ascSplit = splitSauce(asc);
    EXPECT_EQ(ascSplit.content, c.nfo);
    ASSERT_TRUE(ascSplit.sauce);
    EXPECT_EQ(ascSplit.sauce->width, c.sauceWidth);
    EXPECT_EQ(ascSplit.sauce->lines, c.ascLines);
    const std::string ans = buildDosAnsi(c.art, theme, release).bytes;
    const SauceSplit ansSplit = splitSauce(ans);
    EXPECT_EQ(ansSplit.content, c.dosAnsi);
    ASSERT_TRUE(ansSplit.sauce);
    EXPECT_EQ(ansSplit.sauce->width, c.sauceWidth);
    EXPECT_EQ(ansSplit.sauce->lines, c.ansLines);

    EXPECT_EQ(buildHtml(c.art),
              std::string(htmlPageHead()) + c.htmlBody + std::string(htmlPageTail()));
  }
}

TEST(ExportLineByLine, TheSvgIsAsLargeAsTheLinesItCounts) {
  const CellSize cells = svgCellSize(1);
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::PrintToString(c.art));
    std::size_t rows = 1;
    std::size_t columns = 0;
    std::size_t column = 0;
    for (std::size_t i = 0; i < c.art.size(); ++i) {
      if (c.art[i] == '\n') {
        ++rows;
        column = 0;
      } else if ((static_cast<unsigned char>(c.art[i]) & 0xC0) != 0x80) {
        columns = std::max(columns, ++column);
      }
    }
    const Result<std::string> svg = buildSvg(c.art, {1, "vertical"});
    ASSERT_TRUE(svg.ok());
    const std::string width = std::to_string(columns * static_cast<std::size_t>(cells.width));
    const std::string height = std::to_string(rows * static_cast<std::size_t>(cells.height));
    EXPECT_NE(svg->find("viewBox=\"0 0 " + width + " " + height + "\""), std::string::npos);
  }
}

TEST(ExportLineByLine, TheAccentSeedReadsOnlyTheArtsFirstUnits) {
  // 120 characters, every seventh a line feed and the others astral (two units each): the seed's
  // 200 units end inside the art, so a stray byte after them changes nothing.
  std::string art;
  for (int i = 0; i < 120; ++i) {
    art += i % 7 == 0 ? "\n" : "\xF0\x9D\x84\x9E";
  }
  EXPECT_EQ(ansiSeed(art), -1705777320);
  EXPECT_EQ(ansiSeed(art + "\xFF"), -1705777320);
  // A sequence cut short right at the 200th unit counts as one U+FFFD.
  EXPECT_EQ(ansiSeed(std::string(199, 'x') + "\xE6\x97"), 359422853);
}

}  // namespace
}  // namespace quillon::output
