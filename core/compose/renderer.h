// Rendering a composition: every segment through the ordinary generation, the blocks aligned to
// one common width with separator lines between them, then the outer padding and the outer frame.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/compose/composition.h"
#include "core/fonts/font_loader.h"
#include "core/generate/options.h"
#include "core/generate/simple_rules.h"

namespace quillon::compose {

// A composition's `separator` values. "none" puts nothing between blocks, "blank" one empty line,
// the others one line of `fill` as wide as the widest block.
struct SeparatorStyle {
  std::string_view id;
  std::string_view label;  // the panel's drop-down text
  bool drawsLine = false;
  std::u32string_view fill;  // empty for "blank"
};

inline constexpr std::array<SeparatorStyle, 7> SeparatorStyles{{
    {"none", "None", false, U""},
    {"single", "─── Single", true, U"─"},
    {"double", "═══ Double", true, U"═"},
    {"dashed", "╌╌╌ Dashed", true, U"╌"},
    {"dotted", "··· Dotted", true, U"·"},
    {"shade", "░░░ Shade", true, U"░"},
    {"blank", "Blank Line", true, U""},
}};

// A composition's `alignment` values: where each line's spare room goes, in halves of it put
// before the line (the odd column of "center" falls after it).
struct AlignmentStyle {
  std::string_view id;
  std::string_view label;  // the panel's button text
  std::size_t halvesBefore = 0;
};

inline constexpr std::array<AlignmentStyle, 3> Alignments{{
    {"left", "Left", 0},
    {"center", "Center", 1},
    {"right", "Right", 2},
}};

// The line put between two blocks `width` wide, or nothing for "none" and values outside the
// table.
//   separatorLine("double", 3) == U"═══"; separatorLine("blank", 3) == U""
std::optional<std::u32string> separatorLine(std::string_view separator, std::size_t width);

// `line` brought to `width` with spaces as `Alignments` places it: "left" (and any unknown value)
// fills on the right,
// "right" on the left, "center" on both sides with an odd space on the right. A line already
// `width` long or longer is returned as it is.
//   alignLine(U"ab", 5, "center") == U" ab  "
std::u32string alignLine(std::u32string_view line, std::size_t width, std::string_view alignment);

// Whether a segment's text has nothing to draw: empty, or white space only (line breaks and the
// Unicode spaces included). Such a segment becomes one empty line without being rendered.
bool isBlankSegmentText(std::string_view text);

// What a segment's text is rendered with: the segment's font, frame, shadow, padding, title and
// custom frame characters, a wrapping width of 200, every other field at its default (so no
// effects).
generate::GenerationOptions segmentOptions(const Segment& segment);

// The composition's art. Segments are rendered in order, each through `render` with
// `segmentOptions`; the first failure ends the render with its error. No segments give "".
//   two blocks 10 and 6 wide, "single", "center":
//     "0123456789\n0123456789\n──────────\n  abcdef  "
Result<std::string> renderComposition(const Composition& composition,
                                      const generate::ArtRenderer& render);

// The same through the generation pipeline: each segment's font is loaded into `figFonts` from
// `source` on first use and found there once for that segment's render.
Result<std::string> renderComposition(const Composition& composition,
                                      fonts::FontCache& figFonts,
                                      const fonts::FontSource& source);

// The font texts rendering the composition would read first into `figFonts` (see
// `fonts::fontsToRead`), each once, for a caller that fetches fonts before rendering.
std::vector<std::string> fontsToReadFor(const Composition& composition,
                                        const fonts::FontCache& figFonts);

}  // namespace quillon::compose
