#include "ui/wasm/font_source.h"

namespace quillon::wasm {

fonts::FontCache& figFonts() {
  static fonts::FontCache cache;
  return cache;
}

fonts::FontSource sourceFrom(const val& texts, std::vector<std::string>& wanted) {
  // Both by reference: a source lives only for the binding's call that made it, and copying the
  // texts' handle into the source costs a call into JavaScript on every request.
  return [&texts, &wanted](std::string_view id) -> std::optional<std::string> {
    // Named by a value, not through jsKey: that cache keeps names by address, which only a
    // string literal keeps for good.
    std::optional<std::string> text;
    if (!isAbsent(texts)) {
      const val v = texts[std::string(id)];
      if (!isAbsent(v) && v.isString()) {
        text = textFromJs(v);
      }
    }
    if (!text) {
      wanted.emplace_back(id);
    }
    return text;
  };
}

}  // namespace quillon::wasm
