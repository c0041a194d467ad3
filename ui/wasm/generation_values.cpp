#include "ui/wasm/generation_values.h"

namespace quillon::wasm {
namespace {

template <typename T>
void setOptional(val& out, const char* key, const std::optional<T>& value) {
  if (value) {
    out.set(key, *value);
  }
}

}  // namespace

generate::EffectSettings effectsFromJs(const val& o) {
  generate::EffectSettings e;
  e.rainbow = optionalBool(o, "rainbow");
  e.rainbowStyle = optionalString(o, "rainbowStyle");
  e.reflection = optionalBool(o, "reflection");
  e.reflectionDepth = optionalInt(o, "reflectionDepth");
  e.scanlines = optionalBool(o, "scanlines");
  e.verticalStretch = optionalBool(o, "verticalStretch");
  e.glitch = optionalBool(o, "glitch");
  e.glitchIntensity = optionalInt(o, "glitchIntensity");
  e.outline = optionalBool(o, "outline");
  e.petscii = optionalBool(o, "petscii");
  e.leetSpeak = optionalBool(o, "leetSpeak");
  e.leetLevel = optionalInt(o, "leetLevel");
  e.scrollText = optionalBool(o, "scrollText");
  e.scrollWidth = optionalInt(o, "scrollWidth");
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

generate::PartialGenerationOptions partialOptionsFromJs(const val& o) {
  generate::PartialGenerationOptions p;
  p.font = optionalString(o, "font");
  p.horizontalLayout = optionalString(o, "horizontalLayout");
  p.verticalLayout = optionalString(o, "verticalLayout");
  p.width = optionalInt(o, "width");
  p.border = optionalString(o, "border");
  p.borderTitle = optionalString(o, "borderTitle");
  p.customBorderChars = optionalString(o, "customBorderChars");
  p.shadow = optionalBool(o, "shadow");
  p.shadowStyle = optionalString(o, "shadowStyle");
  p.shadowDirection = optionalString(o, "shadowDirection");
  p.padding = optionalInt(o, "padding");
  if (!isAbsent(o) && !isAbsent(o["effects"])) {
    p.effects = effectsFromJs(o["effects"]);
  }
  return p;
}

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
  out.set("effects", effectsToJs(g.effects));
  return out;
}

}  // namespace quillon::wasm
