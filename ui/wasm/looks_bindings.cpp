// Ready-made looks and the greets builder: the mood and Auto Logo tables, the rules by which the
// Simple panel applies them, and `buildGreets`.
#include <emscripten/bind.h>

#include <climits>

#include <string>

#include "core/generate/greets.h"
#include "core/generate/moods.h"
#include "core/generate/options.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/generation_values.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

val moodPresetsJs() {
  val list = val::array();
  for (const generate::MoodPreset& mood : generate::MoodPresets) {
    val entry = val::object();
    entry.set("id", str(mood.id));
    entry.set("name", str(mood.name));
    entry.set("icon", str(mood.icon));
    entry.set("description", str(mood.description));
    entry.set("font", str(mood.font));
    entry.set("border", str(mood.border));
    entry.set("shadow", mood.shadow);
    entry.set("padding", mood.padding);
    entry.set("effects", effectsToJs(mood.effects));
    list.call<void>("push", entry);
  }
  return list;
}

// Scans the table in order and returns the first exact, case-sensitive match. The pointer refers
// to the table's own entry, not a copy, and is null for an unknown name, so each caller tests it
// before use.
const generate::AutoLogoStyle* findAutoLogoStyle(const std::string& name) {
  for (const generate::AutoLogoStyle& style : generate::AutoLogoStyles) {
    if (style.name == name) {
      return &style;
    }
  }
  return nullptr;
}

// The entries carry no id: `name` is the key that findAutoLogoStyle compares, so the interface
// must hand it back unchanged.
val autoLogoStylesJs() {
  val list = val::array();
  for (const generate::AutoLogoStyle& style : generate::AutoLogoStyles) {
    val entry = val::object();
    entry.set("name", str(style.name));
    entry.set("font", str(style.font));
    entry.set("border", str(style.border));
    entry.set("shadow", style.shadow);
    entry.set("effects", effectsToJs(style.effects));
    list.call<void>("push", entry);
  }
  return list;
}

// Lays the given options over the defaults, so the rules work on a complete set even when the
// interface sends a few keys. Any `activeMood` that isn't a string, null and undefined included,
// means no mood is active; an empty string still counts as one.
generate::MoodState moodStateFromJs(const val& options, const val& activeMood) {
  return {generate::mergeOptions(generate::DefaultGenerationOptions, partialOptionsFromJs(options)),
          activeMood.isString() ? std::optional(textFromJs(activeMood)) : std::nullopt};
}

// The inverse of moodStateFromJs: no active mood goes out as null, which reads back as no mood
// when the interface passes the state in again.
val moodStateToJs(const generate::MoodState& state) {
  val out = val::object();
  out.set("options", optionsToJs(state.options));
  out.set("activeMood", state.activeMood ? val(*state.activeMood) : val::null());
  return out;
}

// An unknown id or name leaves the state as it was.
val selectMoodJs(const val& options, const val& activeMood, const std::string& id) {
  const generate::MoodState state = moodStateFromJs(options, activeMood);
  const generate::MoodPreset* mood = generate::findMood(id);
  // Even for an unknown id the answer is a new object with the defaults filled in, not the
  // `options` object that was passed.
  return moodStateToJs(mood ? generate::selectMood(state, *mood) : state);
}

// Works as selectMoodJs does, but looks the style up by name in the Auto Logo table.
val useAutoLogoStyleJs(const val& options, const val& activeMood, const std::string& name) {
  const generate::MoodState state = moodStateFromJs(options, activeMood);
  const generate::AutoLogoStyle* style = findAutoLogoStyle(name);
  return moodStateToJs(style ? generate::useAutoLogoStyle(state, *style) : state);
}

// The font id goes to the rule as it came; nothing here checks that such a font exists.
val changeFontJs(const val& options, const val& activeMood, const std::string& font) {
  return moodStateToJs(generate::changeFont(moodStateFromJs(options, activeMood), font));
}

std::string autoLogoSampleJs(const std::string& text) {
  return generate::autoLogoSample(text);
}

// Answers undefined for an unknown name, so the caller must test the result before reading options
// from it.
val autoLogoPreviewOptionsJs(const std::string& name) {
  const generate::AutoLogoStyle* style = findAutoLogoStyle(name);
  if (!style) {
    return val::undefined();
  }
  const generate::PartialGenerationOptions p = generate::autoLogoPreviewOptions(*style);
  val out = val::object();
  // These five fields are dereferenced unchecked: autoLogoPreviewOptions has to set every one of
  // them for every style. Any other option it sets doesn't reach the interface until it is copied
  // here too.
  out.set("font", *p.font);
  out.set("border", *p.border);
  out.set("shadow", *p.shadow);
  out.set("width", *p.width);
  out.set("effects", effectsToJs(*p.effects));
  return out;
}

// `art`: the generated art, or undefined when the generation failed.
std::string autoLogoPreviewJs(const val& art, const std::string& name) {
  const generate::AutoLogoStyle* style = findAutoLogoStyle(name);
  if (!style) {
    // An unknown name still gives something to show: "Foo" comes back as "[Foo]", whatever `art`
    // holds.
    return "[" + name + "]";
  }
  // Turns the JavaScript convention into the Result the core expects: a string is a success, even
  // an empty one, and anything else becomes an error.
  Result<std::string> result =
      art.isString() ? Result<std::string>(textFromJs(art)) : Result<std::string>(Error{"failed"});
  return generate::autoLogoPreview(result, *style);
}

// A refusal by the core arrives as {ok: false, error} rather than as an exception, so the caller
// must check `ok` before using `value`.
val buildGreetsJs(const std::string& input, const std::string& style, int width) {
  return stringResult(generate::buildGreets(input, style, width));
}

std::string centerTextJs(const std::string& s, int n) {
  return generate::centerText(std::string_view(s), n);
}

// The parameters the pipeline uses for a record, absent keys at their defaults, so the FX tab's
// sliders show what applies.
val effectValuesOfJs(const val& effects) {
  // Goes through the same record type the core uses, so the two getters supply the defaults and
  // none are repeated here.
  const generate::EffectSettings e = effectsFromJs(effects);
  val out = val::object();
  out.set("reflectionDepth", generate::reflectionDepthOf(e));
  out.set("glitchIntensity", generate::glitchIntensityOf(e));
  return out;
}

val greetsStylesJs() {
  return stringArray(generate::GreetsStyles);
}

// Each pair of the table becomes {style, label}, in table order; `style` is the value to pass on,
// `label` the text to show.
val greetsStyleChoicesJs() {
  val choices = val::array();
  for (const auto& [style, label] : generate::GreetsStyleChoices) {
    val choice = val::object();
    choice.set("style", str(style));
    choice.set("label", str(label));
    choices.call<void>("push", choice);
  }
  return choices;
}

bool isBlankGreetsInputJs(const std::string& input) {
  return generate::isBlankGreetsInput(input);
}

}  // namespace

// The quoted names are what the interface calls, so renaming one breaks its callers even though
// the C++ still compiles.
EMSCRIPTEN_BINDINGS(quillon_looks) {
  checkedFunction("moodPresets", &moodPresetsJs);
  checkedFunction("autoLogoStyles", &autoLogoStylesJs);
  checkedFunction("selectMood", &selectMoodJs);
  checkedFunction("useAutoLogoStyle", &useAutoLogoStyleJs);
  checkedFunction("changeFont", &changeFontJs);
  checkedFunction("autoLogoSample", &autoLogoSampleJs);
  checkedFunction("autoLogoPreviewOptions", &autoLogoPreviewOptionsJs);
  checkedFunction("autoLogoPreview", &autoLogoPreviewJs);
  // The braces give a zero-based argument index with its lowest and highest value: 2 is `width`
  // here, and 1 is `n` for centerText below. INT_MIN leaves the low end open to whatever an int
  // can hold.
  checkedFunction("buildGreets", &buildGreetsJs, {{2, INT_MIN, generate::MostLineWidth}});
  checkedFunction("centerText", &centerTextJs, {{1, INT_MIN, generate::MostLineWidth}});
  checkedFunction("isBlankGreetsInput", &isBlankGreetsInputJs);
  checkedFunction("greetsStyles", &greetsStylesJs);
  checkedFunction("greetsStyleChoices", &greetsStyleChoicesJs);
  checkedFunction("effectValuesOf", &effectValuesOfJs);
}

}  // namespace quillon::wasm
