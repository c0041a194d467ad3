/*
 * Checks the functions that reshape a finished art against one table of inputs and exact results,
 * then checks that `applyFilters` runs them in the order of its list. The table calls them through
 * plain function pointers, with `centre` and `right` adapting `justifyArt` to that form. The
 * expected texts also fix shared rules: a line's length is its number of code points, an invalid
 * byte becomes one U+FFFD, and an LF at the end opens one more, empty line.
 */
#include "cli/art_layout.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/toilet_filters.h"
#include "cli/toilet_rotation.h"

namespace quillon::cli {
namespace {

// Half of the free columns, rounded down, goes in front: at width 9 a line of four leaves 5 and
// moves by 2, and an empty line becomes four spaces. Nothing is added on the right.
std::string centre(std::string_view art) {
  return justifyArt(std::string(art), Justify::Center, 9);
}

// One column stays free at the right edge: at width 7 a line of four moves by 7 - 4 - 1 = 2 and
// ends in the sixth column, while a line of six does not move.
std::string right(std::string_view art) {
  return justifyArt(std::string(art), Justify::Right, 7);
}

// `name` tells the shape of the input and not the function. Names repeat from one function to the
// next, so a failure is placed by its name together with the texts it prints.
struct ReshapeCase {
  const char* name;
  // `cropArt` and the toilet functions fit this signature as they are; `justifyArt` takes three
  // arguments and needs the two wrappers above.
  std::string (*reshape)(std::string_view);
  std::string input;
  // Trailing spaces count: flipping "abc" over "d" pads the second line to three characters first,
  // so it ends as "  b".
  std::string expected;
};

// Every reshaping on lines of every shape: none, only empty ones, one, unequal, blank rows and
// columns around the ink, wide characters, characters that turn into double-width ones and
// back, an odd width and bytes that are not UTF-8.
const ReshapeCase kReshapeCases[] = {
    {"empty", centre, "", "    "},
    {"empty lines", centre, "\n\n", "    \n    \n    "},
    {"one line", centre, "/ab(", "  /ab("},
    {"unequal", centre, " a\n\nbcd (\n", "    a\n    \n  bcd (\n    "},
    {"wide", centre, "日本\n/語▀▄", "   日本\n  /語▀▄"},
    {"blank edges", centre, "    \n  x \n      \n y  \n   ",
     "      \n    x \n       \n   y  \n      "},
    {"doubles", centre, "||\n--\n/\\", "   ||\n   --\n   /\\"},
    {"odd", centre, "abc\nd", "   abc\n    d"},
    {"double width", centre, "⼆＜\n a", "   ⼆＜\n    a"},
    {"invalid", centre, "a\xff\nb\xc3", "   a�\n   b�"},
    {"empty", right, "", "      "},
    {"empty lines", right, "\n\n", "      \n      \n      "},
    {"one line", right, "/ab(", "  /ab("},
    {"unequal", right, " a\n\nbcd (\n", "     a\n      \n bcd (\n      "},
    {"wide", right, "日本\n/語▀▄", "    日本\n  /語▀▄"},
    {"blank edges", right, "    \n  x \n      \n y  \n   ",
     "      \n    x \n      \n   y  \n      "},
    {"doubles", right, "||\n--\n/\\", "    ||\n    --\n    /\\"},
    {"odd", right, "abc\nd", "   abc\n     d"},
    {"double width", right, "⼆＜\n a", "    ⼆＜\n     a"},
    {"invalid", right, "a\xff\nb\xc3", "    a�\n    b�"},
    {"empty", cropArt, "", ""},
    {"empty lines", cropArt, "\n\n", ""},
    {"one line", cropArt, "/ab(", "/ab("},
    {"unequal", cropArt, " a\n\nbcd (\n", " a   \n     \nbcd ("},
    {"wide", cropArt, "日本\n/語▀▄", "日本  \n/語▀▄"},
    {"blank edges", cropArt, "    \n  x \n      \n y  \n   ", " x\n  \ny "},
    {"doubles", cropArt, "||\n--\n/\\", "||\n--\n/\\"},
    {"odd", cropArt, "abc\nd", "abc\nd  "},
    {"double width", cropArt, "⼆＜\n a", "⼆＜\n a"},
    {"invalid", cropArt, "a\xff\nb\xc3", "a�\nb�"},
    {"empty", toiletFlip, "", ""},
    {"empty lines", toiletFlip, "\n\n", "\n\n"},
    {"one line", toiletFlip, "/ab(", ")da\\"},
    {"unequal", toiletFlip, " a\n\nbcd (\n", "   a \n     \n) bɔd\n     "},
    {"wide", toiletFlip, "日本\n/語▀▄", "  本日\n▄▀語\\"},
    {"blank edges", toiletFlip, "    \n  x \n      \n y  \n   ",
     "      \n   x  \n      \n    y \n      "},
    {"doubles", toiletFlip, "||\n--\n/\\", "||\n--\n/\\"},
    {"odd", toiletFlip, "abc\nd", "ɔda\n  b"},
    {"double width", toiletFlip, "⼆＜\n a", "＜⼆\na "},
    {"invalid", toiletFlip, "a\xff\nb\xc3", "�a\n�d"},
    {"empty", toiletFlop, "", ""},
    {"empty lines", toiletFlop, "\n\n", "\n\n"},
    {"one line", toiletFlop, "/ab(", "\\ap("},
    {"unequal", toiletFlop, " a\n\nbcd (\n", "     \npcq (\n     \n a   "},
    {"wide", toiletFlop, "日本\n/語▀▄", "\\語▄▀\n日本  "},
    {"blank edges", toiletFlop, "    \n  x \n      \n y  \n   ",
     "      \n λ    \n      \n  x   \n      "},
    {"doubles", toiletFlop, "||\n--\n/\\", "\\/\n--\n||"},
    {"odd", toiletFlop, "abc\nd", "q  \napc"},
    {"double width", toiletFlop, "⼆＜\n a", " a\n⼆＜"},
    {"invalid", toiletFlop, "a\xff\nb\xc3", "p�\na�"},
    {"empty", toiletRotate180, "", ""},
    {"empty lines", toiletRotate180, "\n\n", "\n\n"},
    {"one line", toiletRotate180, "/ab(", ")qɐ/"},
    {"unequal", toiletRotate180, " a\n\nbcd (\n", "     \n) pɔq\n     \n   ɐ "},
    {"wide", toiletRotate180, "日本\n/語▀▄", "▀▄語/\n  本日"},
    {"blank edges", toiletRotate180, "    \n  x \n      \n y  \n   ",
     "      \n    ʎ \n      \n   x  \n      "},
    {"doubles", toiletRotate180, "||\n--\n/\\", "\\/\n--\n||"},
    {"odd", toiletRotate180, "abc\nd", "  p\nɔqɐ"},
    {"double width", toiletRotate180, "⼆＜\n a", "ɐ \n＜⼆"},
    {"invalid", toiletRotate180, "a\xff\nb\xc3", "�q\n�ɐ"},
    {"empty", toiletRotateLeft, "", ""},
    {"empty lines", toiletRotateLeft, "\n\n", ""},
    {"one line", toiletRotateLeft, "/ab(", "b(\n/a"},
    {"unequal", toiletRotateLeft, " a\n\nbcd (\n", "    ˎ,  \n    d   \n a  bc  "},
    {"wide", toiletRotateLeft, "日本\n/語▀▄", "  ▄▀\n日本/語"},
    {"blank edges", toiletRotateLeft, "    \n  x \n      \n y  \n   ",
     "          \n  x       \n       y  "},
    {"doubles", toiletRotateLeft, "||\n--\n/\\", "⼆丨＜"},
    {"odd", toiletRotateLeft, "abc\nd", "c   \nabd "},
    {"double width", toiletRotateLeft, "⼆＜\n a", "\\/  \n|| a"},
    {"invalid", toiletRotateLeft, "a\xff\nb\xc3", "a�b�"},
    {"empty", toiletRotateRight, "", ""},
    {"empty lines", toiletRotateRight, "\n\n", ""},
    {"one line", toiletRotateRight, "/ab(", "/a\nb("},
    {"unequal", toiletRotateRight, " a\n\nbcd (\n", "  bc   a\n  d     \n  ´`    "},
    {"wide", toiletRotateRight, "日本\n/語▀▄", "/語日本\n▄▀  "},
    {"blank edges", toiletRotateRight, "    \n  x \n      \n y  \n   ",
     "   y      \n      x   \n          "},
    {"doubles", toiletRotateRight, "||\n--\n/\\", "＞丨⼆"},
    {"odd", toiletRotateRight, "abc\nd", "d ab\n  c "},
    {"double width", toiletRotateRight, "⼆＜\n a", " a||\n  /\\"},
    {"invalid", toiletRotateRight, "a\xff\nb\xc3", "b�a�"},
    {"beyond 16 bits", toiletRotateLeft, "𝄞a\nb", "𝄞ab "},
    {"beyond 16 bits", toiletRotateRight, "𝄞a\nb", "b 𝄞a"},
    {"double width beside beyond 16 bits", toiletRotateLeft, "＜𝄞", "𝄞 \n\\/"},
    {"double width beside beyond 16 bits", toiletRotateRight, "＜𝄞", "/\\\n𝄞 "},
};

// A quarter turn takes characters in pairs: "/ab(" turned left becomes "b(" above "/a". A pair
// such as "||" can turn into one double-width character, which fills a whole pair when turned
// itself, and an odd width is filled up with a space.
TEST(Reshape, KeepsEveryLineWhateverItsShape) {
  for (const ReshapeCase& c : kReshapeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reshape(c.input), c.expected);
  }
}

TEST(Reshape, FiltersApplyInTheirOrder) {
  const std::string art = "    \n  /b \n     ";
  // The first name in the list is the innermost call: crop leaves `/b`, which flip turns into
  // `d\`.
  EXPECT_EQ(applyFilters(art, {"crop", "flip"}), toiletFlip(cropArt(art)));
  EXPECT_EQ(applyFilters(art, {"flip", "crop"}), cropArt(toiletFlip(art)));
  // The expected value is the nested call and not `art`: its widest rows have five characters,
  // turning left fills them to six, and turning back keeps the extra column.
  EXPECT_EQ(applyFilters(art, {"left", "right"}), toiletRotateRight(toiletRotateLeft(art)));
  // With no filters even the blank edges have to stay.
  EXPECT_EQ(applyFilters(art, {}), art);
}

}  // namespace
}  // namespace quillon::cli
