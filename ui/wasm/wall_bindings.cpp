// The font wall's tiles, its search, its sample and what each tile asks the generation for.
#include <emscripten/bind.h>

#include <string>

#include "core/fonts/font_wall.h"
#include "core/fonts/user_fonts.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

val fontWallTilesJs(const std::string& query) {
  val tiles = val::array();
  for (const fonts::WallTile& tile : fonts::filterWallTiles(query, userFonts())) {
    val entry = val::object();
    entry.set("fontId", str(tile.fontId));
    entry.set("label", str(tile.label));
    entry.set("category", str(tile.category));
    tiles.call<void>("push", entry);
  }
  return tiles;
}

std::string fontWallSampleJs(const std::string& text) {
  return fonts::fontWallSample(text);
}

// Only the font and the width: every other option keeps its default.
val fontWallOptionsJs(const std::string& id) {
  val options = val::object();
  options.set("font", id);
  options.set("width", fonts::FontWallWidth);
  return options;
}

std::string fontWallPlaceholderJs(const std::string& id) {
  return fonts::fontWallPlaceholder(id);
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_font_wall) {
  checkedFunction("fontWallTiles", &fontWallTilesJs);
  checkedFunction("fontWallSample", &fontWallSampleJs);
  checkedFunction("fontWallOptions", &fontWallOptionsJs);
  checkedFunction("fontWallPlaceholder", &fontWallPlaceholderJs);
}

}  // namespace quillon::wasm
