// The scene formats, the SVG picture and the export targets: their tables, and the targets'
// warnings, which the panels show as the art changes. The files themselves are built by the files
// module (files/scene_file_bindings.cpp), loaded when the first one is exported.
#include <emscripten/bind.h>

#include "core/compose/targets.h"
#include "core/output/scene_formats.h"
#include "core/output/svg_export.h"  // the SVG file's name and filter
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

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
  checkedFunction("svgExport", &svgExportJs);
  checkedFunction("exportTargets", &exportTargetsJs);
  checkedFunction("targetWarnings", &targetWarningsJs);
}

}  // namespace quillon::wasm
