// Composition mode: the composition records, their renderer, the template, separator and motif
// tables, the constraint check and the panel's edits. Compositions cross as plain objects with
// the records' own field names, converted by the rows of composition_fields.h; an absent or
// wrongly typed field takes the record's default.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/compose/composition_fields.h"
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
using compose::CompositionField;
using compose::Segment;
using Kind = compose::CompositionFieldKind;

// One counter for the interface's whole run, never reset, so no two segments ever share an id.
compose::SegmentIdCounter& segmentIds() {
  // Built on the first call and shared by the functions below that make segments, so ids from a
  // template, a motif and a blank segment come from one sequence.
  static compose::SegmentIdCounter ids;
  return ids;
}

// Leaves the key out when there is no value, which the readers take as absent again, so an
// optional field survives the trip both ways. A value of false still counts as a value: asciiOnly
// = false is written.
template <typename T>
void setOptional(val& out, const char* key, const std::optional<T>& value) {
  if (value) {
    out.set(key, *value);
  }
}

// A sparse array claims any length it likes; more segments than a screen holds are none that a
// person made, and reading a hundred million of them exhausted the module's memory.
constexpr int kMostSegments = 1000;

// The rows' names are string literals, so that jsKey may keep them by address.
const char* keyOf(const CompositionField& field) {
  return field.name.data();
}

Segment segmentFromJs(const val& o);

// One field of the object into its member, by the member's type; an absent or wrongly typed
// value leaves the record's default, and a number below its row's range is raised to it.
struct FieldReader {
  const val& object;

  void operator()(const CompositionField& field, std::string& member) {
    if (std::optional<std::string> text = optionalString(object, keyOf(field))) {
      member = std::move(*text);
    }
  }
  void operator()(const CompositionField& field, std::optional<std::string>& member) {
    member = optionalString(object, keyOf(field));
  }
  void operator()(const CompositionField& field, bool& member) {
    member = optionalBool(object, keyOf(field)).value_or(member);
  }
  void operator()(const CompositionField& field, int& member) {
    member = std::max(field.least, optionalInt(object, keyOf(field)).value_or(member));
  }
  void operator()(const CompositionField& field, std::vector<Segment>& member) {
    if (isAbsent(object)) {
      return;
    }
    const val segments = object[jsKey(keyOf(field))];
    if (segments.isArray()) {
      const int count = std::min(optionalInt(segments, "length").value_or(0), kMostSegments);
      for (int i = 0; i < count; ++i) {
        member.push_back(segmentFromJs(segments[i]));
      }
    }
  }
};

val segmentToJs(const Segment& s);

// One member into the object under its row's name; an absent optional text is left out.
struct FieldWriter {
  val& out;

  template <typename T>
  void write(const char* key, const T& member) {
    out.set(jsKey(key), member);
  }
  void write(const char* key, const std::optional<std::string>& member) {
    if (member) {
      out.set(jsKey(key), *member);
    }
  }
  void write(const char* key, const std::vector<Segment>& member) {
    val segments = val::array();
    for (const Segment& segment : member) {
      segments.call<void>("push", segmentToJs(segment));
    }
    out.set(jsKey(key), segments);
  }
  template <typename Member>
  void operator()(const CompositionField& field, const Member& member) {
    write(keyOf(field), member);
  }
};

Segment segmentFromJs(const val& o) {
  Segment s;
  compose::forEachField(s, FieldReader{o});
  return s;
}

val segmentToJs(const Segment& s) {
  val out = val::object();
  compose::forEachField(s, FieldWriter{out});
  return out;
}

Composition compositionFromJs(const val& o) {
  Composition c;
  compose::forEachField(c, FieldReader{o});
  return c;
}

val compositionToJs(const Composition& c) {
  val out = val::object();
  compose::forEachField(c, FieldWriter{out});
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
  // An unknown id gives undefined, and the counter is not touched, as the segment is built only
  // once the pattern is found.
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
  // The comparison is between records, after defaults and clamping. An object with padding -3
  // reads as 0 on both sides, so an edit that moves nothing returns that object with its -3 still
  // in it.
  Composition before = compositionFromJs(composition);
  Composition after = edit(before);
  return after == before ? composition : compositionToJs(after);
}

val moveSegmentJs(const val& composition, const std::string& id, int delta) {
  // Capturing id and delta by reference is sound because the edit runs before editedComposition
  // returns.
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
  // The source made by sourceFrom notes here the fonts whose text it lacked while the composition
  // is being rendered. The list must therefore outlive the render and be read after it, which is
  // why the result is built in a separate statement.
  std::vector<std::string> wanted;
  Result<std::string> art = compose::renderComposition(compositionFromJs(composition), figFonts(),
                                                       sourceFrom(texts, wanted));
  return stringResult(art, wanted);
}

// Names the fonts whose texts the render needs, so the caller can gather them before calling
// renderComposition instead of learning of them from a failed render.
val compositionFontsToReadJs(const val& composition) {
  return stringArray(compose::fontsToReadFor(compositionFromJs(composition), figFonts()));
}

val checkConstraintsJs(const std::string& art, const val& constraints) {
  // Stays an empty array when no constraint is broken, so the caller can loop over the answer
  // without testing it first.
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
    // The groups hold pointers to entries and each is dereferenced unchecked, so a group must not
    // contain a null one.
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

// Lists what a chooser shows; the composition and the constraints come from loadTemplate once an
// id is picked.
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
  // Loading one template twice gives segments with different ids, so both results can be used side
  // by side.
  out.set("composition", compositionToJs(compose::templateComposition(*found, segmentIds())));
  // Without constraints the key is missing altogether; with them, a limit the template does not
  // set is missing inside the object.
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
    // The preview is the pattern drawn at a fixed width, sent beside the raw pattern so the panel
    // need not repeat it itself.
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

constexpr std::array<const char*, 9> kKindNames = {
    "id", "text", "font", "frame", "choice", "flag", "number", "optionalText", "segments"};
static_assert(static_cast<std::size_t>(Kind::Segments) + 1 == kKindNames.size(), "a name per kind");

// A record's rows: [{name, kind, label, description, least, most, mostInPanel, choices,
// frameCharacters}].
val fieldRowsJs(std::span<const CompositionField> fields) {
  val rows = val::array();
  for (const CompositionField& field : fields) {
    val choices = val::array();
    for (const compose::FieldChoice& entry : field.choices) {
      choices.call<void>("push", choice(entry.id, entry.label));
    }
    val row = val::object();
    row.set("name", str(field.name));
    row.set("kind", kKindNames[static_cast<std::size_t>(field.kind)]);
    row.set("label", str(field.label));
    row.set("description", str(field.description));
    row.set("least", field.least);
    row.set("most", field.most);
    row.set("mostInPanel", field.mostInPanel);
    row.set("choices", choices);
    row.set("frameCharacters", str(field.frameCharacters));
    rows.call<void>("push", row);
  }
  return rows;
}

// The fields of the composition and of its segments, with the panel's choices and labels.
val compositionFieldsJs() {
  val out = val::object();
  out.set("composition", fieldRowsJs(compose::CompositionFields));
  out.set("segment", fieldRowsJs(compose::SegmentFields));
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
  const val limits = record[jsKey("constraints")];
  if (!limits.isUndefined()) {
    stored.constraints = isRecord(limits) ? std::optional(storedFields(limits)) : std::nullopt;
  }
  return stored;
}

// The stored "quillon-composition" text, null when nothing is stored: {composition,
// constraints?}, as loadTemplate answers.
val restoredCompositionJs(const val& storedText) {
  const compose::RestoredComposition restored =
      compose::restoredComposition(storedCompositionFrom(storedText), segmentIds());
  val out = val::object();
  out.set("composition", compositionToJs(restored.composition));
  if (restored.constraints) {
    out.set("constraints", constraintsToJs(*restored.constraints));
  }
  return out;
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
  checkedFunction("compositionFields", &compositionFieldsJs);
  checkedFunction("restoredComposition", &restoredCompositionJs);
}

}  // namespace quillon::wasm
