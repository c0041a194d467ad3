/*
 * Pins the literal values behind segment ids, record defaults and makeSegment. Segments are
 * compared whole through their defaulted operator==, so a change in any field, the id included,
 * fails the test.
 */
#include "core/compose/composition.h"

#include <gtest/gtest.h>

#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

TEST(SegmentIds, CountUpFromOneAndNeverRepeat) {
  SegmentIdCounter ids;
  EXPECT_EQ(nextSegmentId(ids), "seg-1");
  EXPECT_EQ(nextSegmentId(ids), "seg-2");
  makeSegment(ids, "x", "Standard");  // making a segment draws from the same counter
  EXPECT_EQ(nextSegmentId(ids), "seg-4");
  // Four draws from a start of 1 leave 5 as the next unused number.
  EXPECT_EQ(ids.next, 5);
}

TEST(Segment, DefaultsAreAnUnframedSegmentInTheDefaultFont) {
  Segment s;
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.font, "Stronger Than All");
  EXPECT_EQ(s.border, "none");
  EXPECT_FALSE(s.shadow);
  EXPECT_EQ(s.padding, 0);
  EXPECT_FALSE(s.borderTitle);
  EXPECT_FALSE(s.customBorderChars);

  Composition c;
  EXPECT_TRUE(c.segments.empty());
  EXPECT_EQ(c.separator, "single");
  EXPECT_EQ(c.alignment, "center");
  EXPECT_EQ(c.outerBorder, "none");
  EXPECT_EQ(c.outerPadding, 0);
  EXPECT_FALSE(c.outerBorderTitle);
  EXPECT_FALSE(c.outerCustomBorderChars);
}

TEST(MakeSegment, LaysOnlyTheGivenOverridesOverThePlainSegment) {
  // Starting at 7 shows that ids come from the caller's counter; the three makeSegment calls below
  // take 7, 8 and 9 in turn.
  SegmentIdCounter ids{7};
  Segment plain = makeSegment(ids, "GROUP", "Bloody");
  EXPECT_EQ(plain, (Segment{"seg-7", "GROUP", "Bloody", "none", false, 0, {}, {}}));

  SegmentOverrides overrides;
  overrides.shadow = true;
  overrides.padding = 1;
  overrides.borderTitle = "T";
  Segment styled = makeSegment(ids, "Title", "Calvin S", overrides);
  EXPECT_EQ(styled, (Segment{"seg-8", "Title", "Calvin S", "none", true, 1, "T", {}}));

  // Clears shadow, padding and title, which would otherwise carry over into the next segment.
  overrides = {};
  overrides.border = "custom";
  overrides.customBorderChars = "123456";
  EXPECT_EQ(makeSegment(ids, "", "Standard", overrides),
            (Segment{"seg-9", "", "Standard", "custom", false, 0, {}, "123456"}));
}

}  // namespace
}  // namespace quillon::compose
