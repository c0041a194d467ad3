// Placed inside each module's JavaScript (--pre-js), the core's and the files module's: the texts'
// decoder and the argument checks that checked_binding.h records for every binding, put in place
// once embind has made them.
/* global Module, HEAPU8 */
/* exported quillonDecodeUtf8, quillonWellFormed, quillonPutChecksInPlace */

// UTF-8 from the module's memory as a JavaScript string. A long text is decoded in pieces and
// joined, which the engine keeps as a list of the pieces: one string of a megabyte would be placed
// in fresh memory on every call, whose first touch costs more than the decoding. Each piece ends
// where a character ends, so that no piece needs the decoder's `stream` option: in Node, a
// decoder once used with it leaves its fast path for good, and every later short answer took
// three to five times as long to decode. Called by js_values.cpp's decodeText too.
// eslint-disable-next-line @typescript-eslint/no-unused-vars -- called by direct_calls.js and EM_JS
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
