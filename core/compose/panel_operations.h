// The Composition panel's edits as pure functions: each gives a new composition (or segment) and
// leaves its input alone. The panel only keeps the current value and hands it back here.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/compose/composition.h"
#include "core/compose/decorations.h"

namespace quillon::compose {

// What the panel shows first: "Title" in the default font above "Subtitle" in "Small", with the
// composition defaults (single separator, centred, no outer frame or padding).
Composition initialComposition(SegmentIdCounter& ids);

// A segment as "+ Add" makes it: the segment defaults (empty text, "Stronger Than All") and a
// fresh id.
Segment blankSegment(SegmentIdCounter& ids);

// The segment a palette entry is inserted as, in the plain font: the pattern filled to 40 columns,
// or the motif's lines joined by line feeds.
Segment separatorSegment(SegmentIdCounter& ids, const SeparatorPattern& separator);
Segment motifSegment(SegmentIdCounter& ids, const Motif& motif);

// The palette's miniature of a motif: its first three lines, and "..." under them when it has
// more.
std::vector<std::string_view> motifMiniature(const Motif& motif);

// The segment `id` swapped with its neighbour `delta` places away (-1 up, +1 down). Unchanged
// when no segment has that id or the neighbour would lie outside the list.
Composition moveSegment(Composition composition, std::string_view id, int delta);

// Without the segment `id`; unchanged when no segment has it.
Composition removeSegment(Composition composition, std::string_view id);

// Whether the composition has nothing to render: no segments, or every text blank. The panel
// then hands over no art at once instead of rendering.
bool hasNothingToRender(const Composition& composition);

// One button of the panel's outer-frame row: the frame style and what the button shows.
struct OuterBorderChoice {
  std::string_view id;
  std::string_view label;
};

// "None" and eight frames; the segment rows offer the first six. Frames outside this list (a
// template's "shade-heavy" or "pipe") select no button.
inline constexpr std::array<OuterBorderChoice, 9> OuterBorderChoices{{
    {"none", "None"},
    {"single", "┌─┐"},
    {"double", "╔═╗"},
    {"round", "╭─╮"},
    {"bold", "┏━┓"},
    {"nfo", "▄█▄"},
    {"shade", "░▒▓"},
    {"block", "███"},
    {"wings", "◄══►"},
}};
inline constexpr std::size_t SegmentBorderChoiceCount = 6;

}  // namespace quillon::compose
