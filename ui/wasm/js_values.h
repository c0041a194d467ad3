// Conversions between core values and the plain JavaScript objects the interface works with.
#pragma once

#include <emscripten/val.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/common/result.h"

namespace quillon::wasm {

using emscripten::val;

inline val str(std::string_view text) {
  return val(std::string(text));
}

template <typename Range>
val stringArray(const Range& items) {
  val array = val::array();
  for (const auto& item : items) {
    array.call<void>("push", str(item));
  }
  return array;
}

// A property name as a JavaScript string, made once per literal: naming a property by a C string
// copies the name into JavaScript a character at a time on every access, which costs more than a
// small render. Only string literals may be passed: the names are kept by address.
inline const val& jsKey(const char* key) {
  static std::unordered_map<const char*, val> keys;
  auto found = keys.find(key);
  if (found == keys.end()) {
    found = keys.emplace(key, val(key)).first;
  }
  return found->second;
}

// A JavaScript string as UTF-8.
std::string textFromJs(const val& text);
// The bytes of a Uint8Array, as they are.
std::string bytesFromJs(const val& bytes);

inline bool isAbsent(const val& v) {
  return v.isUndefined() || v.isNull();
}

// A key of a JS object as an optional: absent when the object is absent, lacks the key, or holds
// null, undefined or a value of another type there. Each is read in one call into JavaScript.
std::optional<std::string> optionalString(const val& object, const char* key);
std::optional<int> optionalInt(const val& object, const char* key);
std::optional<bool> optionalBool(const val& object, const char* key);

// Several keys of one JS object read in one call into JavaScript, each as `optionalString`,
// `optionalInt` or `optionalBool` would read it (`Any`: whether anything but null or undefined is
// there). A
// request's options are a dozen keys or more: read one by one, the calls cost more than a short
// render.
class ObjectFields {
 public:
  enum class Kind : int { String = 0, Number = 1, Bool = 2, Any = 3 };
  struct Field {
    const char* key;
    Kind kind;
  };

  // The most keys one shape reads.
  static constexpr std::size_t kMostFields = 16;

  // The keys and kinds of one kind of object; made once (a static) and used for every read.
  class Shape {
   public:
    explicit Shape(std::initializer_list<Field> fields) : Shape(std::vector<Field>(fields)) {}
    explicit Shape(const std::vector<Field>& fields);
    std::size_t size() const { return kinds_.size(); }
    Kind kind(std::size_t i) const { return kinds_[i]; }
    const val& keyKinds() const { return keyKinds_; }

   private:
    std::vector<Kind> kinds_;
    val keyKinds_;  // [key, kind, key, kind, ...]
  };

  // An absent `object` reads as absent keys.
  ObjectFields(const Shape& shape, const val& object);
  // The strings may be held inside: a copy would point into the original.
  ObjectFields(const ObjectFields&) = delete;
  ObjectFields& operator=(const ObjectFields&) = delete;

  // The value of the i-th field of the shape; nothing when the key is absent, null or holds a
  // value of another type. Reading a field as another kind than its own is a programming error.
  std::optional<std::string> string(std::size_t i) const;
  std::optional<int> integer(std::size_t i) const;
  std::optional<bool> boolean(std::size_t i) const;
  bool present(std::size_t i) const;

 private:
  // Room for the short strings options hold; longer ones are read again into `long_`. Nothing
  // here is allocated for a usual request: allocating costs the WebAssembly core more than it
  // costs native code.
  static constexpr std::size_t kLocalRoom = 256;

  const Shape& shape_;
  std::array<double, kMostFields> numbers_;       // a string's byte count; NaN for an absent value
  std::array<std::size_t, kMostFields> offsets_;  // where each string starts in `text_`
  std::array<char, kLocalRoom> local_;
  std::string long_;
  const char* text_ = local_.data();
};

// Results cross the boundary as {ok: true, value} or {ok: false, error}: no exceptions.
template <typename T, typename ToJs>
val resultToJs(const Result<T>& result, ToJs toJs) {
  val out = val::object();
  out.set(jsKey("ok"), result.ok());
  if (result.ok()) {
    out.set(jsKey("value"), toJs(result.value()));
  } else {
    out.set(jsKey("error"), result.error().message);
  }
  return out;
}

// The art as a JavaScript string, decoded by the engine's own TextDecoder straight from the
// module's memory.
val textToJs(const std::string& text);

// {ok: true, value: text} or {ok: false, error}, made in one call into JavaScript.
val stringResult(const Result<std::string>& result);

// The same with the font ids the call missed as `wanted` (see font_source.h); an empty list is
// made in the same call.
val stringResult(const Result<std::string>& result, const std::vector<std::string>& wanted);

}  // namespace quillon::wasm
