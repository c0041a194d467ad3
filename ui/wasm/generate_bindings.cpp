// Art generation: options records, frames, shadows, effects, transforms and the rainbow rule.
#include <emscripten/bind.h>

#include <climits>

#include "core/generate/border_styles.h"
#include "core/generate/effects.h"
#include "core/generate/frames.h"
#include "core/generate/option_fields.h"
#include "core/generate/options.h"
#include "core/generate/rainbow.h"
#include "core/generate/shadows.h"
#include "core/generate/transforms.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/generation_values.h"
#include "ui/wasm/js_values.h"

namespace quillon::wasm {
namespace {

// Each call builds a new object, so the page may change what it gets without touching the
// defaults.
val defaultGenerationOptionsJs() {
  return optionsToJs(generate::DefaultGenerationOptions);
}

// Two merges in a fixed order: base over the defaults, then partial over that. A key given as 4 in
// base and 2 in partial ends as 2. Base is itself read as a partial record, so an old or
// incomplete stored object still yields a full set of options.
val mergeOptionsJs(const val& base, const val& partial) {
  generate::GenerationOptions merged =
      generate::mergeOptions(generate::DefaultGenerationOptions, partialOptionsFromJs(base));
  return optionsToJs(generate::mergeOptions(merged, partialOptionsFromJs(partial)));
}

std::string padArtJs(const std::string& art, int n) {
  return generate::padArt(art, n);
}

// The colour of a single cell. To paint a whole art, rainbowPaletteJs gives all the colours in one
// call instead of one call per cell.
std::string rainbowColorJs(int row,
                           int column,
                           int lineCount,
                           int longest,
                           const std::string& style) {
  return std::string(generate::rainbowColor(row, column, lineCount, longest, style));
}

// The preview's rainbow style for an effects record: its style (horizontal when unset) while the
// rainbow is on, undefined otherwise.
val rainbowEffectOfJs(const val& effects) {
  // The record is read field by field, and a null or undefined one leaves every field unset
  // instead of throwing.
  generate::EffectSettings e = effectsFromJs(effects);
  return generate::isOn(e.rainbow) ? val(generate::rainbowStyleOf(e)) : val::undefined();
}

std::string frameArtJs(const std::string& art,
                       const std::string& styleId,
                       int minWidth,
                       const val& title,
                       const val& customChars) {
  // A title that is not a string counts as absent, while an empty string is still passed on as a
  // title. The custom characters are read in the same way.
  std::optional<std::string> t = title.isString() ? std::optional(textFromJs(title)) : std::nullopt;
  std::optional<std::string> c =
      customChars.isString() ? std::optional(textFromJs(customChars)) : std::nullopt;
  // The views point into t and c, which own the text, so both must stay alive until frameArt
  // returns. Making a view from a temporary string would leave it dangling.
  return generate::frameArt(art, styleId, minWidth,
                            t ? std::optional<std::string_view>(*t) : std::nullopt,
                            c ? std::optional<std::string_view>(*c) : std::nullopt);
}

// The two flags bear the names of frameArt's optional arguments, so the page can ask about a style
// before it offers those inputs.
val frameFieldsJs(const std::string& styleId) {
  const generate::FrameFields fields = generate::frameFieldsOf(styleId);
  val out = val::object();
  out.set("customCharacters", fields.customCharacters);
  out.set("title", fields.title);
  return out;
}

std::string fillPatternJs(const std::string& pattern, int n) {
  return generate::fillPattern(std::string_view(pattern), n);
}

// Choices as [{id, label}], in order.
template <std::size_t N>
val choiceList(const std::array<std::string_view, N>& ids,
               const std::array<std::string_view, N>& labels) {
  // Ids and labels are paired by index, so both tables must keep the same order. Sharing N makes
  // tables of different lengths fail to compile, but a swapped order would go unnoticed.
  val list = val::array();
  for (std::size_t i = 0; i < N; ++i) {
    // A new object per choice: push stores a reference, so reusing one object would leave the list
    // full of copies of the last choice.
    val entry = val::object();
    entry.set("id", str(ids[i]));
    entry.set("label", str(labels[i]));
    list.call<void>("push", entry);
  }
  return list;
}

val shadowStylesJs() {
  return choiceList(generate::ShadowStyles, generate::ShadowStyleLabels);
}

val shadowDirectionsJs() {
  return choiceList(generate::ShadowDirections, generate::ShadowDirectionLabels);
}

// The rainbow of a whole art: the cell at (row, column) has
// colours[row * rowStep + column * columnStep].
val rainbowPaletteJs(int lineCount, int longest, const std::string& style) {
  // The steps and the colours belong together and hold only for this lineCount, longest and style.
  // With rowStep 1 and columnStep 2, the cell at row 3, column 4 has colours[3 * 1 + 4 * 2], which
  // is colours[11]. When the art changes size, the palette must be asked for again.
  const generate::RainbowPalette palette = generate::rainbowPalette(lineCount, longest, style);
  val out = val::object();
  out.set("rowStep", palette.rowStep);
  out.set("columnStep", palette.columnStep);
  out.set("colours", stringArray(palette.colours));
  return out;
}

// The result is nested two deep: [{name, styles: [{id, label, preview}]}], with groups and styles
// in the order of the core's table.
val borderGroupsJs() {
  val groups = val::array();
  for (const auto& group : generate::BorderGroups) {
    val styles = val::array();
    for (const auto& choice : group.styles) {
      val entry = val::object();
      entry.set("id", str(choice.id));
      entry.set("label", str(choice.label));
      entry.set("preview", str(choice.preview));
      styles.call<void>("push", entry);
    }
    val entry = val::object();
    entry.set("name", str(group.name));
    entry.set("styles", styles);
    groups.call<void>("push", entry);
  }
  return groups;
}

std::string applyShadowJs(const std::string& art,
                          const std::string& style,
                          const std::string& direction) {
  return generate::applyShadow(art, style, direction);
}

std::string applyEffectsJs(const std::string& art, const val& effects) {
  // A wrongly typed effect is read as unset, so one bad key does not stop the other effects from
  // being applied.
  return generate::applyEffects(art, effectsFromJs(effects));
}

std::string mirrorHorizontalJs(const std::string& art) {
  return generate::mirrorHorizontal(art);
}

std::string mirrorVerticalJs(const std::string& art) {
  return generate::mirrorVertical(art);
}

std::string makeSymmetricJs(const std::string& art) {
  return generate::makeSymmetric(art);
}

// The effects record's rows: [{name, kind, least, most, fallback, label, description, cliName,
// switchedBy}], kind "text", "number" or "flag".
val effectFieldsJs() {
  val list = val::array();
  for (const generate::OptionField& field : generate::EffectFields) {
    val entry = val::object();
    entry.set("name", str(field.name));
    // Anything that is neither a flag nor a number is reported as "text", so a new field kind
    // among the effects needs its own branch here.
    entry.set("kind", str(field.kind == generate::FieldKind::Flag     ? "flag"
                          : field.kind == generate::FieldKind::Number ? "number"
                                                                      : "text"));
    // The limits and the fallback are written for every row whatever its kind, so a reader should
    // look at kind first.
    entry.set("least", field.least);
    entry.set("most", field.most);
    entry.set("fallback", field.fallback);
    entry.set("label", str(field.label));
    entry.set("description", str(field.description));
    entry.set("cliName", str(field.cliName));
    entry.set("switchedBy", str(field.switchedBy));
    list.call<void>("push", entry);
  }
  return list;
}

// The transforms as [{id, label, name}], in the FX tab's order.
val transformChoicesJs() {
  val list = val::array();
  for (const generate::TransformChoice& transform : generate::Transforms) {
    val entry = val::object();
    entry.set("id", str(transform.id));
    entry.set("label", str(transform.label));
    entry.set("name", str(transform.name));
    list.call<void>("push", entry);
  }
  return list;
}

// The id comes first and the art second, the reverse of applyShadow and applyEffects. Both are
// strings, so swapped arguments would not be caught by their type.
std::string applyTransformJs(const std::string& id, const std::string& art) {
  return generate::applyTransform(id, art);
}

val rainbowStylesJs() {
  return stringArray(generate::RainbowStyles);
}

}  // namespace

// The functions are registered under the names the page calls, so renaming one here breaks its
// callers without a compile error. The braces after some of them hold limits: the argument's
// position counted from zero, the least and the most value. INT_MIN leaves the lower end open.
EMSCRIPTEN_BINDINGS(quillon_generate) {
  checkedFunction("defaultGenerationOptions", &defaultGenerationOptionsJs);
  checkedFunction("mergeOptions", &mergeOptionsJs);
  // Position 1 is n. Only the upper end is limited, because n sets how much text is produced, so a
  // negative n still reaches padArt.
  checkedFunction("padArt", &padArtJs, {{1, INT_MIN, generate::MostPadding}});
  checkedFunction("rainbowColor", &rainbowColorJs);
  // Both dimensions are limited here because the list of colours grows with them. rainbowColor has
  // no such limits, as it returns one colour whatever the size.
  checkedFunction("rainbowPalette", &rainbowPaletteJs,
                  {{0, INT_MIN, generate::MostLineWidth}, {1, INT_MIN, generate::MostLineWidth}});
  checkedFunction("rainbowEffectOf", &rainbowEffectOfJs);
  checkedFunction("rainbowStyles", &rainbowStylesJs);
  checkedFunction("effectFields", &effectFieldsJs);
  // Position 2 is minWidth, after the art and the style. A parameter added before it would shift
  // the limit onto the wrong argument.
  checkedFunction("frameArt", &frameArtJs, {{2, INT_MIN, generate::MostLineWidth}});
  checkedFunction("frameFields", &frameFieldsJs);
  checkedFunction("fillPattern", &fillPatternJs, {{1, INT_MIN, generate::MostLineWidth}});
  checkedFunction("borderGroups", &borderGroupsJs);
  checkedFunction("shadowStyles", &shadowStylesJs);
  checkedFunction("shadowDirections", &shadowDirectionsJs);
  checkedFunction("applyShadow", &applyShadowJs);
  checkedFunction("applyEffects", &applyEffectsJs);
  checkedFunction("mirrorHorizontal", &mirrorHorizontalJs);
  checkedFunction("mirrorVertical", &mirrorVerticalJs);
  checkedFunction("makeSymmetric", &makeSymmetricJs);
  checkedFunction("transformChoices", &transformChoicesJs);
  checkedFunction("applyTransform", &applyTransformJs);
}

}  // namespace quillon::wasm
