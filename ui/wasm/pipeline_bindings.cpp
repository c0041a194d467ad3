// The generation pipeline and the Simple panel's rules (generation, batch, stored settings). Both
// read fonts through the source of fetched texts; an answer carries the ids it missed (`wanted`) so
// the interface can fetch them and call again.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include "core/generate/batch.h"
#include "core/generate/persisted_settings.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/generation_values.h"
#include "ui/wasm/js_values.h"

// The stored text as JSON: {value} with what JSON.parse read, or null when the text is not JSON.
EM_JS(emscripten::EM_VAL, parseStoredJson, (const char* text), {
  try {
    // The wrapper object keeps two cases apart: the stored text "null" gives {value: null}, while
    // text that can't be parsed gives a bare null.
    return Emval.toHandle({value : JSON.parse(UTF8ToString(text))});
  } catch (error) {
    return Emval.toHandle(null);
  }
});

namespace quillon::wasm {
namespace {

val generateSimpleArtJs(const std::string& text, const val& options, const val& texts) {
  // Collects the ids of missing fonts while the renderer runs, so it must outlive the generation
  // call and is read only after that call returns.
  std::vector<std::string> wanted;
  generate::GenerationOptions complete =
      generate::mergeOptions(generate::DefaultGenerationOptions, partialOptionsFromJs(options));
  generate::SimpleArt result = generate::generateWithFallback(
      text, complete, generate::pipelineRenderer(figFonts(), sourceFrom(texts, wanted)));
  val out = val::object();
  out.set("art", result.art);
  // Undefined stands for no warning, so a script can test the field directly.
  out.set("warning", result.warning ? val(*result.warning) : val::undefined());
  out.set(jsKey("wanted"), stringArray(wanted));
  return out;
}

// The options are passed on as given, without merging in the defaults as `generateSimpleArtJs`
// does.
val fontsToReadForJs(const val& options) {
  return stringArray(generate::fontsToReadFor(partialOptionsFromJs(options), figFonts()));
}

// embind passes no std::string_view: bound directly, these threw UnboundTypeError on every call.
std::string digitsWarningJs(const std::string& font) {
  return generate::digitsWarning(font);
}

std::string unsupportedWarningJs(const std::string& font) {
  return generate::unsupportedWarning(font);
}

std::string failureWarningJs(const std::string& font) {
  return generate::failureWarning(font);
}

val suggestFontsJs(const std::string& text) {
  return stringArray(generate::suggestFonts(text));
}

bool batchWantedJs(const std::string& text, int fontCount) {
  // A negative count is taken as 0. Cast directly, -1 would wrap to the largest unsigned value and
  // look like a huge batch.
  return generate::batchWanted(text, fontCount > 0 ? static_cast<std::size_t>(fontCount) : 0);
}

// Far more than the catalogue's fonts, which is what a batch renders.
constexpr int kMostBatchEntries = 10000;

// Entries as [{font, art}], `art` missing for a font whose render failed.
std::string batchArtJs(const val& entries) {
  std::vector<generate::BatchEntry> list;
  // A list's length as JavaScript has it: a hostile {length: 1e9} must not make a billion
  // entries, nor a length past int's range wrap.
  const std::optional<int> length = optionalInt(entries, "length");
  if (!entries.isArray() || !length) {
    return generate::batchArt(list);
  }
  const int count = *length;
  for (int i = 0; i < count; ++i) {
    val entry = entries[i];
    list.push_back({optionalString(entry, "font").value_or(""), optionalString(entry, "art")});
  }
  return generate::batchArt(list);
}

std::string restoredTextJs(const val& stored) {
  return generate::restoredText(stored.isString() ? std::optional(textFromJs(stored))
                                                  : std::nullopt);
}

generate::StoredValue storedValueFromJs(const val& v) {
  if (v.isTrue() || v.isFalse()) {
    return v.as<bool>();
  }
  if (v.isNumber()) {
    return v.as<double>();
  }
  if (v.isString()) {
    return textFromJs(v);
  }
  return {};
}

std::optional<generate::StoredOptions> storedOptionsFrom(const val& storedText) {
  if (!storedText.isString()) {
    return std::nullopt;
  }
  const val parsed = val::take_ownership(parseStoredJson(textFromJs(storedText).c_str()));
  generate::StoredOptions stored;
  stored.readable = !parsed.isNull();
  const val record = stored.readable ? parsed[jsKey("value")] : val::null();
  if (record.typeOf().as<std::string>() != "object" || record.isNull() ||
      val::global("Array").call<bool>("isArray", record)) {
    return stored;
  }
  for (std::string_view key : generate::PersistedOptionKeys) {
    const val name = str(key);
    if (record.call<bool>("hasOwnProperty", name)) {
      stored.keys.emplace(std::string(key), storedValueFromJs(record[name]));
    }
  }
  return stored;
}

// The stored "quillon-font" and "quillon-options" texts, null where nothing is stored.
val restoredOptionsJs(const val& storedFont, const val& storedOptions) {
  std::optional<std::string> font =
      storedFont.isString() ? std::optional(textFromJs(storedFont)) : std::nullopt;
  return optionsToJs(generate::restoredOptions(font, storedOptionsFrom(storedOptions)));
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
  checkedFunction("generateSimpleArt", &generateSimpleArtJs);
  checkedFunction("fontsToReadFor", &fontsToReadForJs);
  checkedFunction("suggestFonts", &suggestFontsJs);
  checkedFunction("digitsWarning", &digitsWarningJs);
  checkedFunction("unsupportedWarning", &unsupportedWarningJs);
  checkedFunction("failureWarning", &failureWarningJs);
  checkedFunction("batchWanted", &batchWantedJs);
  checkedFunction("batchArt", &batchArtJs, {{0, 0, kMostBatchEntries}});
  checkedFunction("restoredText", &restoredTextJs);
  checkedFunction("restoredOptions", &restoredOptionsJs);
  checkedFunction("persistedOptionKeys", &persistedOptionKeysJs);
  checkedFunction("optionRanges", &optionRangesJs);
}

}  // namespace quillon::wasm
