// The art on its way out: the chosen format's body (text, HTML, ANSI, SVG, PNG or a scene file),
// to standard output in colour where wanted, or with --output into its file, replaced whole.
#pragma once

#include <optional>
#include <string>

#include "cli/app.h"
#include "cli/options.h"
#include "core/common/result.h"
#include "core/fonts/font_cache.h"

namespace quillon::cli {

// Writes the art as the options ask. Fails with the message to show (a format that cannot be
// made, a file that cannot be written); a warning of a scene file goes to `streams.err` first.
Result<void> writeArt(Streams& streams, const CliOptions& options, std::string art);

// Why a PNG of `text` is refused before it is drawn, or nothing: a long text whose first lines
// already pass the picture's size limits is not laid out whole. The font must be prepared.
std::optional<std::string> pictureTooLarge(const CliOptions& options,
                                           const std::string& text,
                                           const fonts::FontCache& figFonts);

}  // namespace quillon::cli
