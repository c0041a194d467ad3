// The scene formats, the SVG picture and the export targets: their tables, and their file bodies
// as bytes (the CP437 files are not UTF-8, so they cannot travel as JavaScript strings).
#include <emscripten/bind.h>

#include "core/compose/targets.h"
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

val sceneFormatsJs() {
  val array = val::array();
  for (const auto& format : output::SceneFormats) {
    val entry = val::object();
    entry.set("id", str(format.id));
    entry.set("label", str(format.label));
    entry.set("accessibleName", str(format.accessibleName));
    entry.set("defaultFileName", str(format.defaultFileName));
    entry.set("downloadType", str(format.downloadType));
    const output::FileFilter filter = output::sceneFileFilter(format);
    val filterJs = val::object();
    filterJs.set("name", filter.name);
    filterJs.set("extensions", stringArray(filter.extensions));
    entry.set("filter", filterJs);
    entry.set("sauceByDefault", format.sauceByDefault);
    array.call<void>("push", entry);
  }
  return array;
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

val svgExportJs() {
  val out = val::object();
  out.set("defaultFileName", str(output::SvgFileName));
  out.set("downloadType", str(output::SvgDownloadType));
  val filter = val::object();
  filter.set("name", str(output::SvgFilterName));
  filter.set("extensions", stringArray(std::vector<std::string>{"svg"}));
  out.set("filter", filter);
  return out;
}

val exportTargetsJs() {
  val array = val::array();
  for (const auto& target : compose::ExportTargets) {
    val entry = val::object();
    entry.set("id", str(target.id));
    entry.set("label", str(target.label));
    array.call<void>("push", entry);
  }
  return array;
}

// The warnings of a target; none for "free" and for an unknown id.
val targetWarningsJs(const std::string& art, const std::string& targetId) {
  val array = val::array();
  const compose::ExportTarget* target = compose::findExportTarget(targetId);
  if (target == nullptr) {
    return array;
  }
  for (const auto& w : compose::checkConstraints(art, target->constraints)) {
    val entry = val::object();
    entry.set("type", w.type);
    entry.set("message", w.message);
    array.call<void>("push", entry);
  }
  return array;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_scene) {
  checkedFunction("sceneFormats", &sceneFormatsJs);
  checkedFunction("buildSceneFile", &buildSceneFileJs);
  checkedFunction("buildSvg", &buildSvgJs);
  checkedFunction("svgExport", &svgExportJs);
  checkedFunction("exportTargets", &exportTargetsJs);
  checkedFunction("targetWarnings", &targetWarningsJs);
}

}  // namespace quillon::wasm
