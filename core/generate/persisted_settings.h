// The Simple panel's settings kept between runs: the text, the font and six options. Reading and
// writing the store, and the JSON text of the options, belong to the platform; these rules decide
// what a stored value means.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/generate/options.h"

namespace quillon::generate {

// The option keys kept in "quillon-options", in the order they are written:
//   {"border":"none","shadow":false,"shadowStyle":"drop","shadowDirection":"right","padding":0,
//    "width":80}
inline constexpr std::array<std::string_view, 6> PersistedOptionKeys = {
    "border", "shadow", "shadowStyle", "shadowDirection", "padding", "width"};

// The ranges the Style tab offers for the width and the padding.
inline constexpr int MinWidthOption = 40;
inline constexpr int MaxWidthOption = 200;
inline constexpr int MinPaddingOption = 0;
inline constexpr int MaxPaddingOption = 8;

// The text of a first start, also the default font.
inline constexpr std::string_view DefaultText = "Stronger Than All";

// The text a run starts with: the stored one when it is not empty, else "Stronger Than All" (so
// an emptied text comes back as the default after a restart).
std::string restoredText(std::optional<std::string_view> stored);

// The options a run starts with: the defaults with the stored font (when not empty), every stored
// option laid over them, and the stored font again, so that a "font" inside the stored options
// never wins. A stored width or padding outside the Style tab's range was not written by the
// panel; it is dropped and the default stands (a hand-edited padding of a million would otherwise
// ask for more art than memory holds). Options that could not be read at all are the caller's
// case: they give `DefaultGenerationOptions` whatever the stored font says.
GenerationOptions restoredOptions(std::optional<std::string_view> storedFont,
                                  const std::optional<PartialGenerationOptions>& storedOptions);

}  // namespace quillon::generate
