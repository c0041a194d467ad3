// Placed inside the module's JavaScript (--pre-js): `renderText` and `generateArt` called straight
// through the module's exports (direct_calls.cpp), without embind's call wrapper, which costs
// about as much as drawing a short word. A call's text and plain options are written into a room
// in the module's memory; the answer is read from where the core leaves it. Texts are encoded and
// decoded exactly as the bindings' own readers do (js_values.cpp), so every byte stays the same.
// The decoder and the checks it relies on come first, from checked_calls.js.
/* global Module, HEAPU8, HEAPU32, Emval, stringToUTF8, quillonDecodeUtf8, quillonWellFormed,
   _quillonCallRoom, _quillonRenderText, _quillonGenerateArt */

(function () {
  var room = 0;
  var roomBytes = 0;
  var encoder;

  // The room's address once it holds `bytes`; the core keeps it until a larger one is asked for.
  function roomFor(bytes) {
    if (bytes > roomBytes) {
      roomBytes = Math.max(bytes, 2 * roomBytes, 1024);
      room = _quillonCallRoom(roomBytes);
    }
    return room;
  }

  // The most bytes `put` may write for a string: stringToUTF8 writes up to four per code unit (an
  // unpaired leading surrogate) and a terminating zero; the TextEncoder at most three.
  function mostBytes(text) {
    return text.length < 256 ? text.length * 4 + 1 : text.length * 3;
  }

  // A string's UTF-8 written at `at`, its length returned. ASCII is copied by a plain loop, which
  // is quicker than any encoder for a few characters; other short strings go through stringToUTF8
  // and long texts through the engine's TextEncoder, as the bindings' text reader does.
  function put(text, at, longByEncoder) {
    var length = text.length;
    if (longByEncoder && length >= 256) {
      if (!encoder) encoder = new TextEncoder();
      return encoder.encodeInto(text, HEAPU8.subarray(at, at + length * 3)).written;
    }
    var heap = HEAPU8;
    for (var i = 0; i < length; i++) {
      var code = text.charCodeAt(i);
      if (code > 127) return stringToUTF8(quillonWellFormed(text), at, length * 4 + 1);
      heap[at + i] = code;
    }
    return length;
  }

  function checkText(text) {
    if (typeof text != "string") throw new TypeError("Cannot pass non-string to std::string");
  }

  // A string option as the object readers take it: anything but a string is absent ("").
  function stringOption(options, key) {
    var value = options == null ? undefined : options[key];
    return typeof value == "string" ? value : "";
  }

  // {ok, value} or {ok, error} from the answer at `at` (see `Answer` in direct_calls.cpp), with
  // the ids of the fonts the call missed as `wanted` when asked for.
  function answerAt(at, withWanted) {
    var word = at >> 2;
    var text = quillonDecodeUtf8(HEAPU32[word], HEAPU32[word + 1]);
    var wanted = withWanted ? (HEAPU32[word + 3] ? Emval.toValue(HEAPU32[word + 3]) : []) : null;
    if (HEAPU32[word + 2] == 1) {
      return withWanted ? { ok: true, value: text, wanted: wanted } : { ok: true, value: text };
    }
    return withWanted ? { ok: false, error: text, wanted: wanted } : { ok: false, error: text };
  }

  Module["renderText"] = function (input, options) {
    checkText(input);
    var font = stringOption(options, "font");
    var horizontal = stringOption(options, "horizontalLayout");
    var vertical = stringOption(options, "verticalLayout");
    var width = options == null ? undefined : options.width;
    var at = roomFor(
      mostBytes(input) + font.length * 4 + horizontal.length * 4 + vertical.length * 4 + 3,
    );
    var textBytes = put(input, at, true);
    var fontBytes = put(font, at + textBytes, false);
    var horizontalBytes = put(horizontal, at + textBytes + fontBytes, false);
    var verticalBytes = put(vertical, at + textBytes + fontBytes + horizontalBytes, false);
    return answerAt(
      _quillonRenderText(
        textBytes,
        fontBytes,
        horizontalBytes,
        verticalBytes,
        typeof width == "number" ? width : NaN,
      ),
      false,
    );
  };

  Module["generateArt"] = function (text, options, texts) {
    checkText(text);
    var bytes = put(text, roomFor(mostBytes(text)), true);
    return answerAt(
      _quillonGenerateArt(bytes, Emval.toHandle(options), Emval.toHandle(texts)),
      true,
    );
  };
})();
