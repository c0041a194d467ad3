// The generation pipeline and the Simple panel's rules. Both read fonts through the source of
// fetched texts; an answer carries the ids it missed (`wanted`) so the interface can fetch them
// and call again.
#include <emscripten/bind.h>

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
}

}  // namespace quillon::wasm
