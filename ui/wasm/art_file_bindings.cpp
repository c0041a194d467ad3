// Existing art files opened in the preview: the core reads their bytes into art text.
#include <emscripten/bind.h>

#include "core/output/art_file.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

val readArtFileJs(const std::string& fileName, const val& bytes) {
  return resultToJs(output::readArtFile(fileName, bytesFromJs(bytes)),
                    [](const output::OpenedArt& opened) {
                      val out = val::object();
                      out.set("art", opened.art);
                      out.set("encoding", opened.encoding);
                      out.set("width", opened.width);
                      return out;
                    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_art_files) {
  emscripten::function("readArtFile", &readArtFileJs);
}

}  // namespace quillon::wasm
