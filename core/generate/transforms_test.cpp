#include "core/generate/transforms.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

TEST(MirrorChar, EveryPairSwapsBothWaysAndOthersStay) {
  std::set<char32_t> seen;
  for (const auto& [left, right] : MirrorPairs) {
    EXPECT_EQ(mirrorChar(left), right);
    EXPECT_EQ(mirrorChar(right), left);
    // A character in two pairs would make the mirror depend on table order.
    EXPECT_TRUE(seen.insert(left).second);
    EXPECT_TRUE(seen.insert(right).second);
  }
  for (char32_t c : {U'a', U'#', U' ', U'|', U'─', U'█', U'D', U'P'}) {
    EXPECT_EQ(mirrorChar(c), c);
  }
}

struct TransformCase {
  const char* name;
  std::string (*transform)(std::string_view);
  std::string input;
  std::string expected;
};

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
  EXPECT_EQ(mirrorHorizontal(mirrorHorizontal(art)), "┌─┐ /\\\n│d│ <>\n└─┘   ");
  EXPECT_EQ(mirrorVertical(mirrorVertical(art)), art);
}

}  // namespace
}  // namespace quillon::generate
