/*
 * Checks frameArt against literal drawings and then against rules that must hold for each listed
 * border style: equal line widths, the effect of the minimum width, and the fields a style asks
 * for. The style ids come from BorderGroups through one helper, so a newly listed style enters
 * these checks by itself. The remaining tests fix the pattern fill, the text of the style list,
 * and its agreement with findBorderStyle. Widths are counted in code points after toLines, not in
 * bytes.
 */
#include "core/generate/frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/common/art_text.h"

namespace quillon::generate {
namespace {

struct FrameCase {
  const char* what;
  const char* art;
  const char* style;
  int minWidth;
  // An empty optional means that no title or no custom characters were passed. The views point at
  // string literals, which live as long as the program.
  std::optional<std::string_view> title;
  std::optional<std::string_view> custom;
  const char* expected;
};

// The minimum of 6 covers the whole frame: "single" spends 4 columns on sides and spaces, so "A"
// is padded to an inner width of 2. The sides of "pipe" and their spaces already take 8, so
// nothing is padded and the frame is 9 wide. In "flame" the line has 15 columns and " HI " takes
// 4, so the title starts after (15 - 4) / 2 = 5 fill characters.
const FrameCase kFrameCases[] = {
    {"single", "HELLO", "single", 0, {}, {}, "┌───────┐\n│ HELLO │\n└───────┘"},
    {"empty art takes the minimum width", "", "single", 0, {}, {}, "┌────┐\n│    │\n└────┘"},
    {"narrow art widened to inner width 2", "A", "single", 0, {}, {}, "┌────┐\n│ A  │\n└────┘"},
    {"short lines padded to the longest",
     "AB\nABCDE",
     "double",
     0,
     {},
     {},
     "╔═══════╗\n║ AB    ║\n║ ABCDE ║\n╚═══════╝"},
    {"pipe never widened by the minimum",
     "X",
     "pipe",
     0,
     {},
     {},
     "┌───────┐\n│██ X ██│\n└───────┘"},
    {"three-character corners",
     "HELLO",
     "ornamental",
     0,
     {},
     {},
     "╔═╦═══╦═╗\n║ HELLO ║\n╚═╩═══╩═╝"},
    {"title overwrites the flame pattern",
     "HELLO WORLD",
     "flame",
     0,
     "HI",
     {},
     "~^~~^ HI ~^~~^~\n│ HELLO WORLD │\n~^~~^~~^~~^~~^~"},
    {"title keeps one fill character on the left",
     "AB",
     "nfo",
     0,
     "T",
     {},
     "▄ T ▄▄\n█ AB █\n▀▀▀▀▀▀"},
    {"pattern title that does not fit is left out",
     "AB",
     "nfo",
     0,
     "TOOLONG",
     {},
     "▄▄▄▄▄▄\n█ AB █\n▀▀▀▀▀▀"},
    {"wings without room for the title", "X", "wings", 0, "T", {}, "◄════►\n║ X  ║\n◄════►"},
    {"wings title with shares 0 and 1",
     "ABCDEF",
     "wings",
     0,
     "T",
     {},
     "◄══ T ═══►\n║ ABCDEF ║\n◄════════►"},
    {"a wings title shows in a pattern style",
     "HELLO",
     "shade",
     0,
     "HI",
     {},
     "░░ HI ░░░\n▒▒▒▒▒▒▒▒▒\n▓▓▓▓▓▓▓▓▓\n▓ HELLO ▓\n▓▓▓▓▓▓▓▓▓\n▒▒▒▒▒▒▒▒▒\n░░░░░░░░░"},
    {"other corner styles ignore the title",
     "HELLO",
     "single",
     0,
     "HI",
     {},
     "┌───────┐\n│ HELLO │\n└───────┘"},
    {"shade-heavy runs dark to light inwards",
     "A",
     "shade-heavy",
     0,
     {},
     {},
     "▓▓▓▓▓▓\n▒▒▒▒▒▒\n░░░░░░\n░ A  ░\n░░░░░░\n▒▒▒▒▒▒\n▓▓▓▓▓▓"},
    {"oldskool slashes", "HI", "oldskool", 0, {}, {}, "/====\\\n| HI |\n\\====/"},
    {"custom characters in TL TR BL BR H V order",
     "X",
     "custom",
     0,
     {},
     "ABCDEF",
     "AEEEEB\nF X  F\nCEEEED"},
    {"custom ignores characters after the sixth and any title", "X", "custom", 0, "T", "╔╗╚╝═║!!",
     "╔════╗\n║ X  ║\n╚════╝"},
    {"custom with five characters is ascii",
     "X",
     "custom",
     0,
     {},
     "ABCDE",
     "+----+\n| X  |\n+----+"},
    {"custom without characters is ascii", "X", "custom", 0, {}, {}, "+----+\n| X  |\n+----+"},
    {"unknown id is ascii", "X", "zigzag", 0, {}, {}, "+----+\n| X  |\n+----+"},
    {"a larger minimum width widens the inner width",
     "HI",
     "single",
     12,
     {},
     {},
     "┌──────────┐\n│ HI       │\n└──────────┘"},
    {"a line break in the title stays on one line",
     "ABCDEFGH",
     "wings",
     0,
     "A\nB",
     {},
     "◄══ A B ═══►\n║ ABCDEFGH ║\n◄══════════►"},
};

TEST(FrameArt, DrawsEveryWorkedExampleExactly) {
  for (const FrameCase& c : kFrameCases) {
    EXPECT_EQ(frameArt(c.art, c.style, c.minWidth, c.title, c.custom), c.expected) << c.what;
  }
}

// The list includes "none" and "custom", which findBorderStyle does not know. Callers that want
// the real custom frame must pass six characters, because without them it is drawn as "ascii".
std::vector<std::string_view> allStyleIds() {
  std::vector<std::string_view> ids;
  for (const BorderGroup& group : BorderGroups) {
    for (const BorderChoice& choice : group.styles) {
      ids.push_back(choice.id);
    }
  }
  return ids;
}

// Every style, with and without a title, must give lines of one width, whatever the art.
TEST(FrameArt, EveryStyleDrawsARectangle) {
  for (std::string_view id : allStyleIds()) {
    // These arts cover the minimum width, uneven lines, a line feed at the end, and spaces that
    // must count as width.
    for (const char* art : {"", "A", "AB\nABCDEFGHIJ\n", "  wide  line  "}) {
      for (std::optional<std::string_view> title : {std::optional<std::string_view>{}, {"T"}}) {
        // Decoding comes first because "│" takes three bytes and "A" one: byte lengths would
        // differ between lines that are equally wide on screen.
        const Lines lines = toLines(frameArt(art, id, 0, title, "ABCDEF"));
        for (const auto& line : lines) {
          EXPECT_EQ(line.size(), lines.front().size()) << id << " on '" << art << "'";
        }
      }
    }
  }
}

// Sides of at least one column each, plus two spaces, take at least 4 columns. A minimum of the
// longest line plus 4 therefore leaves no more room than the art needs: for "WORLD!!" 7 + 4 - 4 =
// 7. A style with a side of zero width would break this.
TEST(FrameArt, MinimumOfLongestLinePlusFourNeverWidens) {
  for (std::string_view id : allStyleIds()) {
    for (const char* art : {"AB", "HELLO\nWORLD!!"}) {
      const std::size_t longest = longestLine(toLines(art));
      EXPECT_EQ(frameArt(art, id, static_cast<int>(longest) + 4), frameArt(art, id)) << id;
    }
  }
}

// Six columns are also just enough for two three-character corners with no fill between them, as
// in "ornamental". A smaller minimum would let such corners stick out past the sides.
TEST(FrameArt, MinimumOfSixWidensNarrowArtInOneCharacterSideStyles) {
  for (std::string_view id : allStyleIds()) {
    const Lines framed = toLines(frameArt("A", id, 0, {}, "ABCDEF"));
    // Measuring the top line is enough here, since the rectangle test covers the other lines.
    const std::size_t width = framed.front().size();
    if (id == "pipe") {
      EXPECT_EQ(width, 9u);
    } else {
      EXPECT_EQ(width, 6u) << id;
    }
  }
}

// The Style tab asks for exactly what the frame step uses: six characters for "custom" (code
// points: six four-byte characters are six) and a title for "wings".
TEST(FrameFields, AskForWhatTheFrameDraws) {
  for (std::string_view id : allStyleIds()) {
    const FrameFields fields = frameFieldsOf(id);
    EXPECT_EQ(fields.customCharacters, id == "custom" ? 6 : 0) << id;
    EXPECT_EQ(fields.title, id == "wings") << id;
  }
  // An id outside the list must ask for nothing, not fail.
  EXPECT_EQ(frameFieldsOf("zigzag").customCharacters, 0);
  // Six of these characters are 24 bytes and five are 20. A check that counted bytes would accept
  // both, so the pair shows that the limit of six applies to code points.
  const std::string six = "🟥🟧🟨🟩🟦🟪";
  const std::string five = "🟥🟧🟨🟩🟦";
  EXPECT_EQ(frameArt("", "custom", 0, {}, six),
            "🟥🟦🟦🟦🟦🟧\n🟪    🟪\n🟨🟦🟦🟦🟦🟩");
  EXPECT_EQ(frameArt("", "custom", 0, {}, five), frameArt("", "ascii"));
}

struct FillCase {
  std::u32string_view pattern;
  int n;
  std::u32string_view expected;
};

// For "-=-" and 16, five whole repeats give 15 characters and the sixth is cut to one. Zero and
// negative counts give an empty result, while an empty pattern still fills its width with spaces.
TEST(FillPattern, GivesExactlyNCharacters) {
  const FillCase cases[] = {
      {U"", 3, U"   "},   {U"-", 4, U"----"}, {U"-=-", 16, U"-=--=--=--=--=--"},
      {U"~^~", 2, U"~^"}, {U"~^~", 0, U""},   {U"ab", -2, U""},
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(fillPattern(c.pattern, c.n), c.expected) << c.n;
  }
  // The UTF-8 form must cut by characters too: three characters are nine bytes here, and a cut at
  // three bytes would leave a single "░".
  EXPECT_EQ(fillPattern(std::string_view("░▒"), 3), "░▒░");
}

// Flattening the table into one string lets a single comparison catch a moved, added or dropped
// style as well as a changed label or preview. A new style must be entered here too.
TEST(BorderGroups, ListsEveryStyleWithItsLabelAndPreviewInOrder) {
  std::string listing;
  for (const BorderGroup& group : BorderGroups) {
    listing.append(group.name).append(":");
    for (const BorderChoice& c : group.styles) {
      listing.append(" ").append(c.id).append("|").append(c.label).append("|").append(c.preview);
    }
    listing += "\n";
  }
  EXPECT_EQ(listing,
            "Basic: none|None| single|Single|┌─┐ double|Double|╔═╗ round|Round|╭─╮ "
            "bold|Bold|┏━┓ ascii|ASCII|+-+ nfo|NFO|▄█▄\n"
            "Scene: shade|Shade|░▒▓ shade-heavy|Shade Hvy|▓▒░ block|Block|███ "
            "oldskool|Oldskool|/=\\ pipe|Pipe|│██│\n"
            "Decorative: ornamental|Ornamental|═╦═ circuit|Circuit|┬─┬ dots|Dots|·.· "
            "stars|Stars|★·★ arrows|Arrows|◄━► flame|Flame|~^~ wings|Wings|◄══► "
            "custom|Custom|???\n");
}

// A listed id missing from the catalogue would be drawn as "ascii" without any error, and the
// rectangle test would still pass. In the other direction, "custom" must stay out of the
// catalogue: with too few characters frameArt looks it up there, and only a null result leads on
// to "ascii".
TEST(BorderGroups, EveryDrawnStyleIsInTheCatalogue) {
  for (std::string_view id : allStyleIds()) {
    const bool drawnByCaller = id == "none" || id == "custom";
    EXPECT_EQ(findBorderStyle(id) == nullptr, drawnByCaller) << id;
  }
}

}  // namespace
}  // namespace quillon::generate
