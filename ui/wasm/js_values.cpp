#include "ui/wasm/js_values.h"

#include <emscripten/emscripten.h>

#include <memory>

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

// A string's UTF-8 written to `out`, its length returned; when `room` cannot hold the most its
// code units may need, nothing is written and the negated count of code units comes back. A
// long text goes through the engine's TextEncoder, a short one through the module's own loop,
// which is quicker for a few characters.
EM_JS(int, encodeText, (emscripten::EM_VAL handle, char* out, int room), {
  var text = Emval.toValue(handle);
  if (typeof text != "string") throw new TypeError("Cannot pass non-string to std::string");
  if (text.length < 256) {
    if (text.length * 4 + 1 > room) return -text.length;
    return stringToUTF8(text, out, room);
  }
  if (text.length * 3 > room) return -text.length;
  if (!Module.quillonEncoder) Module.quillonEncoder = new TextEncoder();
  return Module.quillonEncoder.encodeInto(text, HEAPU8.subarray(out, out + room)).written;
});

// UTF-8 from the module's memory as a JavaScript string (`shape` 0), or that string as the
// value (1) or the error (2) of a result. A long text is decoded in pieces and joined, which the
// engine keeps as a list of the pieces: one string of a megabyte would be placed in fresh memory
// on every call, whose first touch costs more than the decoding.
EM_JS(emscripten::EM_VAL, decodeText, (int shape, const char* text, int bytes), {
  if (!Module.quillonDecoder) Module.quillonDecoder = new TextDecoder("utf-8");
  var decoder = Module.quillonDecoder;
  var piece = 65536;
  var decoded;
  if (bytes <= piece) {
    decoded = decoder.decode(HEAPU8.subarray(text, text + bytes));
  } else {
    decoded = "";
    for (var at = text; at < text + bytes; at += piece) {
      var end = Math.min(at + piece, text + bytes);
      decoded += decoder.decode(HEAPU8.subarray(at, end), {stream: true});
    }
    decoded += decoder.decode();
  }
  if (shape == 0) return Emval.toHandle(decoded);
  return Emval.toHandle(shape == 1 ? {ok: true, value: decoded} : {ok: false, error: decoded});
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

val textToJs(const std::string& text) {
  return val::take_ownership(decodeText(0, text.data(), static_cast<int>(text.size())));
}

val stringResult(const Result<std::string>& result) {
  const std::string& text = result.ok() ? result.value() : result.error().message;
  return val::take_ownership(
      decodeText(result.ok() ? 1 : 2, text.data(), static_cast<int>(text.size())));
}

}  // namespace quillon::wasm
