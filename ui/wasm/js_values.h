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

// A JavaScript string as UTF-8.
std::string textFromJs(const val& text);

inline bool isAbsent(const val& v) {
  return v.isUndefined() || v.isNull();
}

// A key of a JS object as an optional: absent when the object is absent, lacks the key, or holds
// null, undefined or a value of another type there. Each is read in one call into JavaScript.
std::optional<std::string> optionalString(const val& object, const char* key);
std::optional<int> optionalInt(const val& object, const char* key);
std::optional<bool> optionalBool(const val& object, const char* key);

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

}  // namespace quillon::wasm
