/*
 * Runs the mirror transforms on small pieces of art and compares the output with exact strings.
 * The two case tables pair a function pointer with an input and its expected output, and one loop
 * for each table calls through the pointer. The other tests check the character pairs on their
 * own, the lookup by id against direct calls, and what two mirrorings in a row give back.
 */
#include "core/generate/transforms.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

TEST(MirrorChar, EveryPairSwapsBothWaysAndOthersStay) {
  // Holds both sides of the pairs met so far; insert answers false in its second part when the
  // character is already there, also when a pair names one character twice.
  std::set<char32_t> seen;
  for (const auto& [left, right] : MirrorPairs) {
    EXPECT_EQ(mirrorChar(left), right);
    EXPECT_EQ(mirrorChar(right), left);
    // A character in two pairs would make the mirror depend on table order.
    EXPECT_TRUE(seen.insert(left).second);
    EXPECT_TRUE(seen.insert(right).second);
  }
  // Only the lower-case d, b, p and q have partners, so the capitals D and P belong among the
  // characters that stay.
  for (char32_t c : {U'a', U'#', U' ', U'|', U'─', U'█', U'D', U'P'}) {
    EXPECT_EQ(mirrorChar(c), c);
  }
}

// One row of a table. The plain function pointer lets rows for different transforms share a table,
// and the name serves only to label a failure.
struct TransformCase {
  const char* name;
  std::string (*transform)(std::string_view);
  std::string input;
  std::string expected;
};

// In "<ab\nx" the width is 3, so two columns are kept and one is mirrored: "<a" gains ">", and "x"
// is first padded to "x " and then gains "x". In the vertical case the final line feed opens an
// empty last line, which comes out first.
const TransformCase kTransformCases[] = {
    {"horizontal pads then mirrors", mirrorHorizontal, "/ab\n(d", "da\\\n b)"},
    {"horizontal frame corners", mirrorHorizontal, "╔═►\n╚═╝", "◄═╗\n╚═╝"},
    {"horizontal keeps blank lines as spaces", mirrorHorizontal, "ab\n\nc", "da\n  \n c"},
    {"horizontal empty", mirrorHorizontal, "", ""},
    {"vertical keeps lengths", mirrorVertical, "/ab\n(d\n", "\n(d\n/ab"},
    {"vertical single line", mirrorVertical, "abc", "abc"},
    {"symmetric even width", makeSymmetric, "/ab(", "/aa\\"},
    {"symmetric mirrors letter pairs", makeSymmetric, "ab(d", "abda"},
    {"symmetric odd width keeps the middle once", makeSymmetric, "<ab\nx", "<a>\nx x"},
    {"symmetric single column", makeSymmetric, "d\n/", "d\n/"},
    {"symmetric empty", makeSymmetric, "", ""},
};

TEST(Transforms, ProduceTheExactArt) {
  for (const TransformCase& c : kTransformCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.transform(c.input), c.expected);
  }
}

// Lines of every shape the transforms meet: none, empty ones, one, unequal, wide characters,
// characters outside the mirror pairs and bytes that are not UTF-8.
const TransformCase kShapeCases[] = {
    {"empty", mirrorHorizontal, "", ""},
    {"empty lines", mirrorHorizontal, "\n\n", "\n\n"},
    {"one line", mirrorHorizontal, "/ab(", ")da\\"},
    {"unequal", mirrorHorizontal, " a\n\nbcd (\n", "   a \n     \n) bcd\n     "},
    {"wide", mirrorHorizontal, "日本\n/語▀▄", "  本日\n▄▀語\\"},
    {"blank edges", mirrorHorizontal, "    \n  x \n      \n y  \n   ",
     "      \n   x  \n      \n    y \n      "},
    {"doubles", mirrorHorizontal, "||\n--\n/\\", "||\n--\n/\\"},
    {"odd", mirrorHorizontal, "abc\nd", "cda\n  b"},
    {"double width", mirrorHorizontal, "⼆＜\n a", "＜⼆\na "},
    {"invalid", mirrorHorizontal, "a\xff\nb\xc3", "�a\n�d"},
    {"empty", mirrorVertical, "", ""},
    {"empty lines", mirrorVertical, "\n\n", "\n\n"},
    {"one line", mirrorVertical, "/ab(", "/ab("},
    {"unequal", mirrorVertical, " a\n\nbcd (\n", "\nbcd (\n\n a"},
    {"wide", mirrorVertical, "日本\n/語▀▄", "/語▀▄\n日本"},
    {"blank edges", mirrorVertical, "    \n  x \n      \n y  \n   ",
     "   \n y  \n      \n  x \n    "},
    {"doubles", mirrorVertical, "||\n--\n/\\", "/\\\n--\n||"},
    {"odd", mirrorVertical, "abc\nd", "d\nabc"},
    {"double width", mirrorVertical, "⼆＜\n a", " a\n⼆＜"},
    {"invalid", mirrorVertical, "a\xff\nb\xc3", "b�\na�"},
    {"empty", makeSymmetric, "", ""},
    {"empty lines", makeSymmetric, "\n\n", "\n\n"},
    {"one line", makeSymmetric, "/ab(", "/aa\\"},
    {"unequal", makeSymmetric, " a\n\nbcd (\n", " a a \n     \nbcdcd\n     "},
    {"wide", makeSymmetric, "日本\n/語▀▄", "日本本日\n/語語\\"},
    {"blank edges", makeSymmetric, "    \n  x \n      \n y  \n   ",
     "      \n  xx  \n      \n y  y \n      "},
    {"doubles", makeSymmetric, "||\n--\n/\\", "||\n--\n/\\"},
    {"odd", makeSymmetric, "abc\nd", "aba\nd b"},
    {"double width", makeSymmetric, "⼆＜\n a", "⼆⼆\n  "},
    {"invalid", makeSymmetric, "a\xff\nb\xc3", "aa\nbd"},
};

// Widths count characters, not screen columns: "日本" beside a line of four characters gets two
// spaces of padding. Each invalid byte in these rows becomes one replacement character and counts
// towards the width, so "b\xc3" is two wide and its symmetric form is "bd".
TEST(Transforms, KeepEveryLineWhateverItsShape) {
  for (const TransformCase& c : kShapeCases) {
    // The row names repeat for each transform, so the trace gives the shape and the printed
    // strings have to tell which transform failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.transform(c.input), c.expected);
  }
}

// The art has a mirrored character and lines of unequal length, so the three transforms give three
// different results and an id wired to the wrong function is noticed.
TEST(Transforms, EachIdAppliesItsOwnTransform) {
  const std::string art = "/ab(\nx";
  EXPECT_EQ(applyTransform("mirror-h", art), mirrorHorizontal(art));
  EXPECT_EQ(applyTransform("mirror-v", art), mirrorVertical(art));
  EXPECT_EQ(applyTransform("symmetric", art), makeSymmetric(art));
  EXPECT_EQ(applyTransform("flip", art), art);
  EXPECT_EQ(TransformIds, (std::array<std::string_view, 3>{"mirror-h", "mirror-v", "symmetric"}));
}

TEST(Transforms, MirroringTwiceGivesThePaddedArtBack) {
  const std::string art = "┌─┐ /\\\n│d│ <>\n└─┘";
  // The first two lines are six characters wide and the last is three, so the first mirroring adds
  // three spaces that the second one moves to the right end. The vertical mirror adds no padding
  // and returns the art exactly.
  EXPECT_EQ(mirrorHorizontal(mirrorHorizontal(art)), "┌─┐ /\\\n│d│ <>\n└─┘   ");
  EXPECT_EQ(mirrorVertical(mirrorVertical(art)), art);
}

}  // namespace
}  // namespace quillon::generate
