// The one road from a text and its options to art: every place that draws text in a font (the
// Simple panel, Auto Logo, Composition, the font wall, the command line) goes through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/fonts/font_loader.h"
#include "core/generate/options.h"
#include "core/generate/simple_rules.h"

namespace quillon::generate {

// The segment font of decorations: the text itself, one character per cell, line for line, as the
// palette shows it (a font id no font file has).
inline constexpr std::string_view PlainTextFont = "plain";
inline constexpr std::string_view PlainTextLabel = "Plain text";

// The text laid out by the plain font: its lines as they are, a tab as a space and a carriage
// return dropped, invalid UTF-8 as U+FFFD.
//   plainTextArt("ab\r\n\tc") == "ab\n c"
std::string plainTextArt(std::string_view text);

// `options` laid over `DefaultGenerationOptions`, then `renderArt`. A caller's `effects` replace
// the default empty record whole.
Result<std::string> generateArt(std::string_view text,
                                const PartialGenerationOptions& options,
                                fonts::FontCache& figFonts,
                                const fonts::FontSource& source);

// The pipeline on complete options, in this fixed order: load the font into `figFonts` from
// `source` (falling back to loading "Standard", which does not stand in for it); find its record
// there once and render the text with it, the two layouts and the width (the plain font lays the
// text out as `plainTextArt`, reading no font); pad; cast the shadow;
// frame; apply the effects. So a frame encloses the shadow and the padding, and the effects reach
// the frame's characters too. Fails with the engine's error when the font is not in `figFonts`,
// e.g. "Font is not loaded: ANSI Compact"; nothing is rendered in another font here, the fallback
// is the caller's.
Result<std::string> renderArt(std::string_view text,
                              const GenerationOptions& options,
                              fonts::FontCache& figFonts,
                              const fonts::FontSource& source);

// `renderArt` bound to a cache and a font source, for `generateWithFallback` and compositions.
// The cache must outlive the renderer.
ArtRenderer pipelineRenderer(fonts::FontCache& figFonts, fonts::FontSource source);

// The font texts a request would read first into `figFonts` (see `fonts::fontsToRead`), so that a
// caller whose source answers only what it has fetched can fetch them beforehand.
std::vector<std::string> fontsToReadFor(const PartialGenerationOptions& options,
                                        const fonts::FontCache& figFonts);

}  // namespace quillon::generate
