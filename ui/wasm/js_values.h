// Conversions between core values and the plain JavaScript objects the interface works with.
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>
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

inline bool isAbsent(const val& v) {
  return v.isUndefined() || v.isNull();
}

// A key of a JS object as an optional: absent when the object lacks it or holds null/undefined.
inline std::optional<std::string> optionalString(const val& object, const char* key) {
  if (isAbsent(object)) {
    return std::nullopt;
  }
  val v = object[key];
  if (isAbsent(v) || !v.isString()) {
    return std::nullopt;
  }
  return v.as<std::string>();
}

inline std::optional<int> optionalInt(const val& object, const char* key) {
  if (isAbsent(object)) {
    return std::nullopt;
  }
  val v = object[key];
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
  val v = object[key];
  if (isAbsent(v) || (!v.isTrue() && !v.isFalse())) {
    return std::nullopt;
  }
  return v.as<bool>();
}

// Results cross the boundary as {ok: true, value} or {ok: false, error}: no exceptions.
template <typename T, typename ToJs>
val resultToJs(const Result<T>& result, ToJs toJs) {
  val out = val::object();
  out.set("ok", result.ok());
  if (result.ok()) {
    out.set("value", toJs(result.value()));
  } else {
    out.set("error", result.error().message);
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
