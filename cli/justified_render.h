// The whole-input road's renderer for -c and -r: a plain figure has each of its figure lines
// moved within the width as the engine stacks them, as figlet justifies each line.
#pragma once

#include "core/fonts/figure_justify.h"
#include "core/fonts/font_cache.h"
#include "core/generate/options.h"
#include "core/generate/simple_rules.h"

namespace quillon::cli {

// Whether the art is the font's figure alone: no padding, shadow, frame or effect that changes
// characters. Anything else is one block, which moves as a whole.
bool isPlainFigure(const generate::GenerationOptions& options);

// The pipeline's renderer, except that a plain figure's lines are moved by `justify`. The cache
// must outlive the renderer.
generate::ArtRenderer justifiedRenderer(fonts::FontCache& figFonts, fonts::FigureJustify justify);

}  // namespace quillon::cli
