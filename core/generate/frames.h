// Frames drawn around a finished art block (the pipeline's frame step and Composition's outer
// border), and the pattern fill they share with Composition's separators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/generate/border_styles.h"

namespace quillon::generate {

// Exactly n characters: n spaces for an empty pattern, otherwise the pattern repeated and cut
// (a negative n counts as 0).
//   fillPattern(U"-=-", 16) == U"-=--=--=--=--=--"
std::u32string fillPattern(std::u32string_view pattern, int n);
std::string fillPattern(std::string_view pattern, int n);  // UTF-8 in and out

// How many characters the "custom" style takes, in this order: TL TR BL BR H V. Characters are
// code points; those after the last are ignored, and fewer draw the frame as "ascii".
inline constexpr int CustomFrameCharacters = 6;

// The fields a border style asks for beside its id, as the Style tab offers them: the custom
// characters (their number, 0 for a style that takes none) and a title. Only "wings" asks for a
// title among the corner styles that show one; the pattern styles show a title set while "wings"
// was chosen but do not ask for one.
struct FrameFields {
  int customCharacters = 0;
  bool title = false;
};
FrameFields frameFieldsOf(std::string_view styleId);

// `art` framed in the border style `styleId` (see border_styles.h). `minWidth` is a minimum total
// width in columns; below 6 the frame's own minimum of 6 holds. `title` is set into the first top
// line of pattern styles and of "wings", and left out when it does not fit. `customChars` gives the
// "custom" style as TL TR BL BR H V; with fewer than six characters, or an unknown id, the frame
// is "ascii". "none" is the callers' business: it is drawn as "ascii" too.
//   frameArt("HELLO", "single") == "┌───────┐\n│ HELLO │\n└───────┘"
//   frameArt("AB", "nfo", 0, "T") == "▄ T ▄▄\n█ AB █\n▀▀▀▀▀▀"
std::string frameArt(std::string_view art,
                     std::string_view styleId,
                     int minWidth = 0,
                     std::optional<std::string_view> title = std::nullopt,
                     std::optional<std::string_view> customChars = std::nullopt);

}  // namespace quillon::generate
