/*
 * Compares the batch text with complete expected strings, so that separators and line ends count
 * too, and checks both conditions for starting a batch.
 */
#include "core/generate/batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon::generate {
namespace {

TEST(BatchArt, HeadsEveryFontAndSeparatesThemByAnEmptyLine) {
  const struct {
    // Printed when a comparison fails, to tell which row of the table it was.
    const char* name;
    std::vector<BatchEntry> entries;
    std::string art;
  } cases[] = {
      {"Doom then Big, in the order they were picked",
       {{"Doom", " ___\n|   \\\n|___/"}, {"Big", " _\n|_)\n|_)"}},
       "--- Doom ---\n ___\n|   \\\n|___/\n\n--- Big ---\n _\n|_)\n|_)"},
      {"a failed font keeps its place",
       {{"Doom", "D"}, {"Broken", std::nullopt}, {"Big", "B"}},
       "--- Doom ---\nD\n\n--- Broken --- [error]\n\n--- Big ---\nB"},
      {"one font alone", {{"Fire Font-k", "F "}}, "--- Fire Font-k ---\nF "},
      {"an empty art still gets its line", {{"Doom", ""}}, "--- Doom ---\n"},
      {"nothing selected", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(batchArt(c.entries), c.art) << c.name;
  }
}

TEST(BatchWanted, NeedsAFontAndAText) {
  EXPECT_TRUE(batchWanted("Hi", 2));
  // Blanks around a visible character do not make the text blank.
  EXPECT_TRUE(batchWanted(" x ", 1));
  EXPECT_FALSE(batchWanted("Hi", 0));
  // Fonts are given here, so the empty text alone must cause the refusal.
  EXPECT_FALSE(batchWanted("", 3));
  EXPECT_FALSE(batchWanted(" \t\n\u3000", 3));  // ideographic space is white space too
}

}  // namespace
}  // namespace quillon::generate
