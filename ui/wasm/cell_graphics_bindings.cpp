// The block and box characters as geometry, for the canvas: which characters they are, a grid's
// cell edges and line weights, and one character's drawing in one cell.
#include <emscripten/bind.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/common/utf8.h"
#include "core/generate/options.h"
#include "core/output/cell_graphics.h"
#include "core/output/raster/png_raster.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

std::string cellGraphicCharactersJs() {
  std::string out;
  for (char32_t ch = 0x2500; ch <= 0x25FF; ++ch) {
    if (output::isCellGraphic(ch))
      appendUtf8(out, ch);
  }
  return out;
}

// The device-pixel edges of `count` cells from `first` on, along one axis: count + 1 numbers,
// handed over as one copied Int32Array rather than an element at a time.
val cellEdgesJs(double cellSize, int first, int count) {
  const output::CellGrid grid{cellSize, cellSize};
  std::vector<int> edges;
  edges.reserve(static_cast<std::size_t>(std::max(0, count) + 1));
  for (int i = 0; i <= count; ++i) {
    edges.push_back(output::cellBoxAt(grid, first + i, 0).left);
  }
  return val::global("Int32Array").new_(emscripten::typed_memory_view(edges.size(), edges.data()));
}

val weightsJs(const output::LineWeights& w) {
  val out = val::object();
  out.set("light", w.light);
  out.set("heavy", w.heavy);
  out.set("dotWidth", w.dotWidth);
  out.set("dotHeight", w.dotHeight);
  return out;
}

output::LineWeights weightsFromJs(const val& w) {
  return {w["light"].as<int>(), w["heavy"].as<int>(), w["dotWidth"].as<int>(),
          w["dotHeight"].as<int>()};
}

val cellLineWeightsJs(double cellWidth, double cellHeight) {
  return weightsJs(output::lineWeightsFor({cellWidth, cellHeight}));
}

// Rectangles as one flat list of x, y, width, height.
val flatRects(const std::vector<output::PixelRect>& rects) {
  val out = val::array();
  for (const output::PixelRect& r : rects) {
    for (int v : {r.x, r.y, r.width, r.height})
      out.call<void>("push", v);
  }
  return out;
}

int shadeLevelNumber(output::ShadeLevel level) {
  return level == output::ShadeLevel::Light ? 1 : level == output::ShadeLevel::Medium ? 2 : 3;
}

output::ShadeLevel shadeLevelFrom(int level) {
  return level == 1   ? output::ShadeLevel::Light
         : level == 2 ? output::ShadeLevel::Medium
                      : output::ShadeLevel::Dark;
}

val pathJs(const output::CellPath& p) {
  val out = val::object();
  out.set("startX", p.startX);
  out.set("startY", p.startY);
  out.set("strokeWidth", p.strokeWidth);
  val steps = val::array();
  for (const output::PathStep& s : p.steps) {
    val step = val::object();
    step.set("arc", s.kind == output::PathStep::Kind::Arc);
    step.set("x", s.x);
    step.set("y", s.y);
    step.set("centreX", s.centreX);
    step.set("centreY", s.centreY);
    step.set("radius", s.radius);
    step.set("clockwise", s.clockwise);
    steps.call<void>("push", step);
  }
  out.set("steps", steps);
  return out;
}

// One character in the cell with the given device-pixel edges; null for any other character.
val cellGraphicJs(const val& ch, int left, int top, int right, int bottom, const val& weights) {
  const std::u32string chars = decodeUtf8(textFromJs(ch));
  if (chars.size() != 1 || !output::isCellGraphic(chars[0]))
    return val::null();
  const output::CellGraphic g =
      output::cellGraphic(chars[0], {left, top, right, bottom}, weightsFromJs(weights));
  val out = val::object();
  out.set("rects", flatRects(g.rects));
  val shades = val::array();
  for (const output::Shade& s : g.shades) {
    val shade = val::object();
    shade.set("x", s.area.x);
    shade.set("y", s.area.y);
    shade.set("width", s.area.width);
    shade.set("height", s.area.height);
    shade.set("level", shadeLevelNumber(s.level));
    shades.call<void>("push", shade);
  }
  out.set("shades", shades);
  val paths = val::array();
  for (const output::CellPath& p : g.paths)
    paths.call<void>("push", pathJs(p));
  out.set("paths", paths);
  return out;
}

// The inked pixels of a shade over an area, as flat rectangles; the pattern is the grid's.
val shadeRectsJs(int level, int x, int y, int width, int height, const val& weights) {
  const output::LineWeights w = weightsFromJs(weights);
  return flatRects(
      output::shadeRects({{x, y, width, height}, shadeLevelFrom(level), w.dotWidth, w.dotHeight}));
}

}  // namespace

// The widest picture the raster draws: no cell lies further out, and a box or an edge list past
// it only asks for loops of billions.
constexpr int kMostPixels = static_cast<int>(output::MostPictureSide);

EMSCRIPTEN_BINDINGS(quillon_cell_graphics) {
  checkedFunction("cellGraphicCharacters", &cellGraphicCharactersJs);
  checkedFunction("cellEdges", &cellEdgesJs,
                  {{1, -kMostPixels, kMostPixels}, {2, INT_MIN, generate::MostLineWidth}});
  checkedFunction("cellLineWeights", &cellLineWeightsJs);
  checkedFunction("cellGraphic", &cellGraphicJs,
                  {textArgument(0),
                   {1, -kMostPixels, kMostPixels},
                   {2, -kMostPixels, kMostPixels},
                   {3, -kMostPixels, kMostPixels},
                   {4, -kMostPixels, kMostPixels}});
  checkedFunction("shadeRects", &shadeRectsJs,
                  {{1, -kMostPixels, kMostPixels},
                   {2, -kMostPixels, kMostPixels},
                   {3, -kMostPixels, kMostPixels},
                   {4, -kMostPixels, kMostPixels}});
}

}  // namespace quillon::wasm
