// Making the art a request asks for from its text: a composition (--template or --composition
// with the --segment texts), greets, or the text in its font with its decoration and effects.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "core/common/result.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"

namespace quillon::cli {

struct Produced {
  std::string art;
  std::vector<std::string> warnings;
  bool limitBroken = false;  // a template's limit, --limit or the format's own
};

// The art of `text` (unused for a composition), its warnings, and whether a template's limit is
// broken. The font of a plain text must be prepared (`prepareFont`) already. `moved`: how a plain
// figure's lines are justified as they are stacked.
Result<Produced> produceArt(const CliOptions& options,
                            const std::string& text,
                            fonts::FontCache& figFonts,
                            fonts::FigureJustify moved);

}  // namespace quillon::cli
