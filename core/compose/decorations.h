// The Decorations palette's contents: separator patterns filled to a width, and motifs (small
// pieces of line art). Either is inserted into a composition as an ordinary segment.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quillon::compose {

struct SeparatorPattern {
  std::string_view id;
  std::string_view name;
  std::string_view pattern;   // one to four characters, repeated by fillPattern
  std::string_view category;  // "line", "pattern", "block" or "ornate"
};

// The nineteen patterns, in palette order.
extern const std::array<SeparatorPattern, 19> SeparatorPatterns;

// The palette previews a pattern at 16 columns; an inserted separator is 40 wide.
inline constexpr int SeparatorPreviewWidth = 16;
inline constexpr int SeparatorSegmentWidth = 40;

// The pattern repeated and cut to exactly `width` characters.
//   separatorText(<"Dash Eq">, 16) == "-=--=--=--=--=--"
std::string separatorText(const SeparatorPattern& separator, int width);

struct Motif {
  std::string_view id;
  std::string_view name;
  std::string_view category;                // "scene", "symbol" or "decorative"
  std::span<const std::string_view> lines;  // top to bottom, spaces kept on both ends
};

// The eight motifs, in palette order.
extern const std::array<Motif, 8> Motifs;

// The text a motif is inserted as: its lines joined by line feeds.
std::string motifText(const Motif& motif);

const SeparatorPattern* findSeparatorPattern(std::string_view id);
const Motif* findMotif(std::string_view id);

}  // namespace quillon::compose
