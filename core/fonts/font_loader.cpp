/*
 * Loads fonts on demand by asking a source for text, parsing it into the caller's cache and noting
 * the id there. A failed id leads to one attempt at the fallback font. Previews load first and
 * then look the id itself up, while fontsToRead predicts the reads without doing them.
 */
#include "core/fonts/font_loader.h"

#include "core/fonts/catalogue.h"
#include "core/fonts/layout.h"

namespace quillon::fonts {

namespace {

bool readAndParse(std::string_view id, FontCache& figFonts, const FontSource& source) {
  if (!source) {
    return false;
  }
  std::optional<std::string> text = source(id);
  if (!text) {
    return false;
  }
  if (!figFonts.parseFont(id, *text)) {
    return false;
  }
  // Noted only after a successful parse, so a failed id is not mistaken for a loaded one.
  figFonts.noteLoaded(id);
  return true;
}

}  // namespace

bool ensureFontLoaded(std::string_view id, FontCache& figFonts, const FontSource& source) {
  if (figFonts.isFontLoaded(id) || readAndParse(id, figFonts, source)) {
    return true;
  }
  // Ends the recursion: the fallback has nothing further to fall back to.
  if (id == FallbackFontId) {
    return false;
  }
  return ensureFontLoaded(FallbackFontId, figFonts, source);
}

std::string renderFontPreview(std::string_view id, FontCache& figFonts, const FontSource& source) {
  // The answer is ignored because true may mean that only the fallback loaded; resolve tells
  // whether `id` itself is there.
  ensureFontLoaded(id, figFonts, source);
  Result<const FontRecord*> font = figFonts.resolve(id);
  if (!font) {
    return std::string(id);
  }
  return renderText(**font, "Abc");
}

std::vector<std::string> fontsToRead(std::string_view id, const FontCache& figFonts) {
  if (figFonts.isFontLoaded(id)) {
    return {};
  }
  if (hasFontAsset(id)) {
    return {std::string(id)};
  }
  if (figFonts.isFontLoaded(FallbackFontId)) {
    return {};
  }
  return {std::string(FallbackFontId)};
}

}  // namespace quillon::fonts
