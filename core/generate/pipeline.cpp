/*
 * Turns a text and its options into finished art by running the steps in a fixed sequence on a
 * single string. `generateArt` fills in the defaults and hands over to `renderArt`, which draws
 * the text and then lets each requested decoration replace the string with its own result.
 * `pipelineRenderer` wraps the same call with its cache and source bound, and `fontsToReadFor`
 * makes the same font choice without drawing.
 */
#include "core/generate/pipeline.h"

#include <string>
#include <utility>

#include "core/common/utf8.h"
#include "core/fonts/layout.h"
#include "core/generate/effects.h"
#include "core/generate/frames.h"
#include "core/generate/shadows.h"

namespace quillon::generate {

Result<std::string> generateArt(std::string_view text,
                                const PartialGenerationOptions& options,
                                fonts::FontCache& figFonts,
                                const fonts::FontSource& source) {
  return renderArt(text, mergeOptions(DefaultGenerationOptions, options), figFonts, source);
}

std::string plainTextArt(std::string_view text) {
  std::string art;
  art.reserve(text.size());
  std::size_t i = 0;
  // `nextCodePoint` moves `i` past what it reads, so the loop has no step of its own.
  while (i < text.size()) {
    const char32_t c = nextCodePoint(text, i);
    if (c == U'\t') {
      art.push_back(' ');
    } else if (c != U'\r') {
      appendUtf8(art, c);
    }
  }
  return art;
}

Result<std::string> renderArt(std::string_view text,
                              const GenerationOptions& options,
                              fonts::FontCache& figFonts,
                              const fonts::FontSource& source) {
  // Refused before a font is loaded or a cell drawn, as the art grows with the square of the
  // padding. A negative padding passes here and adds nothing below.
  if (options.padding > MostPadding) {
    return Error{"The padding must be from 0 to " + std::to_string(MostPadding) + "."};
  }
  std::string art;
  if (options.font == PlainTextFont) {
    art = plainTextArt(text);
  } else {
    // The answer is not needed: a font that failed to load is not found below.
    fonts::ensureFontLoaded(options.font, figFonts, source);
    Result<const fonts::FontRecord*> font = figFonts.resolve(options.font);
    if (!font) {
      return font.error();
    }
    fonts::RenderOptions render;
    render.horizontalLayout = options.horizontalLayout;
    render.verticalLayout = options.verticalLayout;
    render.width = options.width;
    art = fonts::renderText(**font, text, render);
  }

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

ArtRenderer pipelineRenderer(fonts::FontCache& figFonts, fonts::FontSource source) {
  // The source is moved into the closure while the cache is held by reference, so fonts loaded by
  // one call serve the next.
  return [&figFonts, source = std::move(source)](std::string_view text,
                                                 const GenerationOptions& options) {
    return renderArt(text, options, figFonts, source);
  };
}

std::vector<std::string> fontsToReadFor(const PartialGenerationOptions& options,
                                        const fonts::FontCache& figFonts) {
  // `value_or` returns a temporary string, which the reference keeps alive to the end of the
  // function.
  const std::string& font = options.font.value_or(DefaultGenerationOptions.font);
  if (font == PlainTextFont) {
    return {};
  }
  return fonts::fontsToRead(font, figFonts);
}

}  // namespace quillon::generate
