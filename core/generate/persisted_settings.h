// The Simple panel's settings kept between runs: the text, the font and six options. Reading and
// writing the store, and the JSON text of the options, belong to the platform; these rules decide
// what a stored value means.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// One value of the stored options as the platform read it from the JSON text: a JSON boolean,
// number or string; anything else (null, a list, a record) is `std::monostate`.
using StoredValue = std::variant<std::monostate, bool, double, std::string>;

// What "quillon-options" held. `readable` is false when the text was not JSON; `keys` are the
// keys of the JSON object it held (none when it held another JSON value).
struct StoredOptions {
  bool readable = true;
  std::map<std::string, StoredValue, std::less<>> keys;
};

// The options a run starts with: the defaults with the stored font (when not empty), and each
// persisted key laid over them. One rule holds for every key: a stored value the options cannot
// hold (a wrong type, a border, shadow style or direction that does not exist, a width or padding
// outside the Style tab's range or not whole) gives that key's default, so the Style tab always
// shows what is drawn. Keys outside `PersistedOptionKeys` are ignored ("font" included: the
// stored font always wins). Stored options that could not be read give `DefaultGenerationOptions`
// whatever the stored font says; `std::nullopt` means nothing was stored.
GenerationOptions restoredOptions(std::optional<std::string_view> storedFont,
                                  const std::optional<StoredOptions>& storedOptions);

}  // namespace quillon::generate
