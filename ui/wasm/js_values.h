// Conversions between core values and the plain JavaScript objects the interface works with.
#pragma once

#include <emscripten/val.h>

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

// A JavaScript string as UTF-8. A long one is encoded by the engine's TextEncoder straight into
// the module's memory; the generic conversion measures and copies it in JavaScript, a code unit
// at a time.
inline std::string textFromJs(const val& text) {
  constexpr std::size_t kLong = 256;
  const std::size_t units = text[jsKey("length")].as<std::size_t>();
  if (units < kLong) {
    return text.as<std::string>();
  }
  // Three bytes per UTF-16 code unit is the most UTF-8 needs.
  std::string out(units * 3, '\0');
  static const val encoder = val::global("TextEncoder").new_();
  const val written = encoder.call<val>(
      "encodeInto", text,
      val(emscripten::typed_memory_view(out.size(), reinterpret_cast<unsigned char*>(out.data()))));
  out.resize(written[jsKey("written")].as<std::size_t>());
  return out;
}

inline bool isAbsent(const val& v) {
  return v.isUndefined() || v.isNull();
}

// A key of a JS object as an optional: absent when the object lacks it or holds null/undefined.
inline std::optional<std::string> optionalString(const val& object, const char* key) {
  if (isAbsent(object)) {
    return std::nullopt;
  }
  val v = object[jsKey(key)];
  if (isAbsent(v) || !v.isString()) {
    return std::nullopt;
  }
  return v.as<std::string>();
}

inline std::optional<int> optionalInt(const val& object, const char* key) {
  if (isAbsent(object)) {
    return std::nullopt;
  }
  val v = object[jsKey(key)];
  if (isAbsent(v) || !v.isNumber()) {
    return std::nullopt;
  }
  double d = v.as<double>();
  // Out-of-range numbers from a hand-edited store must not turn into undefined behaviour.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) {
    return std::nullopt;
  }
  return static_cast<int>(d);
}

inline std::optional<bool> optionalBool(const val& object, const char* key) {
  if (isAbsent(object)) {
    return std::nullopt;
  }
  val v = object[jsKey(key)];
  if (isAbsent(v) || (!v.isTrue() && !v.isFalse())) {
    return std::nullopt;
  }
  return v.as<bool>();
}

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

// A long text as a JavaScript string, decoded by the engine's own TextDecoder straight from the
// module's memory: the generic conversion walks every byte in JavaScript first, which costs
// more than drawing the art.
inline val textToJs(const std::string& text) {
  constexpr std::size_t kLong = 256;
  if (text.size() < kLong) {
    return val(text);
  }
  static const val decoder = val::global("TextDecoder").new_(val("utf-8"));
  return decoder.call<val>("decode", val(emscripten::typed_memory_view(text.size(), text.data())));
}

inline val stringResult(const Result<std::string>& result) {
  return resultToJs(result, textToJs);
}

}  // namespace quillon::wasm
