// Font engine benchmarks: parsing the whole built-in pack, rendering from one word up to two
// thousand lines, and the memory the parsed pack holds. Goals: all 194 fonts parse in under
// 15 ms and hold under 32 MB.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/font_cache.h"
#include "core/fonts/font_parser.h"
#include "core/fonts/layout.h"
#include "pack/builtin_fonts.h"

namespace quillon::fonts {
namespace {

// A paragraph of about a hundred words, wrapped into many figure lines at width 80.
std::string paragraph() {
  return "Quillon turns a few words into a banner for the top of a release note, a bulletin board "
         "file description or the opening screen of a demo. Pick a font, a frame and a shadow, "
         "switch on an effect or two and the art is ready to copy, save or paint over cell by "
         "cell. Every font is read the first time it is used and kept for the rest of the run, "
         "so trying the next one costs only the layout of the text: glyphs slide together until "
         "they touch or share a cell, long lines break where the width runs out, and the lines "
         "stack into one block.";
}

// `lines` lines of `words` words each, drawn from a small list by a fixed linear congruential
// sequence. scripts/bench.sh writes the same text for the command-line comparison.
std::string manyLines(int lines, int words) {
  static constexpr std::string_view kWords[] = {
      "pixel",  "scroll",  "demo",  "greets", "raster", "copper", "sprite", "vector",
      "plasma", "tracker", "intro", "crack",  "party",  "logo",   "font",   "shade",
  };
  std::uint64_t seed = 1;
  std::string text;
  for (int line = 0; line < lines; ++line) {
    if (line > 0) {
      text += '\n';
    }
    for (int word = 0; word < words; ++word) {
      seed = (seed * 1664525U + 1013904223U) % 4294967296U;
      if (word > 0) {
        text += ' ';
      }
      text += kWords[(seed / 65536) % std::size(kWords)];
    }
  }
  return text;
}

struct FontText {
  std::string id;
  std::string text;
};

// Every built-in font text, decompressed once so that the parse benchmarks time parsing only.
const std::vector<FontText>& builtinTexts() {
  static const std::vector<FontText> texts = [] {
    std::vector<FontText> all;
    for (const std::string& id : builtinFontIds()) {
      all.push_back({id, readBuiltinFont(id).value_or("")});
    }
    return all;
  }();
  return texts;
}

std::int64_t totalBytes(const std::vector<FontText>& texts) {
  std::int64_t bytes = 0;
  for (const FontText& font : texts) {
    bytes += static_cast<std::int64_t>(font.text.size());
  }
  return bytes;
}

// The benchmark program's cache, as a face keeps one for its whole run.
FontCache& figFonts() {
  static FontCache cache;
  return cache;
}

// A built-in font's record in the cache, parsed now unless an earlier benchmark left it there.
const FontRecord* cacheBuiltin(std::string_view id, benchmark::State& bench) {
  if (const FontRecord* cached = figFonts().findFont(id)) {
    return cached;
  }
  std::optional<std::string> text = readBuiltinFont(id);
  if (!text || !figFonts().parseFont(id, *text)) {
    bench.SkipWithError(("cannot load the built-in font " + std::string(id)).c_str());
    return nullptr;
  }
  return figFonts().findFont(id);
}

// Parsing every font text into its record. The records are freed with the clock stopped: a
// run parses each font once and keeps it, so only a benchmark ever pays for taking them down.
void BM_ParseAllFonts(benchmark::State& bench) {
  const std::vector<FontText>& texts = builtinTexts();
  std::vector<FontRecord> records;
  records.reserve(texts.size());
  for (auto _ : bench) {
    for (const FontText& font : texts) {
      Result<FontRecord> record = parseFontText(font.text);
      if (!record) {
        bench.SkipWithError((font.id + ": " + record.error().message).c_str());
        return;
      }
      records.push_back(std::move(record).value());
    }
    bench.PauseTiming();
    records.clear();
    bench.ResumeTiming();
  }
  bench.counters["fonts"] = static_cast<double>(texts.size());
  bench.SetBytesProcessed(bench.iterations() * totalBytes(texts));
}
BENCHMARK(BM_ParseAllFonts)->Unit(benchmark::kMillisecond);

// The parse as the WebAssembly core's `parseFont` does it, which its benchmark is compared with:
// each text parsed into the cache under its name, replacing (and so freeing) the record an
// earlier round left there.
void BM_ParseAllFontsIntoCache(benchmark::State& bench) {
  const std::vector<FontText>& texts = builtinTexts();
  FontCache cache;
  for (auto _ : bench) {
    for (const FontText& font : texts) {
      Result<FontOptions> parsed = cache.parseFont(font.id, font.text);
      if (!parsed) {
        bench.SkipWithError((font.id + ": " + parsed.error().message).c_str());
        return;
      }
      benchmark::DoNotOptimize(parsed);
    }
  }
  bench.counters["fonts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_ParseAllFontsIntoCache)->Unit(benchmark::kMillisecond);

// What a load of every font costs the loader: each text decompressed from the embedded pack and
// parsed into the cache, replacing the record an earlier load left there.
void BM_ReadAndParseAllFonts(benchmark::State& bench) {
  const std::vector<std::string> ids = builtinFontIds();
  for (auto _ : bench) {
    for (const std::string& id : ids) {
      std::optional<std::string> text = readBuiltinFont(id);
      if (!text || !figFonts().parseFont(id, *text)) {
        bench.SkipWithError(("cannot load the built-in font " + id).c_str());
        return;
      }
    }
  }
  bench.counters["fonts"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_ReadAndParseAllFonts)->Unit(benchmark::kMillisecond);

// Bytes the allocator has handed out and not taken back.
double heapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
#else
  return 0;
#endif
}

double residentSet() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The records of all 194 fonts, as the cache holds them once every font has been used. The
// records are kept in a list of their own, so that what earlier benchmarks left in the cache
// does not hide the growth; the heap counter is the figure to read, the resident set only shows
// how much of it was fresh memory.
void BM_MemoryAllFontsCached(benchmark::State& bench) {
  const std::vector<FontText>& texts = builtinTexts();
  constexpr double kMegabyte = 1024.0 * 1024.0;
  double heap = 0;
  double resident = 0;
  for (auto _ : bench) {
    const double heapBefore = heapInUse();
    const double residentBefore = residentSet();
    std::vector<FontRecord> records;
    records.reserve(texts.size());
    for (const FontText& font : texts) {
      Result<FontRecord> record = parseFontText(font.text);
      if (!record) {
        bench.SkipWithError((font.id + ": " + record.error().message).c_str());
        return;
      }
      records.push_back(std::move(record).value());
    }
    heap = heapInUse() - heapBefore;
    resident = residentSet() - residentBefore;
    benchmark::DoNotOptimize(records.data());
  }
  bench.counters["heap_MB"] = heap / kMegabyte;
  bench.counters["rss_MB"] = resident / kMegabyte;
  bench.counters["fonts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_MemoryAllFontsCached)->Unit(benchmark::kMillisecond)->Iterations(1);

// A render as a face asks for one, by the font's name and with its options made for the call,
// as the WebAssembly core's `renderText` does with the page's request.
void renderBenchmark(benchmark::State& bench,
                     const std::string& input,
                     const std::string& font,
                     std::optional<int> width) {
  if (!cacheBuiltin(font, bench)) {
    return;
  }
  std::size_t rows = 0;
  for (auto _ : bench) {
    Result<const FontRecord*> record = figFonts().resolve(font);
    if (!record) {
      bench.SkipWithError(record.error().message.c_str());
      return;
    }
    const RenderOptions options{"default", "default", width};
    std::string art = renderText(**record, input, options);
    rows = static_cast<std::size_t>(std::count(art.begin(), art.end(), '\n')) + 1;
    benchmark::DoNotOptimize(art);
  }
  bench.counters["rows"] = static_cast<double>(rows);
  bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(input.size()));
}

// What one keystroke in the Simple panel costs the engine.
void BM_RenderShortWord(benchmark::State& bench, const char* font) {
  renderBenchmark(bench, "Hello", font, 80);
}
BENCHMARK_CAPTURE(BM_RenderShortWord, standard, "Standard")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderShortWord, stronger_than_all, "Stronger Than All")
    ->Unit(benchmark::kMicrosecond);

// A paragraph broken into many figure lines, each stacked under the one before.
void BM_RenderWrappedParagraph(benchmark::State& bench, const char* font) {
  renderBenchmark(bench, paragraph(), font, 80);
}
BENCHMARK_CAPTURE(BM_RenderWrappedParagraph, standard, "Standard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderWrappedParagraph, stronger_than_all, "Stronger Than All")
    ->Unit(benchmark::kMillisecond);

// The command-line comparison's work in one call: 2,000 lines of four words at width 200.
void BM_Render2000Lines(benchmark::State& bench) {
  renderBenchmark(bench, manyLines(2000, 4), "Standard", 200);
}
BENCHMARK(BM_Render2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon::fonts
