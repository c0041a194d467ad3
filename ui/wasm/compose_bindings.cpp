// Composition mode: the composition records, their renderer, the template, separator and motif
// tables, the constraint check and the panel's edits. Compositions cross as plain objects with
// the records' own field names; an absent or wrongly typed field takes the record's default.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "core/compose/constraints.h"
#include "core/compose/decorations.h"
#include "core/compose/grouping.h"
#include "core/compose/panel_operations.h"
#include "core/compose/persisted_composition.h"
#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/generate/pipeline.h"
#include "ui/wasm/checked_binding.h"
#include "ui/wasm/font_source.h"
#include "ui/wasm/js_values.h"

// The stored composition text as JSON: {value} with what JSON.parse read, or null when the text
// is not JSON.
EM_JS(emscripten::EM_VAL, parseStoredComposition, (const char* text), {
  try {
    return Emval.toHandle({value : JSON.parse(UTF8ToString(text))});
  } catch (error) {
    return Emval.toHandle(null);
  }
});

namespace quillon::wasm {
namespace {

using compose::Composition;
using compose::Segment;

// One counter for the interface's whole run, never reset, so no two segments ever share an id.
compose::SegmentIdCounter& segmentIds() {
  static compose::SegmentIdCounter ids;
  return ids;
}

template <typename T>
void setOptional(val& out, const char* key, const std::optional<T>& value) {
  if (value) {
    out.set(key, *value);
  }
}

Segment segmentFromJs(const val& o) {
  Segment s;
  s.id = optionalString(o, "id").value_or("");
  s.text = optionalString(o, "text").value_or("");
  s.font = optionalString(o, "font").value_or(s.font);
  s.border = optionalString(o, "border").value_or(s.border);
  s.shadow = optionalBool(o, "shadow").value_or(false);
  s.padding = std::max(0, optionalInt(o, "padding").value_or(0));
  s.borderTitle = optionalString(o, "borderTitle");
  s.customBorderChars = optionalString(o, "customBorderChars");
  return s;
}

val segmentToJs(const Segment& s) {
  val out = val::object();
  out.set("id", s.id);
  out.set("text", s.text);
  out.set("font", s.font);
  out.set("border", s.border);
  out.set("shadow", s.shadow);
  out.set("padding", s.padding);
  setOptional(out, "borderTitle", s.borderTitle);
  setOptional(out, "customBorderChars", s.customBorderChars);
  return out;
}

constexpr int kMostSegments = 1000;

Composition compositionFromJs(const val& o) {
  Composition c;
  if (!isAbsent(o) && o["segments"].isArray()) {
    val segments = o["segments"];
    // A sparse array claims any length it likes; more segments than a screen holds are none
    // that a person made, and reading a hundred million of them exhausted the module's memory.
    const int count = std::min(optionalInt(segments, "length").value_or(0), kMostSegments);
    for (int i = 0; i < count; ++i) {
      c.segments.push_back(segmentFromJs(segments[i]));
    }
  }
  c.separator = optionalString(o, "separator").value_or(c.separator);
  c.alignment = optionalString(o, "alignment").value_or(c.alignment);
  c.outerBorder = optionalString(o, "outerBorder").value_or(c.outerBorder);
  c.outerPadding = std::max(0, optionalInt(o, "outerPadding").value_or(0));
  c.outerBorderTitle = optionalString(o, "outerBorderTitle");
  c.outerCustomBorderChars = optionalString(o, "outerCustomBorderChars");
  return c;
}

val compositionToJs(const Composition& c) {
  val segments = val::array();
  for (const Segment& s : c.segments) {
    segments.call<void>("push", segmentToJs(s));
  }
  val out = val::object();
  out.set("segments", segments);
  out.set("separator", c.separator);
  out.set("alignment", c.alignment);
  out.set("outerBorder", c.outerBorder);
  out.set("outerPadding", c.outerPadding);
  setOptional(out, "outerBorderTitle", c.outerBorderTitle);
  setOptional(out, "outerCustomBorderChars", c.outerCustomBorderChars);
  return out;
}

val constraintsToJs(const compose::TemplateConstraints& c) {
  val out = val::object();
  setOptional(out, "maxWidth", c.maxWidth);
  setOptional(out, "maxLines", c.maxLines);
  setOptional(out, "asciiOnly", c.asciiOnly);
  setOptional(out, "cp437Only", c.cp437Only);
  return out;
}

compose::TemplateConstraints constraintsFromJs(const val& o) {
  return {optionalInt(o, "maxWidth"), optionalInt(o, "maxLines"), optionalBool(o, "asciiOnly"),
          optionalBool(o, "cp437Only")};
}

// The font of decorations, offered first in a segment's font list.
val plainTextFontJs() {
  val out = val::object();
  out.set("id", str(generate::PlainTextFont));
  out.set("label", str(generate::PlainTextLabel));
  return out;
}

std::string nextSegmentIdJs() {
  return compose::nextSegmentId(segmentIds());
}

val initialCompositionJs() {
  return compositionToJs(compose::initialComposition(segmentIds()));
}

val blankSegmentJs() {
  return segmentToJs(compose::blankSegment(segmentIds()));
}

val separatorSegmentJs(const std::string& id) {
  const compose::SeparatorPattern* found = compose::findSeparatorPattern(id);
  return found ? segmentToJs(compose::separatorSegment(segmentIds(), *found)) : val::undefined();
}

val motifSegmentJs(const std::string& id) {
  const compose::Motif* found = compose::findMotif(id);
  return found ? segmentToJs(compose::motifSegment(segmentIds(), *found)) : val::undefined();
}

// An edit that changes nothing hands back the very object it was given, so the panel sees no
// change and schedules no render.
template <typename Edit>
val editedComposition(const val& composition, Edit edit) {
  Composition before = compositionFromJs(composition);
  Composition after = edit(before);
  return after == before ? composition : compositionToJs(after);
}

val moveSegmentJs(const val& composition, const std::string& id, int delta) {
  return editedComposition(
      composition, [&](const Composition& c) { return compose::moveSegment(c, id, delta); });
}

val removeSegmentJs(const val& composition, const std::string& id) {
  return editedComposition(composition,
                           [&](const Composition& c) { return compose::removeSegment(c, id); });
}

bool hasNothingToRenderJs(const val& composition) {
  return compose::hasNothingToRender(compositionFromJs(composition));
}

val renderCompositionJs(const val& composition, const val& texts) {
  std::vector<std::string> wanted;
  Result<std::string> art = compose::renderComposition(compositionFromJs(composition), figFonts(),
                                                       sourceFrom(texts, wanted));
  return stringResult(art, wanted);
}

val compositionFontsToReadJs(const val& composition) {
  return stringArray(compose::fontsToReadFor(compositionFromJs(composition), figFonts()));
}

val checkConstraintsJs(const std::string& art, const val& constraints) {
  val out = val::array();
  for (const auto& w : compose::checkConstraints(art, constraintsFromJs(constraints))) {
    val warning = val::object();
    warning.set("type", w.type);
    warning.set("message", w.message);
    out.call<void>("push", warning);
  }
  return out;
}

// Groups as [{category, entries: [...]}], each entry made by `toJs`.
template <typename Entry, typename ToJs>
val groupsToJs(const std::vector<compose::CategoryGroup<Entry>>& groups, ToJs toJs) {
  val out = val::array();
  for (const auto& group : groups) {
    val entries = val::array();
    for (const Entry* entry : group.entries) {
      entries.call<void>("push", toJs(*entry));
    }
    val g = val::object();
    g.set("category", str(group.category));
    g.set("entries", entries);
    out.call<void>("push", g);
  }
  return out;
}

val templateGroupsJs() {
  return groupsToJs(compose::templateGroups(), [](const compose::CompositionTemplate& t) {
    val out = val::object();
    out.set("id", str(t.id));
    out.set("name", str(t.name));
    out.set("description", str(t.description));
    out.set("category", str(t.category));
    return out;
  });
}

// The template's composition with fresh segment ids, and its constraints when it has any.
val loadTemplateJs(const std::string& id) {
  const compose::CompositionTemplate* found = compose::findTemplate(id);
  if (!found) {
    return val::undefined();
  }
  val out = val::object();
  out.set("composition", compositionToJs(compose::templateComposition(*found, segmentIds())));
  if (found->constraints) {
    out.set("constraints", constraintsToJs(*found->constraints));
  }
  return out;
}

val separatorGroupsJs() {
  return groupsToJs(compose::separatorGroups(), [](const compose::SeparatorPattern& p) {
    val out = val::object();
    out.set("id", str(p.id));
    out.set("name", str(p.name));
    out.set("pattern", str(p.pattern));
    out.set("category", str(p.category));
    out.set("preview", compose::separatorText(p, compose::SeparatorPreviewWidth));
    return out;
  });
}

val motifGroupsJs() {
  return groupsToJs(compose::motifGroups(), [](const compose::Motif& m) {
    val out = val::object();
    out.set("id", str(m.id));
    out.set("name", str(m.name));
    out.set("category", str(m.category));
    out.set("lines", stringArray(m.lines));
    out.set("miniature", stringArray(compose::motifMiniature(m)));
    return out;
  });
}

val choice(std::string_view id, std::string_view label) {
  val out = val::object();
  out.set("id", str(id));
  out.set("label", str(label));
  return out;
}

// The panel's fixed choices: separator styles, outer and segment frames, the padding range.
val compositionControlsJs() {
  val separators = val::array();
  for (const auto& style : compose::SeparatorStyles) {
    separators.call<void>("push", choice(style.id, style.label));
  }
  val outer = val::array();
  val segment = val::array();
  for (std::size_t i = 0; i < compose::OuterBorderChoices.size(); ++i) {
    const auto& border = compose::OuterBorderChoices[i];
    outer.call<void>("push", choice(border.id, border.label));
    if (i < compose::SegmentBorderChoiceCount) {
      segment.call<void>("push", choice(border.id, border.label));
    }
  }
  val padding = val::object();
  padding.set("min", 0);
  padding.set("max", compose::MaxOuterPaddingChoice);
  val out = val::object();
  out.set("separatorStyles", separators);
  out.set("outerBorders", outer);
  out.set("segmentBorders", segment);
  out.set("outerPadding", padding);
  return out;
}

bool isRecord(const val& v) {
  return v.typeOf().as<std::string>() == "object" && !v.isNull() &&
         !val::global("Array").call<bool>("isArray", v);
}

generate::StoredValue storedScalar(const val& v) {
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

// Every own field of the object but `skip`, as a scalar.
compose::StoredFields storedFields(const val& record, std::string_view skip = {}) {
  compose::StoredFields out;
  const val keys = val::global("Object").call<val>("keys", record);
  const int count = keys["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    std::string key = textFromJs(keys[i]);
    if (key != skip) {
      out.keys.emplace(key, storedScalar(record[key]));
    }
  }
  return out;
}

std::optional<compose::StoredComposition> storedCompositionFrom(const val& storedText) {
  if (!storedText.isString()) {
    return std::nullopt;
  }
  const val parsed = val::take_ownership(parseStoredComposition(textFromJs(storedText).c_str()));
  compose::StoredComposition stored;
  const val record = parsed.isNull() ? val::null() : parsed[jsKey("value")];
  if (!isRecord(record)) {
    stored.readable = false;
    return stored;
  }
  stored.fields = storedFields(record, "segments");
  const val segments = record[jsKey("segments")];
  if (segments.isArray()) {
    std::vector<std::optional<compose::StoredFields>> entries;
    const int count = segments["length"].as<int>();
    for (int i = 0; i < count; ++i) {
      const val entry = segments[i];
      entries.push_back(isRecord(entry) ? std::optional(storedFields(entry)) : std::nullopt);
    }
    stored.segments = std::move(entries);
  }
  return stored;
}

// The stored "quillon-composition" text, null when nothing is stored.
val restoredCompositionJs(const val& storedText) {
  return compositionToJs(
      compose::restoredComposition(storedCompositionFrom(storedText), segmentIds()));
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillon_compose) {
  checkedFunction("nextSegmentId", &nextSegmentIdJs);
  checkedFunction("initialComposition", &initialCompositionJs);
  checkedFunction("blankSegment", &blankSegmentJs);
  checkedFunction("separatorSegment", &separatorSegmentJs);
  checkedFunction("motifSegment", &motifSegmentJs);
  checkedFunction("moveSegment", &moveSegmentJs);
  checkedFunction("removeSegment", &removeSegmentJs);
  checkedFunction("hasNothingToRender", &hasNothingToRenderJs);
  checkedFunction("renderComposition", &renderCompositionJs);
  checkedFunction("compositionFontsToRead", &compositionFontsToReadJs);
  checkedFunction("checkConstraints", &checkConstraintsJs);
  checkedFunction("plainTextFont", &plainTextFontJs);
  checkedFunction("templateGroups", &templateGroupsJs);
  checkedFunction("loadTemplate", &loadTemplateJs);
  checkedFunction("separatorGroups", &separatorGroupsJs);
  checkedFunction("motifGroups", &motifGroupsJs);
  checkedFunction("compositionControls", &compositionControlsJs);
  checkedFunction("restoredComposition", &restoredCompositionJs);
}

}  // namespace quillon::wasm
