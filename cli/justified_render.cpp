/*
 * Wraps the pipeline's renderer: plain figures go straight to the font engine with the
 * justification, and decorated ones still go through the pipeline.
 */
#include "cli/justified_render.h"

#include "core/common/utf8.h"
#include "core/fonts/font_loader.h"
#include "core/fonts/layout.h"
#include "core/generate/effects.h"
#include "core/generate/pipeline.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

bool isPlainFigure(const generate::GenerationOptions& options) {
  // A negative padding counts as none.
  return options.padding <= 0 && !options.shadow && options.border == "none" &&
         !generate::changesCharacters(options.effects);
}

generate::ArtRenderer justifiedRenderer(fonts::FontCache& figFonts, fonts::FigureJustify justify) {
  generate::ArtRenderer pipeline = generate::pipelineRenderer(figFonts, fonts::readBuiltinFont);
  // Left alignment needs no wrapper, so the pipeline is returned as it is.
  if (justify.align == fonts::FigureAlign::Left) {
    return pipeline;
  }
  return [&figFonts, pipeline = std::move(pipeline), justify](
             std::string_view text,
             const generate::GenerationOptions& options) -> Result<std::string> {
    if (!isPlainFigure(options)) {
      return pipeline(text, options);
    }
    // Loaded and found as the pipeline does, so that it fails the same way.
    fonts::ensureFontLoaded(options.font, figFonts, fonts::readBuiltinFont);
    // The load's outcome is not examined above; resolve decides whether there is a font, and its
    // error goes back to the caller.
    Result<const fonts::FontRecord*> font = figFonts.resolve(options.font);
    if (!font) {
      return font.error();
    }
    // The font's own options are combined with the request's layouts and width before the figure
    // is drawn.
    const fonts::FontOptions effective = fonts::effectiveOptions(
        (*font)->options, {options.horizontalLayout, options.verticalLayout, options.width});
    return fonts::renderWithFont(**font, effective, decodeUtf8(text), justify);
  };
}

}  // namespace quillon::cli
