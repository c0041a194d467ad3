/*
 * Runs checkConstraints over tables of art, limits and the full expected list of warnings, so a
 * missing, extra or misplaced warning fails the row. The first table covers width, line count and
 * ASCII with the CP437 limit absent; the second turns that limit on. Both share one row type and
 * compare the message texts exactly.
 */
#include "core/compose/constraints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

// `lines` lines, the first `width` characters wide and the rest one character.
std::string block(int width, int lines) {
  // The width must not be negative: it converts to an unsigned size, and the string would throw.
  std::string art(width, 'x');
  // Starts at 1 because the first line is already there: 12 lines take 11 line feeds. None is
  // added at the end, since it would count as a 13th line.
  for (int i = 1; i < lines; ++i) {
    art += "\nx";
  }
  return art;
}

// Width, lines and ASCII in that order; cp437Only stays absent and so sets no limit.
const TemplateConstraints kFileIdDiz{45, 10, true};

struct ConstraintCase {
  // Printed when the row fails, to tell which one it was.
  const char* what;
  std::string art;
  TemplateConstraints constraints;
  // Empty when the art keeps within its limits.
  std::vector<ConstraintWarning> expected;
};

// Appending "─" to block(46, 12) lengthens only the last line, to two characters, so the width
// stays 46 and just the ASCII warning is added.
TEST(CheckConstraints, ReportsEachBrokenLimitInOrder) {
  const ConstraintWarning width46{"width", "Width 46 exceeds max 45 chars"};
  const ConstraintWarning lines12{"lines", "12 lines exceeds max 10"};
  const ConstraintWarning ascii{"ascii", "Contains non-ASCII characters (ASCII only required)"};
  const ConstraintCase cases[] = {
      {"46 wide and 12 lines", block(46, 12), kFileIdDiz, {width46, lines12}},
      {"exactly at both limits", block(45, 10), kFileIdDiz, {}},
      {"all three, width first", block(46, 12) + "─", kFileIdDiz, {width46, lines12, ascii}},
      {"a single box-drawing character", "─", kFileIdDiz, {ascii}},
      {"printable ASCII only", " !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~", kFileIdDiz, {}},
      {"width counts characters, not bytes",
       std::string(15, 'x') + "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
       TemplateConstraints{45, 0, false},
       {}},
      {"width counts trailing spaces",
       "ab   \nc",
       TemplateConstraints{4, {}, {}},
       {{"width", "Width 5 exceeds max 4 chars"}}},
      {"the widest line may be any line",
       "a\n\nbcdef\nx",
       TemplateConstraints{4, 3, {}},
       {{"width", "Width 5 exceeds max 4 chars"}, {"lines", "4 lines exceeds max 3"}}},
      {"a byte that is not UTF-8 is one character",
       "ab\xff\xfe",
       TemplateConstraints{3, {}, {}},
       {{"width", "Width 4 exceeds max 3 chars"}}},
      {"line feeds are not characters", "a\nb\nc", TemplateConstraints{1, 3, true}, {}},
      {"the empty art is one line", "", TemplateConstraints{{}, 1, {}}, {}},
      {"a trailing line feed makes one more line",
       "a\n",
       TemplateConstraints{{}, 1, {}},
       {{"lines", "2 lines exceeds max 1"}}},
      {"zero and false set no limit", block(500, 500) + "█", TemplateConstraints{0, 0, false}, {}},
      {"no constraints, no warnings", block(500, 500) + "█", TemplateConstraints{}, {}},
  };
  for (const ConstraintCase& c : cases) {
    // Does not stop at a failing row, so one run shows them all.
    EXPECT_EQ(checkConstraints(c.art, c.constraints), c.expected) << c.what;
  }
}

// The count is of characters, not bytes or lines: "a😀" gives 1 although the emoji takes four
// bytes. In the last row the line feed is not counted, so "━" alone makes the 1.
TEST(CheckConstraints, TheCp437LimitCountsCharactersACp437FileCannotHold) {
  // The limits not named stay absent, so the non-ASCII art in these rows brings no ASCII warning.
  const TemplateConstraints cp437{.cp437Only = true};
  const ConstraintCase cases[] = {
      {"box drawing and blocks CP437 has", "╔═╗░▒▓█▄▀", cp437, {}},
      {"accented letters CP437 has", "Café", cp437, {}},
      {"stand-ins count",
       "╭━╮",
       cp437,
       {{"cp437", "3 characters have no CP437 code (CP437 only required)"}}},
      {"one character",
       "a😀",
       cp437,
       {{"cp437", "1 character has no CP437 code (CP437 only required)"}}},
      {"a control character counts",
       "a\x1b",
       cp437,
       {{"cp437", "1 character has no CP437 code (CP437 only required)"}}},
      {"last in the order",
       "ab\n━",
       TemplateConstraints{.maxWidth = 1, .asciiOnly = true, .cp437Only = true},
       {{"width", "Width 2 exceeds max 1 chars"},
        {"ascii", "Contains non-ASCII characters (ASCII only required)"},
        {"cp437", "1 character has no CP437 code (CP437 only required)"}}},
  };
  for (const ConstraintCase& c : cases) {
    EXPECT_EQ(checkConstraints(c.art, c.constraints), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace quillon::compose
