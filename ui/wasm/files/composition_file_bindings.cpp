// Reading and writing the user's files, in a module of its own that the interface loads only when
// a composition is saved or opened or an art file opened: the JSON reader it shares with
// quillon-cli, and the art files' decoders, are large beside the rest of the core. A composition
// travels as JSON text both ways: the interface hands it over as JSON and takes it back from the
// normalised JSON the core writes.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include <vector>

#include "core/compose/composition_json.h"
#include "core/output/art_file.h"
#include "ui/wasm/checked_binding.h"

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

// The art of a .txt, .nfo, .asc, .diz or .ans file's bytes.
val readArtFileJs(const std::string& fileName, const val& bytes) {
  const std::vector<unsigned char> data =
      emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
  Result<output::OpenedArt> read =
      output::readArtFile(fileName, std::string(data.begin(), data.end()));
  val out = val::object();
  out.set("ok", read.ok());
  if (read) {
    val opened = val::object();
    opened.set("art", read->art);
    opened.set("encoding", read->encoding);
    opened.set("width", read->width);
    out.set("value", opened);
  } else {
    out.set("error", read.error().message);
  }
  return out;
}

// A bound on the bytes handed over, so that an object claiming a billion entries is turned away
// before they are copied; the reader's own limit, far below, then says what is wrong.
constexpr double kMostFileBytes = 64.0 * 1024 * 1024;

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_files) {
  checkedFunction("readCompositionFile", &readCompositionFileJs);
  checkedFunction("readArtFile", &readArtFileJs, {{1, 0, kMostFileBytes}});
}

}  // namespace quillon::wasm
