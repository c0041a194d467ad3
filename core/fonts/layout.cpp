#include "core/fonts/layout.h"

namespace quillon::fonts {
FontOptions effectiveOptions(const FontOptions& font, const RenderOptions& options) {
  return font;
}
Result<std::string> renderText(std::string_view input, const RenderOptions& options) {
  return Error{"not built yet"};
}
std::string renderWithFont(const FontRecord& font,
                           const FontOptions& effective,
                           std::u32string_view input) {
  return {};
}
}  // namespace quillon::fonts
