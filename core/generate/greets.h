// The greets builder: a list of group names laid out as a ready-made greetings block.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::generate {

// s centred in exactly n characters, the odd space going right; a longer s is cut to its first
// n characters (a negative n counts as 0).
//   centerText(U"AB", 5) == U" AB  "
std::u32string centerText(std::u32string_view s, int n);
std::string centerText(std::string_view s, int n);  // UTF-8 in and out

// The names of `input` (split at runs of commas and line feeds, trimmed, empty ones dropped) in
// the layout `style`: "dots", "commas", "lined" or "boxed", to a line width of `width` columns.
// No names give the empty art; an unknown style is an error "Unknown greets style: <style>".
//   buildGreets("Alpha, Beta Crew,,\nGamma", "commas", 40)
//     == ">>> GREETZ <<<\nAlpha, Beta Crew, Gamma"
Result<std::string> buildGreets(std::string_view input, std::string_view style, int width);

// Whether the input holds nothing but white space (the characters JavaScript's trim removes), for
// which the greets generator delivers no block at all and the art stays.
bool isBlankGreetsInput(std::string_view input);

// The four greets layouts, in the order the FX tab offers them, each with the label its button
// shows.
struct GreetsStyleChoice {
  std::string_view style;
  std::string_view label;
};
inline constexpr std::array<GreetsStyleChoice, 4> GreetsStyleChoices{{
    {"dots", "Dots"},
    {"commas", "Commas"},
    {"lined", "Lined"},
    {"boxed", "Boxed"},
}};
inline constexpr std::array<std::string_view, 4> GreetsStyles = [] {
  std::array<std::string_view, GreetsStyleChoices.size()> styles{};
  for (std::size_t i = 0; i < styles.size(); ++i) {
    styles[i] = GreetsStyleChoices[i].style;
  }
  return styles;
}();

}  // namespace quillon::generate
