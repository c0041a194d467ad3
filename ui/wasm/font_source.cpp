#include "ui/wasm/font_source.h"

namespace quillon::wasm {

fonts::FontSource sourceFrom(const val& texts, std::vector<std::string>& wanted) {
  return [texts, &wanted](std::string_view id) -> std::optional<std::string> {
    std::optional<std::string> text = optionalString(texts, std::string(id).c_str());
    if (!text) {
      wanted.emplace_back(id);
    }
    return text;
  };
}

}  // namespace quillon::wasm
