// Generation benchmarks: the font wall filled from a cold start (goal: under 100 ms for all 195
// tiles), the same wall once every font is loaded, and one request with every decoration on.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/catalogue.h"
#include "core/fonts/font_loader.h"
#include "core/fonts/font_wall.h"
#include "core/generate/options.h"
#include "core/generate/pipeline.h"
#include "pack/builtin_fonts.h"

namespace quillon::generate {
namespace {

std::optional<std::string> builtinSource(std::string_view id) {
  return fonts::readBuiltinFont(id);
}

// Every tile of the wall, as the wall asks for it: the first 8 characters of the trimmed text,
// the tile's font, width 120 and nothing else. Tiles that fail count as failed, as the wall
// would show them in brackets.
int renderWall(fonts::FontCache& figFonts, std::size_t tiles = fonts::CatalogueFonts.size()) {
  const std::string sample = fonts::fontWallSample("Hello World");
  int failed = 0;
  for (std::size_t i = 0; i < tiles; ++i) {
    PartialGenerationOptions options;
    options.font = std::string(fonts::CatalogueFonts[i].id);
    options.width = fonts::FontWallWidth;
    Result<std::string> art = generateArt(sample, options, figFonts, builtinSource);
    failed += art ? 0 : 1;
    benchmark::DoNotOptimize(art);
  }
  return failed;
}

// The wall opened for the first time: every font is read from the pack and parsed on the way
// into a new cache, as on a fresh start. The previous run's cache is let go with the clock
// stopped.
void BM_FontWallColdCache(benchmark::State& bench) {
  int failed = 0;
  std::optional<fonts::FontCache> figFonts;
  for (auto _ : bench) {
    bench.PauseTiming();
    figFonts.emplace();
    bench.ResumeTiming();
    failed = renderWall(*figFonts);
  }
  bench.counters["tiles"] = static_cast<double>(fonts::CatalogueFonts.size());
  bench.counters["failed"] = failed;
}
BENCHMARK(BM_FontWallColdCache)->Unit(benchmark::kMillisecond);

// The first screen of a freshly opened wall in a 1200 x 800 window: the tiles in view and within
// the 200 px margin below, each font read and parsed, as the browser's wall does it.
void BM_FontWallFirstScreenCold(benchmark::State& bench) {
  const auto tiles = static_cast<std::size_t>(bench.range(0));
  std::optional<fonts::FontCache> figFonts;
  for (auto _ : bench) {
    bench.PauseTiming();
    figFonts.emplace();
    bench.ResumeTiming();
    benchmark::DoNotOptimize(renderWall(*figFonts, tiles));
  }
  bench.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_FontWallFirstScreenCold)->Arg(40)->Unit(benchmark::kMillisecond);

// The wall opened again later in the run: every font is loaded, only the renders remain.
void BM_FontWallWarmCache(benchmark::State& bench) {
  fonts::FontCache figFonts;
  renderWall(figFonts);
  int failed = 0;
  for (auto _ : bench) {
    failed = renderWall(figFonts);
  }
  bench.counters["tiles"] = static_cast<double>(fonts::CatalogueFonts.size());
  bench.counters["failed"] = failed;
}
BENCHMARK(BM_FontWallWarmCache)->Unit(benchmark::kMillisecond);

// One request with everything on: a frame with a title, the gradient shadow, padding 2 and
// every effect, in the default font.
void BM_FullyDecoratedGeneration(benchmark::State& bench) {
  PartialGenerationOptions options;
  options.border = "double";
  options.borderTitle = "GREETS";
  options.shadow = true;
  options.shadowStyle = "gradient";
  options.padding = 2;
  EffectSettings effects;
  effects.rainbow = true;
  effects.reflection = true;
  effects.scanlines = true;
  effects.verticalStretch = true;
  effects.glitch = true;
  effects.outline = true;
  effects.petscii = true;
  effects.leetSpeak = true;
  effects.scrollText = true;
  options.effects = effects;
  std::size_t size = 0;
  fonts::FontCache figFonts;
  for (auto _ : bench) {
    Result<std::string> art = generateArt("Quillon", options, figFonts, builtinSource);
    if (!art) {
      bench.SkipWithError(art.error().message.c_str());
      return;
    }
    size = art->size();
    benchmark::DoNotOptimize(art);
  }
  bench.counters["art_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_FullyDecoratedGeneration)->Unit(benchmark::kMicrosecond);

// The same text with the defaults only, to show what the decorations add.
void BM_PlainGeneration(benchmark::State& bench) {
  fonts::FontCache figFonts;
  for (auto _ : bench) {
    Result<std::string> art = generateArt("Quillon", {}, figFonts, builtinSource);
    if (!art) {
      bench.SkipWithError(art.error().message.c_str());
      return;
    }
    benchmark::DoNotOptimize(art);
  }
}
BENCHMARK(BM_PlainGeneration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon::generate
