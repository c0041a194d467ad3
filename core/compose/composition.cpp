/*
 * Builds segments with ids drawn from a counter the caller owns, filling in defaults for overrides
 * that are not set.
 */
#include "core/compose/composition.h"

#include <utility>

namespace quillon::compose {

std::string nextSegmentId(SegmentIdCounter& ids) {
  // Uses the number, then advances it: a counter at 4 gives "seg-4" and is left at 5, so ids from
  // one counter do not repeat.
  return "seg-" + std::to_string(ids.next++);
}

Segment makeSegment(SegmentIdCounter& ids,
                    std::string text,
                    std::string font,
                    const SegmentOverrides& overrides) {
  Segment segment;
  segment.id = nextSegmentId(ids);
  segment.text = std::move(text);
  segment.font = std::move(font);
  segment.border = overrides.border.value_or("none");
  segment.shadow = overrides.shadow.value_or(false);
  segment.padding = overrides.padding.value_or(0);
  segment.borderTitle = overrides.borderTitle;
  segment.customBorderChars = overrides.customBorderChars;
  return segment;
}

}  // namespace quillon::compose
