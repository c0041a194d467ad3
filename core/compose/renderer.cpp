/*
 * Turns a composition into one block of text. A first pass renders the segments and finds the
 * widest line; a second stacks the blocks, since separators and alignment need that final width.
 * Padding and the outer frame are then applied to the stacked text. Lines are held as UTF-32 while
 * they are measured and aligned, so lengths count code points, not bytes. `fontsToReadFor` skips
 * the same blank segments as the render does, so it asks for no font on their account.
 */
#include "core/compose/renderer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/common/art_text.h"
#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/compose/composition_fields.h"
#include "core/generate/frames.h"
#include "core/generate/options.h"
#include "core/generate/pipeline.h"

namespace quillon::compose {

namespace {

// Segments wrap at 200 columns rather than Simple mode's 80: a composition is read as a whole
// screen, and its blocks are aligned afterwards anyway.
constexpr int SegmentWrapWidth = 200;

}  // namespace

// The two empty results differ for the caller: `std::nullopt` adds no line at all, while an empty
// string adds an empty one.
std::optional<std::u32string> separatorLine(std::string_view separator, std::size_t width) {
  auto style = std::find_if(SeparatorStyles.begin(), SeparatorStyles.end(),
                            [separator](const SeparatorStyle& s) { return s.id == separator; });
  if (style == SeparatorStyles.end() || !style->drawsLine) {
    return std::nullopt;
  }
  // "blank" has no pattern to repeat, so it returns before `fillPattern`.
  if (style->fill.empty()) {
    return std::u32string();
  }
  return generate::fillPattern(style->fill, static_cast<int>(width));
}

std::u32string alignLine(std::u32string_view line, std::size_t width, std::string_view alignment) {
  if (line.size() >= width) {
    return std::u32string(line);
  }
  std::size_t missing = width - line.size();
  auto style = std::find_if(Alignments.begin(), Alignments.end(),
                            [alignment](const AlignmentStyle& a) { return a.id == alignment; });
  // Multiplying before the integer division gives "right" all the room and rounds "center" down.
  // For 5 missing columns, "center" puts 5 * 1 / 2 = 2 before the line and 3 after, and "right"
  // puts 5 * 2 / 2 = 5 before it.
  std::size_t before = style == Alignments.end() ? 0 : missing * style->halvesBefore / 2;
  std::u32string aligned(before, U' ');
  aligned.append(line);
  aligned.append(missing - before, U' ');
  return aligned;
}

bool isBlankSegmentText(std::string_view text) {
  // Decoding comes first because white space outside ASCII takes several bytes in UTF-8.
  std::u32string decoded = decodeUtf8(text);
  return std::all_of(decoded.begin(), decoded.end(), isWhiteSpace);
}

generate::GenerationOptions segmentOptions(const Segment& segment) {
  generate::GenerationOptions options;
  options.font = segment.font;
  options.border = segment.border;
  options.shadow = segment.shadow;
  options.padding = segment.padding;
  options.borderTitle = segment.borderTitle;
  options.customBorderChars = segment.customBorderChars;
  options.width = SegmentWrapWidth;
  return options;
}

Result<std::string> renderComposition(const Composition& composition,
                                      const generate::ArtRenderer& render) {
  // The bound is the row's `most`, not the `mostInPanel` that restoring a stored composition
  // checks against.
  constexpr const CompositionField& outerPadding = *findField(CompositionFields, "outerPadding");
  if (composition.outerPadding > outerPadding.most) {
    return Error{"The outer padding must be from " + std::to_string(outerPadding.least) + " to " +
                 std::to_string(outerPadding.most) + "."};
  }
  // Returns before padding and frame, so a composition without segments gives no empty frame.
  if (composition.segments.empty()) {
    return std::string();
  }

  std::vector<Lines> blocks;
  blocks.reserve(composition.segments.size());
  std::size_t width = 0;
  for (const Segment& segment : composition.segments) {
    // A blank segment keeps its place as one empty line, so separators still go around it, but it
    // adds nothing to the width.
    if (isBlankSegmentText(segment.text)) {
      blocks.push_back(Lines{U""});
      continue;
    }
    Result<std::string> art = render(segment.text, segmentOptions(segment));
    if (!art) {
      return art.error();
    }
    blocks.push_back(toLines(*art));
    // `width` is final only after the last segment, so no line can be aligned inside this loop.
    width = std::max(width, longestLine(blocks.back()));
  }

  std::optional<std::u32string> separator = separatorLine(composition.separator, width);
  Lines stacked;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // Separators go only between blocks: three blocks get two. The line is added unaligned,
    // because a drawn one is already made for `width` and "blank" stays an empty line.
    if (i > 0 && separator) {
      stacked.push_back(*separator);
    }
    for (const std::u32string& line : blocks[i]) {
      stacked.push_back(alignLine(line, width, composition.alignment));
    }
  }
  std::string art = fromLines(stacked);

  // Padding must come before the frame; the other way round the spaces would lie outside it.
  if (composition.outerPadding > 0) {
    art = generate::padArt(art, composition.outerPadding);
  }
  if (composition.outerBorder != "none") {
    // Asking for the art's own width plus the frame's four columns lets the frame keep its
    // natural width; frameArt fills every line to the inner width itself.
    int minWidth = static_cast<int>(longestLine(toLines(art))) + 4;
    // Art 10 columns wide asks for a minimum width of 14.
    art = generate::frameArt(art, composition.outerBorder, minWidth, composition.outerBorderTitle,
                             composition.outerCustomBorderChars);
  }
  return art;
}

Result<std::string> renderComposition(const Composition& composition,
                                      fonts::FontCache& figFonts,
                                      const fonts::FontSource& source) {
  return renderComposition(composition, generate::pipelineRenderer(figFonts, source));
}

std::vector<std::string> fontsToReadFor(const Composition& composition,
                                        const fonts::FontCache& figFonts) {
  std::vector<std::string> fonts;
  for (const Segment& segment : composition.segments) {
    if (isBlankSegmentText(segment.text)) {
      continue;
    }
    generate::PartialGenerationOptions options;
    options.font = segment.font;
    for (std::string& id : generate::fontsToReadFor(options, figFonts)) {
      // The linear search drops repeated ids and keeps the order in which the segments first need
      // them.
      if (std::find(fonts.begin(), fonts.end(), id) == fonts.end()) {
        fonts.push_back(std::move(id));
      }
    }
  }
  return fonts;
}

}  // namespace quillon::compose
