#include "core/generate/pipeline.h"

#include <utility>

#include "core/fonts/layout.h"
#include "core/generate/effects.h"
#include "core/generate/frames.h"
#include "core/generate/shadows.h"

namespace quillon::generate {

Result<std::string> generateArt(std::string_view text,
                                const PartialGenerationOptions& options,
                                const fonts::FontSource& source) {
  return renderArt(text, mergeOptions(DefaultGenerationOptions, options), source);
}

Result<std::string> renderArt(std::string_view text,
                              const GenerationOptions& options,
                              const fonts::FontSource& source) {
  // The answer is not needed: a font that failed to load fails the render below.
  fonts::ensureFontLoaded(options.font, source);

  fonts::RenderOptions render;
  render.font = options.font;
  render.horizontalLayout = options.horizontalLayout;
  render.verticalLayout = options.verticalLayout;
  render.width = options.width;
  Result<std::string> rendered = fonts::renderText(text, render);
  if (!rendered) {
    return rendered.error();
  }
  std::string art = std::move(rendered).value();

  if (options.padding > 0) {
    art = padArt(art, options.padding);
  }
  if (options.shadow) {
    art = applyShadow(art, options.shadowStyle, options.shadowDirection);
  }
  if (options.border != "none") {
    art = frameArt(art, options.border, 0, options.borderTitle, options.customBorderChars);
  }
  if (changesCharacters(options.effects)) {
    art = applyEffects(art, options.effects);
  }
  return art;
}

ArtRenderer pipelineRenderer(fonts::FontSource source) {
  return [source = std::move(source)](std::string_view text, const GenerationOptions& options) {
    return renderArt(text, options, source);
  };
}

std::vector<std::string> fontsToReadFor(const PartialGenerationOptions& options) {
  return fonts::fontsToRead(options.font.value_or(DefaultGenerationOptions.font));
}

}  // namespace quillon::generate
