#include "core/fonts/font_cache.h"

namespace quillon::fonts {
Result<FontOptions> parseFont(std::string_view name, std::string_view text, bool replace) {
  return Error{"not built yet"};
}
Result<FontOptions> loadFont(std::string_view name) {
  return Error{"Font is not loaded: " + std::string(name)};
}
const FontRecord* findFont(std::string_view name) {
  return nullptr;
}
std::string_view resolveFontAlias(std::string_view name) {
  return name;
}
std::size_t cachedFontCount() {
  return 0;
}
}  // namespace quillon::fonts
