// The scene files (NFO, ASC, FILE_ID.DIZ, DOS ANSI, mIRC) and the SVG picture, built in the files
// module: their encoders, the SAUCE record and the CP437 report are needed only once the user
// exports, so they stay out of the page's first load. The file bodies travel as bytes (the CP437
// files are not UTF-8, so they cannot travel as JavaScript strings).
#include <emscripten/bind.h>

#include "core/output/scene_formats.h"
#include "core/output/svg_export.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

val bytesToJs(const std::string& bytes) {
  // A copy: the view would point into the module's memory, which moves as it grows.
  const auto view = emscripten::typed_memory_view(
      bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()));
  return val::global("Uint8Array").new_(view);
}

// options: { title, author, group, date, themeId, rainbowStyle?, sauce? }
val buildSceneFileJs(const std::string& art, const std::string& formatId, const val& options) {
  output::SceneOptions scene;
  scene.release = {
      optionalString(options, "title").value_or(""), optionalString(options, "author").value_or(""),
      optionalString(options, "group").value_or(""), optionalString(options, "date").value_or("")};
  scene.sauce = optionalBool(options, "sauce");
  const std::string themeId = optionalString(options, "themeId").value_or("c64-blue");
  scene.themeId = themeId;
  scene.rainbowStyle = optionalString(options, "rainbowStyle");
  return resultToJs(output::buildSceneFile(art, formatId, scene),
                    [](const output::SceneFile& file) {
                      val out = val::object();
                      out.set("bytes", bytesToJs(file.bytes));
                      out.set("report", output::describeCp437Report(file.report));
                      out.set("substituted", static_cast<double>(file.report.substitutedCount()));
                      out.set("missing", static_cast<double>(file.report.missingCount()));
                      return out;
                    });
}

val buildSvgJs(const std::string& art, double zoom, const val& rainbowStyle) {
  output::SvgOptions options{zoom, std::nullopt};
  if (rainbowStyle.isString()) {
    options.rainbowStyle = textFromJs(rainbowStyle);
  }
  return stringResult(output::buildSvg(art, options));
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_scene_files) {
  checkedFunction("buildSceneFile", &buildSceneFileJs);
  checkedFunction("buildSvg", &buildSvgJs);
}

}  // namespace quillon::wasm
