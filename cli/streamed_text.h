// Plain text art drawn from standard input a line at a time, so that an input of any length
// runs in the memory of one figure line and its art shows as the lines come.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/app.h"
#include "cli/options.h"
#include "core/common/result.h"
#include "core/fonts/font_cache.h"

namespace quillon::cli {

// Whether the request is plain text art from standard input: no frame, shadow, padding,
// effects, transforms, limits, composition or greets, written as text or HTML (to standard
// output, or with --output into its file through `streamIntoFile`).
bool drawsLineByLine(const CliOptions& options);

struct Streamed {
  // The input, read but not drawn, when it needs the whole-input road after all: art without a
  // visible character (which falls back to "Standard"), or the empty text for a blank one.
  std::optional<std::string> text;
  // Said before anything else.
  std::vector<std::string> warnings;
};

// Draws standard input onto `streams.out`, the same bytes as the whole input drawn at once.
// A seekable input is read twice, first to measure its widest figure line, since a wider line
// pads every row above it; from a pipe or a terminal the rows show as soon as they are final,
// and when the input pauses the rows held for the next line's join are let out too, padded only
// as wide as the art is by then. Fails as loading the font does.
Result<Streamed> streamText(Streams& streams,
                            const CliOptions& options,
                            fonts::FontCache& figFonts);

// The input as the whole-input road reads it: one final LF (with a CR before it) dropped.
void dropFinalLineEnd(std::string& text);

}  // namespace quillon::cli
