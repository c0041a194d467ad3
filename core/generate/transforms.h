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

}  // namespace quillon::generate
