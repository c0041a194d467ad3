// The text effects of EffectSettings, applied to an art block character by character.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/generate/options.h"

namespace quillon::generate {

// Characters that glitched cells are replaced with; an index drawn from SeededRandom picks one.
inline constexpr std::array<char32_t, 20> GlitchChars{
    U'░', U'▒', U'▓', U'█', U'▄', U'▀', U'▌', U'▐', U'┤', U'├',
    U'┬', U'┴', U'┼', U'╪', U'╫', U'╬', U'╤', U'╧', U'╥', U'╨',
};

// One letter of leet speak: its replacement at levels 1, 2 and 3 (empty where the letter stays).
// The same values hold for the upper-case letter.
struct LeetEntry {
  char32_t letter;
  std::array<std::u32string_view, 3> byLevel;
};

inline constexpr std::array<LeetEntry, 21> LeetMap{{
    {U'a', {U"4", U"4", U"@"}},    {U'e', {U"3", U"3", U"3"}},    {U'i', {U"1", U"1", U"1"}},
    {U'o', {U"0", U"0", U"0"}},    {U's', {U"5", U"5", U"5"}},    {U't', {U"7", U"7", U"7"}},
    {U'b', {U"", U"8", U"8"}},     {U'g', {U"", U"9", U"9"}},     {U'l', {U"", U"1", U"1"}},
    {U'z', {U"", U"2", U"2"}},     {U'c', {U"", U"", U"("}},      {U'd', {U"", U"", U"|)"}},
    {U'f', {U"", U"", U"|="}},     {U'h', {U"", U"", U"|-|"}},    {U'k', {U"", U"", U"|<"}},
    {U'm', {U"", U"", U"/\\/\\"}}, {U'n', {U"", U"", U"|\\|"}},   {U'u', {U"", U"", U"|_|"}},
    {U'v', {U"", U"", U"\\/"}},    {U'w', {U"", U"", U"\\/\\/"}}, {U'x', {U"", U"", U"><"}},
}};

struct CharSubstitution {
  char32_t from;
  char32_t to;
};

// Symbols and their block-graphics look-alikes. The line-drawing characters at the end map to
// themselves so that frames survive the mode untouched.
inline constexpr std::array<CharSubstitution, 40> PetsciiMap{{
    {U'#', U'█'}, {U'@', U'▓'}, {U'*', U'✱'}, {U'~', U'≈'},  {U'^', U'▲'},  {U'%', U'▒'},
    {U'&', U'▓'}, {U'+', U'┼'}, {U'=', U'═'}, {U'/', U'╱'},  {U'\\', U'╲'}, {U'(', U'▛'},
    {U')', U'▜'}, {U'[', U'▌'}, {U']', U'▐'}, {U'{', U'▙'},  {U'}', U'▟'},  {U'<', U'◄'},
    {U'>', U'►'}, {U'!', U'│'}, {U'|', U'│'}, {U'.', U'·'},  {U',', U'·'},  {U':', U'∶'},
    {U'_', U'▁'}, {U'-', U'─'}, {U'"', U'″'}, {U'\'', U'′'}, {U'─', U'─'},  {U'│', U'│'},
    {U'┌', U'┌'}, {U'┐', U'┐'}, {U'└', U'└'}, {U'┘', U'┘'},  {U'═', U'═'},  {U'║', U'║'},
    {U'╔', U'╔'}, {U'╗', U'╗'}, {U'╚', U'╚'}, {U'╝', U'╝'},
}};

// Applies the effects switched on in `effects`, each on the previous one's output, in the order
// leet speak, PETSCII, outline, vertical stretch, glitch, scanlines, reflection, scroll text.
// An empty art is returned unchanged. The glitch is seeded from the art it works on, so equal
// inputs always give equal outputs.
//   leet level 3:     "Hello World"  -> "|-|3110 \/\/0r1|)"
//   PETSCII:          "Hi! (a+b)=c"  -> "HI│ ▛A┼B▜═C"
//   outline:          "####\n####\n####" -> "####\n#  #\n####"
//   scanlines:        "AB\nCDE\nF"   -> "AB\n── \nCDE\n───\nF"
//   reflection (3):   "AB\nC D\nEF"  -> "AB\nC D\nEF\n▔▔▔\n░░\n░ ░\n··"
std::string applyEffects(std::string_view art, const EffectSettings& effects);

// Whether any effect that changes characters is on (the rainbow only colours the display).
bool changesCharacters(const EffectSettings& effects);

// The seed of the glitch for an art: h = 31 × h + code point over every character, line feeds
// included, wrapped to a signed 32-bit integer.
//   glitchSeed("abc") == 96354
std::int32_t glitchSeed(std::string_view art);

}  // namespace quillon::generate
