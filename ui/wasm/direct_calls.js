// Placed inside the module's JavaScript (--pre-js): `renderText` and `generateArt` called straight
// through the module's exports (direct_calls.cpp), without embind's call wrapper, which costs
// about as much as drawing a short word. A call's text and plain options are written into a room
// in the module's memory; the answer is read from where the core leaves it. Texts are encoded and
// decoded exactly as the bindings' own readers do (js_values.cpp), so every byte stays the same.
/* global Module, HEAPU8, HEAPU32, Emval, stringToUTF8, _quillonCallRoom, _quillonRenderText,
   _quillonGenerateArt */
/* exported quillonWellFormed, quillonPutChecksInPlace */

// UTF-8 from the module's memory as a JavaScript string. A long text is decoded in pieces and
// joined, which the engine keeps as a list of the pieces: one string of a megabyte would be placed
// in fresh memory on every call, whose first touch costs more than the decoding. Each piece ends
// where a character ends, so that no piece needs the decoder's `stream` option: in Node, a
// decoder once used with it leaves its fast path for good, and every later short answer took
// three to five times as long to decode. Called by js_values.cpp's decodeText too.
function quillonDecodeUtf8(text, bytes) {
  if (!Module.quillonDecoder) Module.quillonDecoder = new TextDecoder("utf-8");
  var decoder = Module.quillonDecoder;
  var end = text + bytes;
  var piece = 65536;
  if (bytes <= piece) return decoder.decode(HEAPU8.subarray(text, end));
  var decoded = "";
  for (var at = text; at < end; ) {
    var stop = Math.min(at + piece, end);
    // Back to the start of the character the piece would cut (bytes 10xxxxxx continue one).
    var cut = stop;
    while (cut < end && cut > at && (HEAPU8[cut] & 0xc0) == 0x80) cut--;
    // A piece of nothing but continuation bytes is no text anyway: cut it where it falls.
    if (cut > at) stop = cut;
    decoded += decoder.decode(HEAPU8.subarray(at, stop));
    at = stop;
  }
  return decoded;
}

// The text with each unpaired surrogate replaced by U+FFFD, as TextEncoder writes it. This
// Emscripten's stringToUTF8 joins an unpaired leading surrogate with whatever follows it, so that
// "\uD800ab" reached the core as one character and "b". Well-formed texts come back as they are.
function quillonWellFormed(text) {
  if (!/[\uD800-\uDFFF]/.test(text)) return text;
  var out = "";
  for (var i = 0; i < text.length; i++) {
    var code = text.charCodeAt(i);
    if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.length) {
      var next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next <= 0xdfff) {
        out += text.substr(i, 2);
        i++;
        continue;
      }
    }
    out += code >= 0xd800 && code <= 0xdfff ? "\ufffd" : text.charAt(i);
  }
  return out;
}

// [least, most, text] of argument `i` in `bounds`, or the given range when none is stated.
function quillonRangeOf(bounds, i, least, most) {
  for (var b = 0; b < bounds.length; b += 4) {
    if (bounds[b] == i) return [bounds[b + 1], bounds[b + 2], bounds[b + 3]];
  }
  return [least, most, 0];
}

function quillonWithin(value, range) {
  return typeof value == "number" && Math.trunc(value) >= range[0] && Math.trunc(value) <= range[1];
}

// The arguments of the call `name` checked against `kinds` (one letter per argument, see
// checked_binding.h) and `bounds` ([argument, least, most, text, ...]): a copy with texts made
// well-formed, or a TypeError or RangeError before anything enters the module.
function quillonCheckArguments(name, kinds, bounds, args) {
  var checked = Array.prototype.slice.call(args);
  for (var i = 0; i < kinds.length && i < checked.length; i++) {
    var value = checked[i];
    var kind = kinds.charAt(i);
    if (kind == "s") {
      if (typeof value != "string") {
        throw new TypeError(name + ": argument " + (i + 1) + " must be a string");
      }
      checked[i] = quillonWellFormed(value);
    } else if (kind == "i") {
      if (typeof value == "boolean") continue;
      var range = quillonRangeOf(bounds, i, -2147483648, 2147483647);
      if (typeof value != "number" || !quillonWithin(value, range)) {
        throw new RangeError(
          name + ": argument " + (i + 1) + " must be a number from " + range[0] + " to " + range[1],
        );
      }
    } else if (kind == "v" && quillonRangeOf(bounds, i, NaN, NaN)[2]) {
      if (typeof value != "string") {
        throw new TypeError(name + ": argument " + (i + 1) + " must be a string");
      }
    } else if (kind == "v" && value != null && typeof value == "object") {
      // A bound on a value bounds its length: a list of a billion entries is no request.
      var lengthRange = quillonRangeOf(bounds, i, NaN, NaN);
      if (lengthRange[0] === lengthRange[0] && !quillonWithin(value.length, lengthRange)) {
        throw new RangeError(
          name +
            ": argument " +
            (i + 1) +
            " must be a list of " +
            lengthRange[0] +
            " to " +
            lengthRange[1] +
            " entries",
        );
      }
    } else if (kind == "d" && typeof value != "number" && typeof value != "boolean") {
      throw new TypeError(name + ": argument " + (i + 1) + " must be a number");
    }
  }
  return checked;
}

// `inner` behind the check of its arguments. A failure thrown inside the module arrives as a bare
// number (exception catching is off); it becomes an Error that says where it came from.
function quillonChecked(name, inner, kinds, bounds) {
  var checked = function () {
    var args = quillonCheckArguments(name, kinds, bounds, arguments);
    try {
      return inner.apply(this, args);
    } catch (error) {
      if (typeof error == "number") throw new Error(name + ": the core failed", { cause: error });
      throw error;
    }
  };
  checked.quillonChecked = true;
  checked.quillonArity = kinds.length;
  return checked;
}

// Once embind has made every binding, each one recorded by checked_binding.cpp is put behind its
// check (on the module, or on its class's prototype).
function quillonPutChecksInPlace() {
  var checks = Module.quillonChecks || [];
  for (var i = 0; i < checks.length; i++) {
    var owner = checks[i][0];
    var name = checks[i][1];
    var holder = owner ? Module[owner].prototype : Module;
    var label = owner ? owner + "." + name : name;
    holder[name] = quillonChecked(label, holder[name], checks[i][2], checks[i][3]);
  }
  Module.quillonChecks = undefined;
}
Module.postRun = [quillonPutChecksInPlace].concat(Module.postRun || []);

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
