// The generation pipeline and the Simple panel's rules (generation, batch, stored settings). Both
// read fonts through the source of fetched texts; an answer carries the ids it missed (`wanted`) so
// the interface can fetch them and call again.
#include <emscripten/bind.h>

#include "core/generate/batch.h"
#include "core/generate/persisted_settings.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/generation_values.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

val generateArtJs(const std::string& text, const val& options, const val& texts) {
  std::vector<std::string> wanted;
  val out = stringResult(
      generate::generateArt(text, partialOptionsFromJs(options), sourceFrom(texts, wanted)));
  out.set("wanted", stringArray(wanted));
  return out;
}

val generateSimpleArtJs(const std::string& text, const val& options, const val& texts) {
  std::vector<std::string> wanted;
  generate::GenerationOptions complete =
      generate::mergeOptions(generate::DefaultGenerationOptions, partialOptionsFromJs(options));
  generate::SimpleArt result = generate::generateWithFallback(
      text, complete, generate::pipelineRenderer(sourceFrom(texts, wanted)));
  val out = val::object();
  out.set("art", result.art);
  out.set("warning", result.warning ? val(*result.warning) : val::undefined());
  out.set("wanted", stringArray(wanted));
  return out;
}

val fontsToReadForJs(const val& options) {
  return stringArray(generate::fontsToReadFor(partialOptionsFromJs(options)));
}

val suggestFontsJs(const std::string& text) {
  return stringArray(generate::suggestFonts(text));
}

bool batchWantedJs(const std::string& text, int fontCount) {
  return generate::batchWanted(text, fontCount > 0 ? static_cast<std::size_t>(fontCount) : 0);
}

// Entries as [{font, art}], `art` missing for a font whose render failed.
std::string batchArtJs(const val& entries) {
  std::vector<generate::BatchEntry> list;
  const int count = isAbsent(entries) ? 0 : entries["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    val entry = entries[i];
    list.push_back({optionalString(entry, "font").value_or(""), optionalString(entry, "art")});
  }
  return generate::batchArt(list);
}

std::string restoredTextJs(const val& stored) {
  return generate::restoredText(stored.isString() ? std::optional(stored.as<std::string>())
                                                  : std::nullopt);
}

// `storedOptions`: the parsed "quillon-options", or null/undefined when nothing is stored.
val restoredOptionsJs(const val& storedFont, const val& storedOptions) {
  std::optional<std::string> font =
      storedFont.isString() ? std::optional(storedFont.as<std::string>()) : std::nullopt;
  std::optional<generate::PartialGenerationOptions> options;
  if (!isAbsent(storedOptions)) {
    options = partialOptionsFromJs(storedOptions);
  }
  return optionsToJs(generate::restoredOptions(font, options));
}

val persistedOptionKeysJs() {
  return stringArray(generate::PersistedOptionKeys);
}

val optionRangesJs() {
  auto range = [](int min, int max) {
    val out = val::object();
    out.set("min", min);
    out.set("max", max);
    return out;
  };
  val out = val::object();
  out.set("width", range(generate::MinWidthOption, generate::MaxWidthOption));
  out.set("padding", range(generate::MinPaddingOption, generate::MaxPaddingOption));
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_pipeline) {
  using emscripten::function;
  function("generateArt", &generateArtJs);
  function("generateSimpleArt", &generateSimpleArtJs);
  function("fontsToReadFor", &fontsToReadForJs);
  function("suggestFonts", &suggestFontsJs);
  function("digitsWarning", &generate::digitsWarning);
  function("unsupportedWarning", &generate::unsupportedWarning);
  function("failureWarning", &generate::failureWarning);
  function("batchWanted", &batchWantedJs);
  function("batchArt", &batchArtJs);
  function("restoredText", &restoredTextJs);
  function("restoredOptions", &restoredOptionsJs);
  function("persistedOptionKeys", &persistedOptionKeysJs);
  function("optionRanges", &optionRangesJs);
}

}  // namespace quillon::wasm
