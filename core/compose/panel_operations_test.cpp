/*
 * Tests the panel's edits by comparing whole segments or the order of their ids. Counters start at
 * chosen numbers, so the expected ids also show how many ids each operation drew. `threeSegments`
 * and `idsOf` give the move and remove tests a known list and a short form to compare.
 */
#include "core/compose/panel_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

std::vector<std::string> idsOf(const Composition& composition) {
  std::vector<std::string> ids;
  for (const Segment& s : composition.segments) {
    ids.push_back(s.id);
  }
  return ids;
}

// A default counter starts at 1, so the list is seg-1, seg-2, seg-3; the move and remove cases
// rely on those ids.
Composition threeSegments() {
  SegmentIdCounter ids;
  Composition c;
  for (int i = 0; i < 3; ++i) {
    c.segments.push_back(blankSegment(ids));
  }
  return c;
}

TEST(InitialComposition, IsTitleOverSubtitleInSmallWithTheDefaults) {
  SegmentIdCounter ids{5};
  Composition c = initialComposition(ids);
  ASSERT_EQ(c.segments.size(), 2u);
  EXPECT_EQ(c.segments[0], (Segment{"seg-5", "Title", "Stronger Than All"}));
  EXPECT_EQ(c.segments[1], (Segment{"seg-6", "Subtitle", "Small"}));
  // Giving a default composition the same segments makes the comparison cover every other field at
  // its default.
  Composition defaults;
  defaults.segments = c.segments;
  EXPECT_EQ(c, defaults);
}

TEST(Decorations, AreInsertedAsFreshSegmentsInThePlainFont) {
  SegmentIdCounter ids{3};
  EXPECT_EQ(blankSegment(ids), (Segment{"seg-3", "", "Stronger Than All"}));
  Segment line = separatorSegment(ids, *findSeparatorPattern("single-line"));
  // The line character takes several bytes in UTF-8, so the expected text is appended piece by
  // piece; `std::string(40, '~')` works below because the tilde is one byte.
  std::string forty;
  for (int i = 0; i < 40; ++i) {
    forty += "─";
  }
  EXPECT_EQ(line, (Segment{"seg-4", forty, "plain"}));
  // This call draws seg-5 although only its text is checked, which is why the skull gets seg-6.
  EXPECT_EQ(separatorSegment(ids, *findSeparatorPattern("wave")).text, std::string(40, '~'));
  Segment skull = motifSegment(ids, *findMotif("skull"));
  EXPECT_EQ(skull, (Segment{"seg-6", "    ___\n   /   \\\n  | x x |\n  |  ^  |\n   \\___/\n    |||",
                            "plain"}));
}

TEST(MotifMiniature, ShowsThreeLinesAndMarksTheRest) {
  EXPECT_EQ(motifMiniature(*findMotif("skull")),
            (std::vector<std::string_view>{"    ___", "   /   \\", "  | x x |", "..."}));
  // A motif of exactly three lines is the edge: nothing is left out, so no "..." is added.
  Motif three{"t", "T", "symbol", findMotif("skull")->lines.first(3)};
  EXPECT_EQ(motifMiniature(three).size(), 3u);
}

TEST(MoveSegment, SwapsWithTheNeighbourOrLeavesTheListAlone) {
  struct Case {
    const char* id;
    int delta;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"seg-1", +1, {"seg-2", "seg-1", "seg-3"}}, {"seg-3", -1, {"seg-1", "seg-3", "seg-2"}},
      {"seg-1", -1, {"seg-1", "seg-2", "seg-3"}},  // first stays first
      {"seg-3", +1, {"seg-1", "seg-2", "seg-3"}},  // last stays last
      {"seg-9", +1, {"seg-1", "seg-2", "seg-3"}},  // unknown id
  };
  // Each case starts from a new list, so one move cannot affect the next.
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(moveSegment(threeSegments(), c.id, c.delta)), c.order)
        << c.id << " by " << c.delta;
  }
}

TEST(RemoveSegment, DropsOnlyThatSegment) {
  EXPECT_EQ(idsOf(removeSegment(threeSegments(), "seg-2")),
            (std::vector<std::string>{"seg-1", "seg-3"}));
  EXPECT_EQ(idsOf(removeSegment(threeSegments(), "seg-7")),
            (std::vector<std::string>{"seg-1", "seg-2", "seg-3"}));
}

TEST(HasNothingToRender, WhenThereAreNoSegmentsOrOnlyBlankTexts) {
  Composition c = threeSegments();
  EXPECT_TRUE(hasNothingToRender(Composition{}));
  // U+3000 is a white space character outside ASCII, so a test of single bytes would miss it.
  c.segments[1].text = " \t\n\u3000";
  EXPECT_TRUE(hasNothingToRender(c));
  // One visible character in one segment is enough, though the first segment is still empty.
  c.segments[2].text = ".";
  EXPECT_FALSE(hasNothingToRender(c));
}

TEST(OuterBorderChoices, StartWithNoneAndOfferTheSegmentRowsTheFirstSix) {
  EXPECT_EQ(OuterBorderChoices[0].id, "none");
  EXPECT_EQ(OuterBorderChoices[0].label, "None");
  // The last of the first six choices; inserting a frame before it would change what the segment
  // rows offer.
  EXPECT_EQ(OuterBorderChoices[SegmentBorderChoiceCount - 1].id, "nfo");
  EXPECT_EQ(OuterBorderChoices.back().id, "wings");
}

}  // namespace
}  // namespace quillon::compose
