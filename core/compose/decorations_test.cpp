/*
 * Compares both palette tables with complete literal copies, then checks the fill and the lookups.
 * Each table is flattened into one string, so a changed order, spelling or category shows up as a
 * text difference. The expected pictures are ordinary literals in which a backslash is written
 * twice, unlike the raw literals in the tables.
 */
#include "core/compose/decorations.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/utf8.h"

namespace quillon::compose {
namespace {

TEST(SeparatorPatterns, HoldEveryPatternInPaletteOrder) {
  // One row per entry, with the fields split by bars. Walking the table itself means that an
  // added, dropped or moved entry changes the listing.
  std::string listing;
  for (const SeparatorPattern& s : SeparatorPatterns) {
    listing.append(s.id).append("|").append(s.name).append("|").append(s.pattern);
    listing.append("|").append(s.category).append("\n");
  }
  EXPECT_EQ(listing,
            "single-line|Single Line|─|line\n"
            "double-line|Double Line|═|line\n"
            "bold-line|Bold Line|━|line\n"
            "dashed|Dashed|╌|line\n"
            "dotted-line|Dotted|·|line\n"
            "wave|Wave|~|pattern\n"
            "tilde-dot|Tilde Dot|·~·~|pattern\n"
            "dash-eq|Dash Eq|-=-|pattern\n"
            "star-dot|Star Dot|★·★·|pattern\n"
            "diamond-line|Diamond Line|◇─◇─|pattern\n"
            "zigzag|Zigzag|/\\/\\|pattern\n"
            "arrow-chain|Arrow Chain|►─◄─|pattern\n"
            "block-thin|Block Thin|▄|block\n"
            "block-full|Block Full|█|block\n"
            "shade-grad|Shade Gradient|░▒▓▒|block\n"
            "shade-light|Light Shade|░|block\n"
            "ornate-1|Ornate 1|═╦═╦|ornate\n"
            "ornate-2|Ornate 2|─┼─┼|ornate\n"
            "ornate-3|Ornate 3|─◆─◆|ornate\n");
  // "·" is U+00B7, the middle dot, not a full stop.
  EXPECT_EQ(decodeUtf8(findSeparatorPattern("dotted-line")->pattern), U"\u00B7");
}

// Appends the piece as a string because "─" takes three bytes in UTF-8 and std::string(n, c) can
// repeat only a single char. repeated("─┼", 20) is 40 characters long.
std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

TEST(SeparatorText, FillsThePatternToExactlyTheWidth) {
  // The widths cover whole and cut copies: "shade-grad" at 6 is one copy of four characters and
  // two of the next, "arrow-chain" at 3 is cut within its first copy, and width 0 gives an empty
  // string.
  struct Case {
    const char* id;
    int width;
    std::string expected;
  } const cases[] = {
      {"dash-eq", SeparatorPreviewWidth, "-=--=--=--=--=--"},
      {"dotted-line", SeparatorSegmentWidth, repeated("·", 40)},
      {"ornate-2", SeparatorSegmentWidth, repeated("─┼", 20)},
      {"single-line", SeparatorSegmentWidth, repeated("─", 40)},
      {"wave", SeparatorSegmentWidth, repeated("~", 40)},
      {"shade-grad", 6, "░▒▓▒░▒"},
      {"arrow-chain", 3, "►─◄"},
      {"zigzag", 5, "/\\/\\/"},
      {"star-dot", 0, ""},
  };
  for (const Case& c : cases) {
    // The lookup result is dereferenced at once, so each id in the cases must exist in the table.
    EXPECT_EQ(separatorText(*findSeparatorPattern(c.id), c.width), c.expected) << c.id;
  }
}

TEST(Motifs, HoldEveryMotifWithItsExactLines) {
  std::string listing;
  for (const Motif& m : Motifs) {
    // A heading row comes before each picture, and the picture goes through motifText, so the
    // joining is tested along with the lines. The line feed after it belongs to the listing, not
    // to the motif's text.
    listing.append(m.id).append("|").append(m.name).append("|").append(m.category).append("\n");
    listing.append(motifText(m)).append("\n");
  }
  // The crown's rows end in spaces before their line feeds; these are part of the picture and must
  // stay in the expected text.
  EXPECT_EQ(listing,
            "skull|Skull|scene\n"
            "    ___\n"
            "   /   \\\n"
            "  | x x |\n"
            "  |  ^  |\n"
            "   \\___/\n"
            "    |||\n"
            "lightning|Lightning|scene\n"
            "    /\\\n"
            "   /  \\\n"
            "  /   /\n"
            " /   /\n"
            "/   /\n"
            "\\  /\n"
            " \\/\n"
            "star|Star|symbol\n"
            "    *\n"
            "   /|\\\n"
            "  / | \\\n"
            " *--+--*\n"
            "  \\ | /\n"
            "   \\|/\n"
            "    *\n"
            "diamond|Diamond|symbol\n"
            "    /\\\n"
            "   /  \\\n"
            "  /    \\\n"
            "  \\    /\n"
            "   \\  /\n"
            "    \\/\n"
            "sword|Sword|scene\n"
            "    /\\\n"
            "   /  \\\n"
            "   |  |\n"
            "   |  |\n"
            "   |  |\n"
            "  _|  |_\n"
            " |______|\n"
            "    ||\n"
            "    ||\n"
            "   /__\\\n"
            "crown|Crown|decorative\n"
            " .\\   /. \n"
            " .\\ | /. \n"
            "  \\\\|//  \n"
            "   \\|/   \n"
            "========= \n"
            "heart|Heart|symbol\n"
            "  ** **\n"
            " *  *  *\n"
            " *     *\n"
            "  *   *\n"
            "   * *\n"
            "    *\n"
            "banner-ribbon|Ribbon|decorative\n"
            " _/\\_________________________/\\_\n"
            "|                                |\n"
            "|   YOUR TEXT HERE               |\n"
            "|________________________________|\n"
            "  \\/                          \\/\n");
}

// Builds the long runs from counts, which catches a lost space or underscore that is hard to see
// in a picture. The first row is 4 + 25 + 3 = 32 characters, the text row 18 + 15 + 1 = 34.
TEST(Motifs, RibbonLinesHaveTheirExactMakeUp) {
  const Motif& ribbon = *findMotif("banner-ribbon");
  // ASSERT ends the test on a wrong count, before the fixed indexes below could read past the
  // span.
  ASSERT_EQ(ribbon.lines.size(), 5u);
  EXPECT_EQ(ribbon.lines[0], " _/\\" + std::string(25, '_') + "/\\_");
  EXPECT_EQ(ribbon.lines[1], "|" + std::string(32, ' ') + "|");
  EXPECT_EQ(ribbon.lines[2], "|   YOUR TEXT HERE" + std::string(15, ' ') + "|");
  EXPECT_EQ(ribbon.lines[3], "|" + std::string(32, '_') + "|");
  EXPECT_EQ(ribbon.lines[4], "  \\/" + std::string(26, ' ') + "\\/");
  // The ribbon is plain ASCII, so size() in bytes is also its width in characters.
  const std::size_t lengths[] = {32, 34, 34, 34, 32};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ribbon.lines[i].size(), lengths[i]) << i;
  }
  // Every line of the crown is nine characters but the last, which keeps a trailing space.
  for (std::string_view line : findMotif("crown")->lines) {
    EXPECT_EQ(line.size(), line == "========= " ? 10u : 9u) << line;
  }
}

// "Single Line" is a display name and "ribbon" only part of the id "banner-ribbon"; neither is
// searched for or matched.
TEST(Decorations, UnknownIdsAreNotFound) {
  EXPECT_EQ(findSeparatorPattern("Single Line"), nullptr);
  EXPECT_EQ(findMotif("ribbon"), nullptr);
}

}  // namespace
}  // namespace quillon::compose
