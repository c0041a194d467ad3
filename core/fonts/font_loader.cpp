#include "core/fonts/font_loader.h"

#include <set>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"

namespace quillon::fonts {

namespace {

// Goes with the engine's cache: the ids this loader has parsed. It only grows during a run, so
// a font is read once however often it is rendered.
std::set<std::string, std::less<>>& loadedFonts() {
  static std::set<std::string, std::less<>> loaded;
  return loaded;
}

bool readAndParse(std::string_view id, const FontSource& source) {
  if (!source) {
    return false;
  }
  std::optional<std::string> text = source(id);
  if (!text) {
    return false;
  }
  if (!parseFont(id, *text)) {
    return false;
  }
  loadedFonts().emplace(id);
  return true;
}

}  // namespace

bool ensureFontLoaded(std::string_view id, const FontSource& source) {
  if (isFontLoaded(id) || readAndParse(id, source)) {
    return true;
  }
  if (id == FallbackFontId) {
    return false;
  }
  return ensureFontLoaded(FallbackFontId, source);
}

std::string renderFontPreview(std::string_view id, const FontSource& source) {
  ensureFontLoaded(id, source);
  RenderOptions options;
  options.font = std::string(id);
  Result<std::string> art = renderText("Abc", options);
  if (!art) {
    return std::string(id);
  }
  return std::move(art).value();
}

bool isFontLoaded(std::string_view id) {
  return loadedFonts().contains(id);
}

std::vector<std::string> fontsToRead(std::string_view id) {
  if (isFontLoaded(id)) {
    return {};
  }
  if (hasFontAsset(id)) {
    return {std::string(id)};
  }
  if (isFontLoaded(FallbackFontId)) {
    return {};
  }
  return {std::string(FallbackFontId)};
}

void forgetLoadedFonts() {
  loadedFonts().clear();
}

}  // namespace quillon::fonts
