// Batch generation of the Simple panel: one text rendered in several fonts, each under a heading
// line, so the fonts can be compared in one preview. The renders themselves are the caller's (in
// the browser they wait for font files one after the other); these rules decide whether a batch
// runs and how its entries read.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillon::generate {

struct BatchEntry {
  std::string font;
  std::optional<std::string> art;  // nothing when the render in this font failed

  bool operator==(const BatchEntry&) const = default;
};

// A batch needs at least one font and a text that is not blank; otherwise nothing happens.
bool batchWanted(std::string_view text, std::size_t fontCount);

// Each entry under its heading, entries separated by an empty line; a failed font keeps its place
// with "[error]" on its heading line:
//   batchArt({{"Doom", "D\nD"}, {"Big", nothing}}) == "--- Doom ---\nD\nD\n\n--- Big --- [error]"
std::string batchArt(std::span<const BatchEntry> entries);

}  // namespace quillon::generate
