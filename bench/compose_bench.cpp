// Composition benchmarks: every template rendered with its fonts already cached, which is what
// each edit in the panel costs once the fonts are in. Goal: each template under 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/fonts/font_loader.h"
#include "pack/builtin_fonts.h"

namespace quillon::compose {
namespace {

const fonts::FontSource kBuiltinFonts = fonts::readBuiltinFont;

void renderTemplate(benchmark::State& state, const CompositionTemplate* tmpl) {
  SegmentIdCounter ids;
  const Composition composition = templateComposition(*tmpl, ids);
  // The first render reads and parses the fonts; the timed ones find them cached.
  fonts::FontCache figFonts;
  Result<std::string> warm = renderComposition(composition, figFonts, kBuiltinFonts);
  if (!warm) {
    state.SkipWithError(warm.error().message.c_str());
    return;
  }
  for (auto _ : state) {
    Result<std::string> art = renderComposition(composition, figFonts, kBuiltinFonts);
    benchmark::DoNotOptimize(art);
  }
  state.counters["lines"] = static_cast<double>(std::count(warm->begin(), warm->end(), '\n') + 1);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const CompositionTemplate& tmpl : CompositionTemplates) {
    benchmark::RegisterBenchmark(("BM_RenderTemplate/" + std::string(tmpl.id)).c_str(),
                                 renderTemplate, &tmpl)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace quillon::compose
