// The records of a composition: segments stacked top to bottom, each styled on its own, with the
// separators, alignment, outer padding and outer frame that hold them together. Their fields are
// described in composition_fields.h, which every face reads them by.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/generate/options.h"

namespace quillon::compose {

// One block of a composition. A segment is rendered like a Simple-mode text with its own font,
// frame, shadow and padding; `id` only tells segments apart in the panel.
struct Segment {
  std::string id;
  std::string text;  // may hold line feeds: each line becomes a figure
  std::string font = generate::GenerationOptions{}.font;  // the Simple-mode default font
  std::string border = "none";
  bool shadow = false;
  int padding = 0;
  std::optional<std::string> borderTitle;
  std::optional<std::string> customBorderChars;

  bool operator==(const Segment&) const = default;
};

struct Composition {
  std::vector<Segment> segments;
  std::string separator = "single";  // one of SeparatorStyles
  std::string alignment = "center";  // one of Alignments
  std::string outerBorder = "none";
  int outerPadding = 0;
  std::optional<std::string> outerBorderTitle;
  std::optional<std::string> outerCustomBorderChars;

  bool operator==(const Composition&) const = default;
};

// Where segment ids come from. The interface keeps one for its whole run and never resets it, so
// an id is never handed out twice; the core holds no counter of its own.
struct SegmentIdCounter {
  long long next = 1;
};

// "seg-" and the counter's value; the counter moves on.
//   SegmentIdCounter ids; nextSegmentId(ids) == "seg-1"; nextSegmentId(ids) == "seg-2"
std::string nextSegmentId(SegmentIdCounter& ids);

// The fields `makeSegment` lets a caller set besides the text and the font.
struct SegmentOverrides {
  std::optional<std::string> border;
  std::optional<bool> shadow;
  std::optional<int> padding;
  std::optional<std::string> borderTitle;
  std::optional<std::string> customBorderChars;
};

// A segment with a fresh id, the text and font given, no frame, no shadow, no padding, and then
// whatever `overrides` sets.
Segment makeSegment(SegmentIdCounter& ids,
                    std::string text,
                    std::string font,
                    const SegmentOverrides& overrides = {});

}  // namespace quillon::compose
