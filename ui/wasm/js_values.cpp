#include "ui/wasm/js_values.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <emscripten/val.h>

// Each of these reads or makes a value in one call into JavaScript. Through `val`, the same work
// takes a call per test (absent? null? a string?) and per conversion, each looking up its type,
// which costs more than drawing a short word.

// clang-format off
// The key's string's UTF-8 length, or -1 when the object is absent or holds something else
// there. A string that fits is written to `out` at once (`room` bytes, a terminating zero
// included); a longer one is held for `copyHeldString`.
EM_JS(int, readStringField, (emscripten::EM_VAL object, emscripten::EM_VAL key, char* out,
                             int room), {
  var holder = Emval.toValue(object);
  if (holder == null) return -1;
  var value = holder[Emval.toValue(key)];
  if (typeof value != "string") return -1;
  value = quillonWellFormed(value);
  var bytes = lengthBytesUTF8(value);
  if (bytes < room) {
    stringToUTF8(value, out, room);
  } else {
    Module.quillonHeldString = value;
  }
  return bytes;
});

EM_JS(void, copyHeldString, (char* out, int room), {
  stringToUTF8(Module.quillonHeldString, out, room);
  Module.quillonHeldString = undefined;
});

// The key's number, or NaN when the object is absent or holds something else there.
EM_JS(double, readNumberField, (emscripten::EM_VAL object, emscripten::EM_VAL key), {
  var holder = Emval.toValue(object);
  if (holder == null) return NaN;
  var value = holder[Emval.toValue(key)];
  return typeof value == "number" ? value : NaN;
});

// 1 or 0 for a boolean under the key, -1 for anything else.
EM_JS(int, readBoolField, (emscripten::EM_VAL object, emscripten::EM_VAL key), {
  var holder = Emval.toValue(object);
  if (holder == null) return -1;
  var value = holder[Emval.toValue(key)];
  return typeof value == "boolean" ? (value ? 1 : 0) : -1;
});

// The keys of `keyKinds` ([key, kind, ...]) of an object read at once: per key a number to
// `numbers` (NaN when absent, null or of another kind than asked; a string's UTF-8 byte count, a
// boolean's 1 or 0, 1 for anything present) and each string's UTF-8, one after the other, to `text`
// while `room` holds them and a terminating zero. Returns the strings' byte count, so that a
// caller whose room was short can read again with enough.
EM_JS(int, readObjectFields, (emscripten::EM_VAL object, emscripten::EM_VAL keyKinds,
                              double* numbers, char* text, int room), {
  var holder = Emval.toValue(object);
  var keys = Emval.toValue(keyKinds);
  var used = 0;
  var at = numbers >> 3;
  for (var i = 0; i < keys.length; i += 2) {
    var value = holder == null ? undefined : holder[keys[i]];
    var kind = keys[i + 1];
    var read = NaN;
    if (kind == 0) {
      if (typeof value == "string") {
        value = quillonWellFormed(value);
        read = lengthBytesUTF8(value);
        if (used + read < room) stringToUTF8(value, text + used, room - used);
        used += read;
      }
    } else if (kind == 1) {
      if (typeof value == "number") read = value;
    } else if (kind == 2) {
      if (typeof value == "boolean") read = value ? 1 : 0;
    } else if (value != null) {
      read = 1;
    }
    HEAPF64[at++] = read;
  }
  return used;
});

// A string's UTF-8 written to `out`, its length returned; when `room` cannot hold the most its
// code units may need, nothing is written and the negated count of code units comes back. A
// long text goes through the engine's TextEncoder, a short one through the module's own loop,
// which is quicker for a few characters.
EM_JS(int, encodeText, (emscripten::EM_VAL handle, char* out, int room), {
  var text = Emval.toValue(handle);
  if (typeof text != "string") throw new TypeError("Cannot pass non-string to std::string");
  if (text.length < 256) {
    if (text.length * 4 + 1 > room) return -text.length;
    return stringToUTF8(quillonWellFormed(text), out, room);
  }
  if (text.length * 3 > room) return -text.length;
  if (!Module.quillonEncoder) Module.quillonEncoder = new TextEncoder();
  return Module.quillonEncoder.encodeInto(text, HEAPU8.subarray(out, out + room)).written;
});

// UTF-8 from the module's memory (decoded by direct_calls.js) as a JavaScript string (`shape` 0),
// or that string as the value (1) or the error (2) of a result, or as either with an empty
// `wanted` list (3, 4).
EM_JS(emscripten::EM_VAL, decodeText, (int shape, const char* text, int bytes), {
  var decoded = quillonDecodeUtf8(text, bytes);
  if (shape == 0) return Emval.toHandle(decoded);
  if (shape == 1) return Emval.toHandle({ok: true, value: decoded});
  if (shape == 2) return Emval.toHandle({ok: false, error: decoded});
  if (shape == 3) return Emval.toHandle({ok: true, value: decoded, wanted: []});
  return Emval.toHandle({ok: false, error: decoded, wanted: []});
});
// clang-format on

namespace quillon::wasm {

std::string textFromJs(const val& text) {
  // Room for any text of fewer than 256 code units, so that a short one is read in one call.
  char local[1024 + 1];
  const int written = encodeText(text.as_handle(), local, sizeof local);
  if (written >= 0) {
    return std::string(local, static_cast<std::size_t>(written));
  }
  // Three bytes per UTF-16 code unit is the most the encoder writes. The room is left unfilled:
  // clearing three times the text first cost more than copying what was written.
  const int room = -written * 3;
  const std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(room)]);
  const int bytes = encodeText(text.as_handle(), buffer.get(), room);
  return std::string(buffer.get(), static_cast<std::size_t>(bytes));
}

std::string bytesFromJs(const val& bytes) {
  const std::vector<unsigned char> data =
      emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
  return std::string(data.begin(), data.end());
}

std::optional<std::string> optionalString(const val& object, const char* key) {
  char local[128];
  const int bytes =
      readStringField(object.as_handle(), jsKey(key).as_handle(), local, sizeof local);
  if (bytes < 0) {
    return std::nullopt;
  }
  if (static_cast<std::size_t>(bytes) < sizeof local) {
    return std::string(local, static_cast<std::size_t>(bytes));
  }
  std::string out(static_cast<std::size_t>(bytes) + 1, '\0');
  copyHeldString(out.data(), static_cast<int>(out.size()));
  out.pop_back();
  return out;
}

std::optional<int> optionalInt(const val& object, const char* key) {
  const double d = readNumberField(object.as_handle(), jsKey(key).as_handle());
  // Out-of-range numbers from a hand-edited store must not turn into undefined behaviour.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) {
    return std::nullopt;
  }
  return static_cast<int>(d);
}

std::optional<bool> optionalBool(const val& object, const char* key) {
  const int b = readBoolField(object.as_handle(), jsKey(key).as_handle());
  if (b < 0) {
    return std::nullopt;
  }
  return b == 1;
}

ObjectFields::Shape::Shape(const std::vector<Field>& fields) : keyKinds_(val::array()) {
  if (fields.size() > kMostFields) {
    std::abort();  // a shape of more keys needs a larger kMostFields
  }
  for (const Field& field : fields) {
    kinds_.push_back(field.kind);
    keyKinds_.call<void>("push", val(field.key), static_cast<int>(field.kind));
  }
}

ObjectFields::ObjectFields(const Shape& shape, const val& object) : shape_(shape) {
  int bytes = readObjectFields(object.as_handle(), shape.keyKinds().as_handle(), numbers_.data(),
                               local_.data(), static_cast<int>(kLocalRoom));
  if (static_cast<std::size_t>(bytes) >= kLocalRoom) {
    long_.resize(static_cast<std::size_t>(bytes) + 1);
    readObjectFields(object.as_handle(), shape.keyKinds().as_handle(), numbers_.data(),
                     long_.data(), static_cast<int>(long_.size()));
    text_ = long_.data();
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    offsets_[i] = at;
    if (shape.kind(i) == Kind::String && numbers_[i] >= 0) {
      at += static_cast<std::size_t>(numbers_[i]);
    }
  }
}

std::optional<std::string> ObjectFields::string(std::size_t i) const {
  const double bytes = numbers_[i];
  if (shape_.kind(i) != Kind::String || !(bytes >= 0)) {
    return std::nullopt;
  }
  return std::string(text_ + offsets_[i], static_cast<std::size_t>(bytes));
}

std::optional<int> ObjectFields::integer(std::size_t i) const {
  const double d = numbers_[i];
  // Out-of-range numbers from a hand-edited store must not turn into undefined behaviour.
  if (shape_.kind(i) != Kind::Number || !(d >= -2147483648.0 && d <= 2147483647.0)) {
    return std::nullopt;
  }
  return static_cast<int>(d);
}

std::optional<bool> ObjectFields::boolean(std::size_t i) const {
  const double b = numbers_[i];
  if (shape_.kind(i) != Kind::Bool || !(b >= 0)) {
    return std::nullopt;
  }
  return b == 1;
}

bool ObjectFields::present(std::size_t i) const {
  return numbers_[i] == numbers_[i];
}

val textToJs(const std::string& text) {
  return val::take_ownership(decodeText(0, text.data(), static_cast<int>(text.size())));
}

val stringResult(const Result<std::string>& result) {
  const std::string& text = result.ok() ? result.value() : result.error().message;
  return val::take_ownership(
      decodeText(result.ok() ? 1 : 2, text.data(), static_cast<int>(text.size())));
}

val stringResult(const Result<std::string>& result, const std::vector<std::string>& wanted) {
  if (!wanted.empty()) {
    val out = stringResult(result);
    out.set(jsKey("wanted"), stringArray(wanted));
    return out;
  }
  const std::string& text = result.ok() ? result.value() : result.error().message;
  return val::take_ownership(
      decodeText(result.ok() ? 3 : 4, text.data(), static_cast<int>(text.size())));
}

}  // namespace quillon::wasm
