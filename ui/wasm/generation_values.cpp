/*
 * Carries generation options and effect settings between JavaScript objects and the core's
 * structs. Reading goes through a shape, a fixed list of keys with the kind of value expected,
 * whose fields are fetched together and then picked out by enumerator. Writing sets the keys one
 * by one and leaves out empty optionals, so what was unset reads back as unset. The options record
 * nests the effects record in both directions.
 */
#include "ui/wasm/generation_values.h"

namespace quillon::wasm {
namespace {

// Tests whether a value is there, not what it is: false and 0 are written, and only an empty
// optional leaves its key out.
template <typename T>
void setOptional(val& out, const char* key, const std::optional<T>& value) {
  if (value) {
    out.set(key, *value);
  }
}

}  // namespace

// The effects record's keys, read in one call.
enum EffectField : std::size_t {
  // Each enumerator is the index of its row in effectsShape, from Rainbow at 0 to ScrollWidth at
  // 13, so a new field must go in at the same place in both. A slip between kinds reads as absent,
  // but one between neighbours of the same kind, such as Outline and Petscii, silently swaps their
  // values.
  Rainbow,
  RainbowStyle,
  Reflection,
  ReflectionDepth,
  Scanlines,
  VerticalStretch,
  Glitch,
  GlitchIntensity,
  Outline,
  Petscii,
  LeetSpeak,
  LeetLevel,
  ScrollText,
  ScrollWidth,
};
const ObjectFields::Shape& effectsShape() {
  using Kind = ObjectFields::Kind;
  // Built on first use and then kept, because making a shape pushes its keys into a JavaScript
  // array. The constructor aborts when there are more keys than kMostFields.
  static const ObjectFields::Shape shape{
      {"rainbow", Kind::Bool},    {"rainbowStyle", Kind::String},
      {"reflection", Kind::Bool}, {"reflectionDepth", Kind::Number},
      {"scanlines", Kind::Bool},  {"verticalStretch", Kind::Bool},
      {"glitch", Kind::Bool},     {"glitchIntensity", Kind::Number},
      {"outline", Kind::Bool},    {"petscii", Kind::Bool},
      {"leetSpeak", Kind::Bool},  {"leetLevel", Kind::Number},
      {"scrollText", Kind::Bool}, {"scrollWidth", Kind::Number}};
  return shape;
}

generate::EffectSettings effectsFromJs(const val& o) {
  // The constructor does all the reading; the getters below only look at what it fetched.
  const ObjectFields f(effectsShape(), o);
  generate::EffectSettings e;
  e.rainbow = f.boolean(Rainbow);
  e.rainbowStyle = f.string(RainbowStyle);
  e.reflection = f.boolean(Reflection);
  // Fractions are cut toward zero, so 2.7 gives 2. NaN and numbers outside the range of int, such
  // as 3000000000, give an empty optional.
  e.reflectionDepth = f.integer(ReflectionDepth);
  e.scanlines = f.boolean(Scanlines);
  e.verticalStretch = f.boolean(VerticalStretch);
  e.glitch = f.boolean(Glitch);
  e.glitchIntensity = f.integer(GlitchIntensity);
  e.outline = f.boolean(Outline);
  e.petscii = f.boolean(Petscii);
  e.leetSpeak = f.boolean(LeetSpeak);
  e.leetLevel = f.integer(LeetLevel);
  e.scrollText = f.boolean(ScrollText);
  e.scrollWidth = f.integer(ScrollWidth);
  return e;
}

val effectsToJs(const generate::EffectSettings& e) {
  val out = val::object();
  setOptional(out, "rainbow", e.rainbow);
  setOptional(out, "rainbowStyle", e.rainbowStyle);
  setOptional(out, "reflection", e.reflection);
  setOptional(out, "reflectionDepth", e.reflectionDepth);
  setOptional(out, "scanlines", e.scanlines);
  setOptional(out, "verticalStretch", e.verticalStretch);
  setOptional(out, "glitch", e.glitch);
  setOptional(out, "glitchIntensity", e.glitchIntensity);
  setOptional(out, "outline", e.outline);
  setOptional(out, "petscii", e.petscii);
  setOptional(out, "leetSpeak", e.leetSpeak);
  setOptional(out, "leetLevel", e.leetLevel);
  setOptional(out, "scrollText", e.scrollText);
  setOptional(out, "scrollWidth", e.scrollWidth);
  return out;
}

// A generation request's keys, read in one call; the effects, when there are any, in a second.
enum OptionField : std::size_t {
  // These index the rows of optionsShape in the same way, from Font at 0 to Effects at 11.
  Font,
  HorizontalLayout,
  VerticalLayout,
  Width,
  Border,
  BorderTitle,
  CustomBorderChars,
  Shadow,
  ShadowStyle,
  ShadowDirection,
  Padding,
  Effects,
};
const ObjectFields::Shape& optionsShape() {
  using Kind = ObjectFields::Kind;
  // The effects are of kind Any, which records only that something is there; the nested object has
  // to be read separately.
  static const ObjectFields::Shape shape{{"font", Kind::String},
                                         {"horizontalLayout", Kind::String},
                                         {"verticalLayout", Kind::String},
                                         {"width", Kind::Number},
                                         {"border", Kind::String},
                                         {"borderTitle", Kind::String},
                                         {"customBorderChars", Kind::String},
                                         {"shadow", Kind::Bool},
                                         {"shadowStyle", Kind::String},
                                         {"shadowDirection", Kind::String},
                                         {"padding", Kind::Number},
                                         {"effects", Kind::Any}};
  return shape;
}

generate::PartialGenerationOptions partialOptionsFromJs(const val& o) {
  const ObjectFields f(optionsShape(), o);
  generate::PartialGenerationOptions p;
  p.font = f.string(Font);
  p.horizontalLayout = f.string(HorizontalLayout);
  p.verticalLayout = f.string(VerticalLayout);
  p.width = f.integer(Width);
  p.border = f.string(Border);
  p.borderTitle = f.string(BorderTitle);
  p.customBorderChars = f.string(CustomBorderChars);
  p.shadow = f.boolean(Shadow);
  p.shadowStyle = f.string(ShadowStyle);
  p.shadowDirection = f.string(ShadowDirection);
  p.padding = f.integer(Padding);
  // Null and undefined count as missing and leave `p.effects` unset. An empty object counts as
  // present and gives settings with every field empty.
  if (f.present(Effects)) {
    p.effects = effectsFromJs(o[jsKey("effects")]);
  }
  return p;
}

// The keys must match those in optionsShape, since mergeOptionsJs may be given such an object back
// as its base.
val optionsToJs(const generate::GenerationOptions& g) {
  val out = val::object();
  out.set("font", g.font);
  out.set("horizontalLayout", g.horizontalLayout);
  out.set("verticalLayout", g.verticalLayout);
  out.set("width", g.width);
  out.set("border", g.border);
  setOptional(out, "borderTitle", g.borderTitle);
  setOptional(out, "customBorderChars", g.customBorderChars);
  out.set("shadow", g.shadow);
  out.set("shadowStyle", g.shadowStyle);
  out.set("shadowDirection", g.shadowDirection);
  out.set("padding", g.padding);
  // Written even when no effect is set, as an empty object, so a reader can look inside `effects`
  // without testing for it first.
  out.set("effects", effectsToJs(g.effects));
  return out;
}

}  // namespace quillon::wasm
