// The font engine and catalogue as the interface sees them. Fonts arrive by fetch, so the
// loader's source is a map of font texts the interface has already read.
#include <emscripten/bind.h>

#include <string>
#include <string_view>

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/font_credits.h"
#include "core/fonts/font_loader.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

// Every key here goes through jsKey, which keeps names by address, so each must be a string
// literal and not a string built at run time. The object has the same keys for every font: a field
// the font leaves unset is still written, as undefined.
val fontOptionsToJs(const fonts::FontOptions& o) {
  val out = val::object();
  // hardBlank is one code point, so it is wrapped in a string of length one and encoded. Outside
  // ASCII it takes several UTF-8 bytes, which a plain char would cut short.
  out.set(jsKey("hardBlank"), encodeUtf8(std::u32string(1, o.hardBlank)));
  out.set(jsKey("height"), o.height);
  out.set(jsKey("baseline"), o.baseline);
  out.set(jsKey("maxLength"), o.maxLength);
  out.set(jsKey("oldLayout"), o.oldLayout);
  out.set(jsKey("numCommentLines"), o.numCommentLines);
  out.set(jsKey("printDirection"), o.printDirection);
  out.set(jsKey("fullLayout"), o.fullLayout ? val(*o.fullLayout) : val::undefined());
  out.set(jsKey("codeTagCount"), o.codeTagCount ? val(*o.codeTagCount) : val::undefined());
  out.set(jsKey("hLayout"), static_cast<int>(o.fittingRules.hLayout));
  out.set(jsKey("vLayout"), static_cast<int>(o.fittingRules.vLayout));
  return out;
}

// The text arrives as a raw handle, and textFromJs encodes it in one go; a value that is not a
// string makes it throw a TypeError. The parse runs on the shared cache of figFonts, the one that
// isFontCached and loadFont look at later.
val parseFontJs(const std::string& name, const val& text, bool replace) {
  return resultToJs(figFonts().parseFont(name, textFromJs(text), replace), fontOptionsToJs);
}

// No texts are passed here, so this call cannot tell the page which fonts to fetch.
// ensureFontLoadedJs is the one that reports them.
val loadFontJs(const std::string& name) {
  return resultToJs(figFonts().loadFont(name), fontOptionsToJs);
}

// A lookup by name alone: no source is handed over, so asking never adds an id to a wanted list.
bool isFontCached(const std::string& name) {
  return figFonts().findFont(name) != nullptr;
}

std::string resolveFontAliasJs(const std::string& name) {
  return std::string(fonts::resolveFontAlias(name));
}

// The catalogue holds a few hundred fonts. Written as JSON text and parsed on the other side, a
// list crosses the boundary in one call instead of several per font.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, pass the
    // test below 0x20 and be escaped as a control character. As unsigned it is copied through
    // unchanged.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += Hex[byte >> 4];
      out += Hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A template, because the lists come in different containers. It appends to the caller's string,
// so a category's fonts are written straight into the outer list. An empty list gives [].
template <typename Fonts>
void appendFontList(std::string& out, const Fonts& list) {
  out += '[';
  bool first = true;
  for (const fonts::CatalogueFont& font : list) {
    out += first ? "{\"id\":" : ",{\"id\":";
    first = false;
    appendJsonString(out, font.id);
    out += ",\"label\":";
    appendJsonString(out, font.label);
    out += ",\"tags\":[";
    for (std::size_t i = 0; i < font.tags.size(); ++i) {
      if (i > 0) {
        out += ',';
      }
      appendJsonString(out, font.tags[i]);
    }
    out += "]}";
  }
  out += ']';
}

// JSON.parse throws on malformed text, so any string from a font or category must go through
// appendJsonString before it gets here.
val parseJson(const std::string& text) {
  return val::global("JSON").call<val>("parse", text);
}

template <typename Categories>
val fontCategoriesToJs(const Categories& categories) {
  std::string out = "[";
  bool first = true;
  for (const auto& category : categories) {
    out += first ? "{\"name\":" : ",{\"name\":";
    first = false;
    appendJsonString(out, category.name);
    out += ",\"fonts\":";
    appendFontList(out, category.fonts);
    out += '}';
  }
  out += ']';
  return parseJson(out);
}

// The user's fonts come first everywhere the catalogue is listed, in "My Fonts".
val fontCategoriesJs() {
  // Without user fonts the built-in table is written out directly. With them, the list comes from
  // filterFontCategories, the call that also answers a search.
  if (userFonts().empty()) {
    return fontCategoriesToJs(fonts::FontCategories);
  }
  return fontCategoriesToJs(fonts::filterFontCategories("", userFonts()));
}

val catalogueFontsJs() {
  std::vector<fonts::CatalogueFont> all = fonts::userCatalogueFonts(userFonts());
  // The built-in fonts are appended after the user's, which keeps the user's first. Nothing is
  // deduplicated here, so an id present in both lists appears twice.
  all.insert(all.end(), fonts::CatalogueFonts.begin(), fonts::CatalogueFonts.end());
  std::string out;
  appendFontList(out, all);
  return parseJson(out);
}

val filterFontCategoriesJs(const std::string& query) {
  return fontCategoriesToJs(fonts::filterFontCategories(query, userFonts()));
}

bool hasFontAssetJs(const std::string& id) {
  return fonts::hasFontAsset(id);
}

val fontsToReadJs(const std::string& id) {
  return stringArray(fonts::fontsToRead(id, figFonts()));
}

val ensureFontLoadedJs(const std::string& id, const val& texts) {
  std::vector<std::string> wanted;
  // The source writes into wanted while the loader runs, so wanted may be read only after this
  // call. If the loader asks for an id that texts lacks, that id ends up in wanted, and the page
  // can fetch it and call again with a fuller map.
  bool ok = fonts::ensureFontLoaded(id, figFonts(), sourceFrom(texts, wanted));
  val out = val::object();
  out.set("ok", ok);
  out.set("wanted", stringArray(wanted));
  return out;
}

std::string renderFontPreviewJs(const std::string& id, const val& texts) {
  // The source needs a list to write to, but only the preview text is returned, so the ids noted
  // here do not reach the page.
  std::vector<std::string> wanted;
  return fonts::renderFontPreview(id, figFonts(), sourceFrom(texts, wanted));
}

bool isFontLoadedJs(const std::string& id) {
  return figFonts().isFontLoaded(id);
}

// The size of an art block as the preview reports it: code points of the longest line, lines.
val artSizeJs(const std::string& art) {
  // Both numbers come from one split of the art. For the lines "ab" and "abcd", columns is 4 and
  // rows is 2.
  Lines lines = toLines(art);
  val out = val::object();
  out.set("columns", static_cast<int>(longestLine(lines)));
  out.set("rows", static_cast<int>(lines.size()));
  return out;
}

}  // namespace

// The authors a font text's comment names, for the credits the interface's build collects.
val fontAuthorsJs(const val& text) {
  return stringArray(fonts::fontAuthors(textFromJs(text)));
}

std::string programVersionJs() {
  return QUILLON_VERSION;
}

EMSCRIPTEN_BINDINGS(quillon_fonts) {
  // textArgument takes a position counted from zero: 1 is parseFont's text, after the name. It
  // must follow the parameter if the order of arguments changes, as must the 0 of fontAuthors
  // below.
  checkedFunction("parseFont", &parseFontJs, {textArgument(1)});
  checkedFunction("loadFont", &loadFontJs);
  checkedFunction("isFontCached", &isFontCached);
  checkedFunction("resolveFontAlias", &resolveFontAliasJs);
  checkedFunction("fontCategories", &fontCategoriesJs);
  checkedFunction("catalogueFonts", &catalogueFontsJs);
  checkedFunction("filterFontCategories", &filterFontCategoriesJs);
  checkedFunction("hasFontAsset", &hasFontAssetJs);
  checkedFunction("fontsToRead", &fontsToReadJs);
  checkedFunction("ensureFontLoaded", &ensureFontLoadedJs);
  checkedFunction("renderFontPreview", &renderFontPreviewJs);
  checkedFunction("isFontLoaded", &isFontLoadedJs);
  checkedFunction("artSize", &artSizeJs);
  checkedFunction("fontAuthors", &fontAuthorsJs, {textArgument(0)});
  checkedFunction("programVersion", &programVersionJs);
}

}  // namespace quillon::wasm
