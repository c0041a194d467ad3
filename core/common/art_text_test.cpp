/*
 * Holds `ArtLines` to the results of the plain line functions, over arts with empty lines,
 * trailing LFs, multi-byte characters and broken UTF-8. Walks, lengths and counts are compared
 * with `toLines`, and padded sizes with the encoded output of `padLines`.
 */
#include "core/common/art_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Arts whose lines a walk over the text could miss, split wrongly or measure wrongly.
const std::string kArts[] = {
    "", "\n", "\n\n", "a", "a\n", "\nb", "ab\n\ncde\n", "日本\n/語▀▄", "𝄞\n\n x", "a\xff\nb\xc3",
};

TEST(ArtLines, WalksTheLinesThatToLinesSplits) {
  for (const std::string& art : kArts) {
    SCOPED_TRACE(art);
    const Lines expected = toLines(art);
    const ArtLines lines(art);
    Lines forward;
    lines.each([&](const std::u32string& line) { forward.push_back(line); });
    EXPECT_EQ(forward, expected);
    Lines backward;
    lines.eachFromLast([&](const std::u32string& line) { backward.push_back(line); });
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    std::vector<std::size_t> lengths;
    lines.eachLength([&](std::size_t length) { lengths.push_back(length); });
    // Stops the test on a mismatch, as the loop below indexes both lists by the same `i`.
    ASSERT_EQ(lengths.size(), expected.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      EXPECT_EQ(lengths[i], expected[i].size());
    }
    EXPECT_EQ(lines.count(), expected.size());
    EXPECT_EQ(lines.longest(), longestLine(expected));
  }
}

TEST(ArtLines, PaddedBytesAreThoseOfThePaddedArt) {
  for (const std::string& art : kArts) {
    if (art.find('\xff') != std::string::npos) {
      continue;  // a byte that is not UTF-8 grows to U+FFFD once decoded
    }
    // Width 0 pads nothing, 2 pads only some lines, and 7 is wider than every line tested here.
    // For "\nb" at width 2, the 2 bytes grow by 2 and 1 to 5.
    for (const std::size_t width : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
      SCOPED_TRACE(art + " padded to " + std::to_string(width));
      Lines padded = toLines(art);
      padLines(padded, width);
      EXPECT_EQ(ArtLines(art).paddedBytes(width), fromLines(padded).size());
    }
  }
}

}  // namespace
}  // namespace quillon
