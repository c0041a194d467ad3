// Whole-art mirror transforms offered next to the effects ("Mirror H", "Mirror V", "Symmetry").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace quillon::generate {

// Characters whose mirror image is another character; each pair swaps both ways.
inline constexpr std::array<std::pair<char32_t, char32_t>, 20> MirrorPairs{{
    {U'/', U'\\'}, {U'<', U'>'}, {U'[', U']'}, {U'(', U')'}, {U'{', U'}'},
    {U'┌', U'┐'},  {U'└', U'┘'}, {U'├', U'┤'}, {U'╔', U'╗'}, {U'╚', U'╝'},
    {U'╠', U'╣'},  {U'◄', U'►'}, {U'▌', U'▐'}, {U'╭', U'╮'}, {U'╰', U'╯'},
    {U'┏', U'┓'},  {U'┗', U'┛'}, {U'┣', U'┫'}, {U'd', U'b'}, {U'p', U'q'},
}};

// The partner of c in MirrorPairs, or c itself.
char32_t mirrorChar(char32_t c);

// Lines padded to the longest, each reversed with mirrored characters.
//   mirrorHorizontal("/ab\n(d") == "da\\\n b)"
std::string mirrorHorizontal(std::string_view art);

// The lines in reverse order; characters and line lengths are kept.
//   mirrorVertical("ab\ncde") == "cde\nab"
std::string mirrorVertical(std::string_view art);

// The right half of every padded line replaced by the mirror image of its left half; with an odd
// width the middle column is kept once.
//   makeSymmetric("/ab(") == "/aa\\"    makeSymmetric("ab(d") == "abda"
std::string makeSymmetric(std::string_view art);

// The transforms by id, in the order the FX tab and `--transform` offer them.
struct TransformChoice {
  std::string_view id;     // the command line's --transform value
  std::string_view label;  // the FX tab's button
  std::string_view name;   // the button's spoken name
  std::string (*apply)(std::string_view art);
};
inline constexpr std::array<TransformChoice, 3> Transforms{{
    {"mirror-h", "Mirror H", "Mirror horizontal", &mirrorHorizontal},
    {"mirror-v", "Mirror V", "Mirror vertical", &mirrorVertical},
    {"symmetric", "Symmetry", "Make symmetric", &makeSymmetric},
}};
inline constexpr std::array<std::string_view, Transforms.size()> TransformIds{
    Transforms[0].id, Transforms[1].id, Transforms[2].id};

// The art through the transform `id`; an unknown id leaves it as it is.
//   applyTransform("mirror-v", "ab\ncde") == "cde\nab"
std::string applyTransform(std::string_view id, std::string_view art);

}  // namespace quillon::generate
