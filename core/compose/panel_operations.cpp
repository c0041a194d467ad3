/*
 * Makes the segments the panel adds and applies its edits to the list that holds them. The
 * functions that make a segment go through `blankSegment`, which draws one id from the caller's
 * counter, so ids follow the order of creation. Moving and removing work on a by-value copy,
 * locate the segment with `findSegment` and return that copy, edited or not.
 */
#include "core/compose/panel_operations.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/compose/renderer.h"
#include "core/fonts/font_loader.h"
#include "core/generate/pipeline.h"

namespace quillon::compose {

namespace {

// Decorations are inserted in the fallback font, which every build has.
// Decorations are drawn as the palette shows them, not as large glyphs of their characters.
constexpr std::string_view DecorationFont = generate::PlainTextFont;

// The iterator points into the given composition and holds only until its list changes; `end()`
// means no segment has the id.
auto findSegment(Composition& composition, std::string_view id) {
  return std::find_if(composition.segments.begin(), composition.segments.end(),
                      [id](const Segment& s) { return s.id == id; });
}

}  // namespace

Composition initialComposition(SegmentIdCounter& ids) {
  Composition composition;
  Segment title = blankSegment(ids);
  title.text = "Title";
  Segment subtitle = blankSegment(ids);
  subtitle.text = "Subtitle";
  subtitle.font = "Small";
  composition.segments = {std::move(title), std::move(subtitle)};
  return composition;
}

Segment blankSegment(SegmentIdCounter& ids) {
  Segment segment;
  segment.id = nextSegmentId(ids);
  return segment;
}

Segment separatorSegment(SegmentIdCounter& ids, const SeparatorPattern& separator) {
  Segment segment = blankSegment(ids);
  segment.text = separatorText(separator, SeparatorSegmentWidth);
  segment.font = std::string(DecorationFont);
  return segment;
}

Segment motifSegment(SegmentIdCounter& ids, const Motif& motif) {
  Segment segment = blankSegment(ids);
  segment.text = motifText(motif);
  segment.font = std::string(DecorationFont);
  return segment;
}

// The views own no text, so the motif's lines must outlive the result.
std::vector<std::string_view> motifMiniature(const Motif& motif) {
  constexpr std::size_t Shown = 3;
  // The minimum keeps the end iterator inside a motif of fewer than three lines.
  std::vector<std::string_view> lines(
      motif.lines.begin(),
      motif.lines.begin() + static_cast<std::ptrdiff_t>(std::min(Shown, motif.lines.size())));
  if (motif.lines.size() > Shown) {
    lines.emplace_back("...");
  }
  return lines;
}

Composition moveSegment(Composition composition, std::string_view id, int delta) {
  auto found = findSegment(composition, id);
  if (found == composition.segments.end()) {
    return composition;
  }
  // Positions are signed, so moving the first segment up gives -1, which the range check refuses.
  const auto from = found - composition.segments.begin();
  const auto to = from + delta;
  if (to < 0 || to >= static_cast<long>(composition.segments.size())) {
    return composition;
  }
  // Only these two trade places; with a larger `delta` the segments between them stay put.
  std::swap(composition.segments[from], composition.segments[to]);
  return composition;
}

Composition removeSegment(Composition composition, std::string_view id) {
  auto found = findSegment(composition, id);
  // Erasing `end()` is undefined, so an unknown id must be caught here.
  if (found != composition.segments.end()) {
    composition.segments.erase(found);
  }
  return composition;
}

// `all_of` is true for an empty list, which covers a composition without segments.
bool hasNothingToRender(const Composition& composition) {
  return std::all_of(composition.segments.begin(), composition.segments.end(),
                     [](const Segment& s) { return isBlankSegmentText(s.text); });
}

}  // namespace quillon::compose
