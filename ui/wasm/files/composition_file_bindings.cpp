// The composition file's format, in a module of its own that the interface loads only when a
// composition is saved or opened: the JSON reader it shares with quillon-cli is large beside the
// rest of the core. Texts in, texts out: the interface hands the composition over as JSON and
// takes it back from the normalised JSON the core writes.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "core/compose/composition_json.h"

namespace quillon::wasm {
namespace {

using emscripten::val;

val answer(const Result<compose::Composition>& read) {
  val out = val::object();
  out.set("ok", read.ok());
  if (read) {
    out.set("value", compose::compositionToJson(*read));
  } else {
    out.set("error", read.error().message);
  }
  return out;
}

// A composition file's text checked by the rules quillon-cli reads it by, written again with
// every field; errors name the line and the field.
val readCompositionFileJs(const std::string& json) {
  compose::SegmentIdCounter ids;
  return answer(compose::compositionFromJson(json, ids));
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_files) {
  emscripten::function("readCompositionFile", &readCompositionFileJs);
}

}  // namespace quillon::wasm
