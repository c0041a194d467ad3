// The Simple panel's rules around one generation, kept apart from the views so that the interface
// and the command line give the same art and the same warnings: the "Try:" font suggestions, and
// the fallback to "Standard" with its warnings.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/generate/options.h"

namespace quillon::generate {

// Three fonts that suit the text, judged on the text without surrounding white space; none for a
// blank text.
//   suggestFonts("HELLO") == {"Colossal", "Block", "Doom"}    (shouting)
//   suggestFonts("hi")    == {"Isometric1", "Pellam 3D", "Doh"} (up to 4 characters)
//   then more than 20 characters: "Small", "Mini", "Calvin S"; a digit: "Digital", "LCD",
//   "Computer"; anything else: "ANSI Shadow", "Graffiti", "Speed".
std::span<const std::string_view> suggestFonts(std::string_view text);

// Turns a text and complete options into art; natively `renderArt` of the pipeline bound to the
// font source.
using ArtRenderer =
    std::function<Result<std::string>(std::string_view text, const GenerationOptions& options)>;

struct SimpleArt {
  std::string art;                     // what the preview shows; empty for a blank text
  std::optional<std::string> warning;  // shown under the text box

  bool operator==(const SimpleArt&) const = default;
};

// One generation of the Simple panel:
// - a blank text gives no art and no warning, without rendering;
// - art with visible characters is kept, with the digits warning when the text has digits and
//   rendering only its letters and white space gives the same art (the font lacks digits);
// - art with nothing visible is replaced by the text in "Standard" with the unsupported warning;
// - when any of these renders fails, the text in "Standard" with the failure warning, or
//   "Error generating art for: " and the text when "Standard" fails too.
// Every render uses `options` (the requested font, or "Standard" for the fallbacks).
SimpleArt generateWithFallback(std::string_view text,
                               const GenerationOptions& options,
                               const ArtRenderer& render);

// The three warnings, each opening with the requested font id in double quotes.
//   digitsWarning("Doom") == "\"Doom\" only supports letters — numbers are ignored"
std::string digitsWarning(std::string_view font);
std::string unsupportedWarning(std::string_view font);  // "... does not support these characters"
std::string failureWarning(std::string_view font);      // "... failed — showing Standard"

}  // namespace quillon::generate
