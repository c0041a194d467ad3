// Fonts the user adds from files. Their texts are parsed as fonts from elsewhere are, cached
// under their ids like built-in fonts, and listed in "My Fonts" wherever the catalogue is.
#include <emscripten/bind.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_parser.h"
#include "core/fonts/user_fonts.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {

std::vector<fonts::UserFont>& userFonts() {
  static std::vector<fonts::UserFont> mine;
  return mine;
}

namespace {

// Parses the font and lists it under `id`; a font already listed under it is replaced.
val addUnder(const std::string& id, const std::string& label, const std::string& text) {
  Result<std::vector<std::string>> read = figFonts().parseWildFont(id, text);
  if (!read) {
    return resultToJs(read, [](const auto&) { return val::undefined(); });
  }
  figFonts().noteLoaded(id);
  std::vector<fonts::UserFont>& mine = userFonts();
  std::erase_if(mine, [&](const fonts::UserFont& font) { return font.id == id; });
  mine.push_back({id, label});
  val added = val::object();
  added.set("id", id);
  added.set("label", label);
  added.set("warnings", stringArray(*read));
  val out = val::object();
  out.set("ok", true);
  out.set("value", added);
  return out;
}

// A new font from a file the user chose, beside `storedBytes` of fonts already kept.
val addUserFontJs(const std::string& fileName, const val& bytes, double storedBytes) {
  const std::string text = bytesFromJs(bytes);
  if (auto refusal = fonts::userFontRefusal(text.size(), static_cast<std::size_t>(storedBytes))) {
    val out = val::object();
    out.set("ok", false);
    out.set("error", *refusal);
    return out;
  }
  return addUnder(fonts::userFontId(fileName, userFonts()), fonts::userFontLabel(fileName), text);
}

// A font kept from an earlier run, under the id it had. A stored id that names a built-in font
// (a store written by hand, or by a build whose catalogue has since gained that id) would put
// the file in the built-in font's place in the cache: it is refused.
val restoreUserFontJs(const std::string& id, const std::string& label, const val& bytes) {
  if (fonts::hasFontAsset(id)) {
    val out = val::object();
    out.set("ok", false);
    out.set("error", "'" + id + "' is the id of a built-in font");
    return out;
  }
  return addUnder(id, label, bytesFromJs(bytes));
}

// Only a user's font is forgotten: an id of a built-in font, or of nothing, changes nothing
// (forgetting a built-in font would leave it unloaded for the rest of the run).
void removeUserFontJs(const std::string& id) {
  if (std::erase_if(userFonts(), [&](const fonts::UserFont& font) { return font.id == id; }) == 0) {
    return;
  }
  figFonts().forget(id);
}

val userFontsJs() {
  val out = val::array();
  for (const fonts::UserFont& font : userFonts()) {
    val entry = val::object();
    entry.set("id", font.id);
    entry.set("label", font.label);
    out.call<void>("push", entry);
  }
  return out;
}

}  // namespace

// A file's bytes are bounded well above the size a font may have, so that the core's own refusal,
// with its message, answers an oversized font rather than the module running out of memory.
constexpr double kMostFileBytes = 64.0 * 1024 * 1024;

EMSCRIPTEN_BINDINGS(quillon_user_fonts) {
  checkedFunction("addUserFont", &addUserFontJs, {{1, 0, kMostFileBytes}});
  checkedFunction("restoreUserFont", &restoreUserFontJs, {{2, 0, kMostFileBytes}});
  checkedFunction("removeUserFont", &removeUserFontJs);
  checkedFunction("userFonts", &userFontsJs);
}

}  // namespace quillon::wasm
