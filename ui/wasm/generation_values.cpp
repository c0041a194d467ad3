#include "ui/wasm/generation_values.h"

#include <vector>

#include "core/generate/option_fields.h"

namespace quillon::wasm {
namespace {

using generate::FieldKind;
using generate::OptionField;

// The rows' names are string literals, so that jsKey may keep them by address.
const char* keyOf(const OptionField& field) {
  return field.name.data();
}

// The keys of a record's rows, read in one call; a nested record only as present or not.
template <std::size_t N>
ObjectFields::Shape shapeOf(const std::array<OptionField, N>& fields) {
  std::vector<ObjectFields::Field> keys;
  for (const OptionField& field : fields) {
    const ObjectFields::Kind kind = field.kind == FieldKind::Text     ? ObjectFields::Kind::String
                                    : field.kind == FieldKind::Number ? ObjectFields::Kind::Number
                                    : field.kind == FieldKind::Flag   ? ObjectFields::Kind::Bool
                                                                      : ObjectFields::Kind::Any;
    keys.push_back({keyOf(field), kind});
  }
  return ObjectFields::Shape(keys);
}

const ObjectFields::Shape& effectsShape() {
  static const ObjectFields::Shape shape = shapeOf(generate::EffectFields);
  return shape;
}

const ObjectFields::Shape& optionsShape() {
  static const ObjectFields::Shape shape = shapeOf(generate::GenerationFields);
  return shape;
}

// One field of a read object into its member, by the member's type.
struct FieldReader {
  const ObjectFields& fields;
  const val& object;
  std::size_t at = 0;

  void read(std::optional<std::string>& member) { member = fields.string(at); }
  void read(std::optional<int>& member) { member = fields.integer(at); }
  void read(std::optional<bool>& member) { member = fields.boolean(at); }
  void read(std::optional<generate::EffectSettings>& member) {
    if (fields.present(at)) {
      member = effectsFromJs(object[jsKey("effects")]);
    }
  }
  template <typename Member>
  void operator()(const OptionField& /*field*/, Member& member) {
    read(member);
    ++at;
  }
};

// One member into the object under its row's name; an unset optional is left out.
struct FieldWriter {
  val& out;

  template <typename T>
  void write(const char* key, const std::optional<T>& member) {
    if (member) {
      out.set(jsKey(key), *member);
    }
  }
  void write(const char* key, const generate::EffectSettings& member) {
    out.set(jsKey(key), effectsToJs(member));
  }
  template <typename T>
  void write(const char* key, const T& member) {
    out.set(jsKey(key), member);
  }
  template <typename Member>
  void operator()(const OptionField& field, const Member& member) {
    write(keyOf(field), member);
  }
};

}  // namespace

generate::EffectSettings effectsFromJs(const val& o) {
  const ObjectFields f(effectsShape(), o);
  generate::EffectSettings e;
  generate::forEachField(e, FieldReader{f, o});
  return e;
}

val effectsToJs(const generate::EffectSettings& e) {
  val out = val::object();
  generate::forEachField(e, FieldWriter{out});
  return out;
}

generate::PartialGenerationOptions partialOptionsFromJs(const val& o) {
  const ObjectFields f(optionsShape(), o);
  generate::PartialGenerationOptions p;
  generate::forEachField(p, FieldReader{f, o});
  return p;
}

val optionsToJs(const generate::GenerationOptions& g) {
  val out = val::object();
  generate::forEachField(g, FieldWriter{out});
  return out;
}

}  // namespace quillon::wasm
