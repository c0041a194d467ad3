// The export formats: file bodies, themes, default names and the save dialog's filter.
#include <emscripten/bind.h>

#include "core/output/ansi_export.h"
#include "core/output/export_files.h"
#include "core/output/html_export.h"
#include "core/output/preview_cells.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

// The array is built anew on each call, so a caller that changes its copy doesn't affect the table
// or later calls.
val ansiThemesJs() {
  val array = val::array();
  for (const auto& theme : output::AnsiThemes) {
    val entry = val::object();
    entry.set("id", str(theme.id));
    entry.set("label", str(theme.label));
    entry.set("fg", theme.fg);
    entry.set("bg", theme.bg);
    entry.set("accent", theme.accent);
    array.call<void>("push", entry);
  }
  return array;
}

val exportFormatsJs() {
  val array = val::array();
  for (const auto& format : output::ExportFormats) {
    val entry = val::object();
    entry.set("id", str(format.id));
    entry.set("defaultFileName", str(format.defaultFileName));
    entry.set("downloadType", str(format.downloadType));
    array.call<void>("push", entry);
  }
  return array;
}

// Building ANSI can fail, so the text comes wrapped as {ok, value} or {ok, error}; the HTML and
// plain text builders below return their strings bare.
val buildAnsiJs(const std::string& art, const std::string& themeId) {
  return stringResult(output::buildAnsi(art, themeId));
}

std::string buildHtmlJs(const std::string& art) {
  return output::buildHtml(art);
}

std::string buildTextJs(const std::string& art) {
  return output::buildText(art);
}

// Takes a file name rather than a format id, so the filter can be had for any default name in the
// format table.
val fileFilterForJs(const std::string& defaultFileName) {
  output::FileFilter filter = output::fileFilterFor(defaultFileName);
  val out = val::object();
  out.set("name", filter.name);
  out.set("extensions", stringArray(filter.extensions));
  return out;
}

// The preview's cell at a zoom, from the advance of "M" measured at `previewFontSize` (zoom).
val previewCellSizeJs(int fontSize, double advanceOfM) {
  const output::CellSize cells = output::cellSizeFor(fontSize, advanceOfM);
  val out = val::object();
  // The font size is read from the computed cell, not echoed from the argument, so all three
  // numbers belong together.
  out.set("fontSize", cells.fontSize);
  out.set("cellWidth", cells.width);
  out.set("cellHeight", cells.height);
  return out;
}

// Hands over the core's own limits and step, so the interface needs no copy of these numbers.
val previewZoomRangeJs() {
  val out = val::object();
  out.set("min", output::MinZoom);
  out.set("max", output::MaxZoom);
  out.set("step", output::ZoomStep);
  return out;
}

// Both colours are turned into text by hexColor before they cross, so the interface receives
// strings rather than the core's colour values.
val previewColoursJs() {
  val out = val::object();
  out.set("ground", output::hexColor(output::GroundColor));
  out.set("ink", output::hexColor(output::TextColor));
  return out;
}

}  // namespace

// previewFontSize, zoomedIn and zoomedOut are bound directly, with no wrapper to build an object
// or convert text. A preview calls previewFontSize first, measures "M" at that size, then passes
// both to previewCellSize.
EMSCRIPTEN_BINDINGS(quillon_output) {
  checkedFunction("ansiThemes", &ansiThemesJs);
  checkedFunction("exportFormats", &exportFormatsJs);
  checkedFunction("buildAnsi", &buildAnsiJs);
  checkedFunction("buildHtml", &buildHtmlJs);
  checkedFunction("buildText", &buildTextJs);
  checkedFunction("fileFilterFor", &fileFilterForJs);
  checkedFunction("previewFontSize", &output::previewFontSize);
  checkedFunction("previewCellSize", &previewCellSizeJs);
  checkedFunction("previewZoomRange", &previewZoomRangeJs);
  checkedFunction("zoomedIn", &output::zoomedIn);
  checkedFunction("zoomedOut", &output::zoomedOut);
  checkedFunction("previewColours", &previewColoursJs);
}

}  // namespace quillon::wasm
