#include "host/bridge_script.h"

#include <string>

#include "host/bridge_request.h"

namespace quillon::host {
namespace {

// The limits the scripts keep, written where the scripts name them.
std::string withLimits(std::string_view source) {
  std::string script(source);
  // Edits the one shared copy in place, so a later put also searches whatever an earlier one
  // inserted. No value may therefore contain a name that is filled in after it.
  auto put = [&script](std::string_view name, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing its own name cannot loop
    // forever. A name that occurs twice, as @MAX_TEXT@ does in the relay, is filled in both times;
    // one that does not occur leaves the script as it was.
    for (std::size_t at = script.find(name); at != std::string::npos;
         at = script.find(name, at + value.size())) {
      script.replace(at, name.size(), value);
    }
  };
  // The script compares this with a string length, which counts UTF-16 units, not bytes. "é"
  // counts as one there but takes two bytes in UTF-8, so a text that passes can still be longer
  // than this in bytes.
  put("@MAX_TEXT@", std::to_string(kMaxMessageBytes));
  // Base64 turns every 3 bytes, or a shorter rest, into 4 characters. This limit has to cover a
  // full piece of kMaxMessageBytes encoded that way, or the relay would refuse the bridge's own
  // pieces.
  put("@MAX_BASE64@", std::to_string(kMaxBase64Chars));
  put("@PIECE_BYTES@", std::to_string(kMaxMessageBytes));
  // Lands between double quotes in the script, so the text must hold no double quote, backslash or
  // line break that would end or change the literal.
  put("@TOO_LARGE@", std::string(kTooLargeText));
  return script;
}

// Cancelling the event is the receipt the bridge looks for, so it comes before the checks: a
// refused message is still a taken one and gets its ok:false text as an ordinary reply. A post
// that throws at once is turned into a rejected promise and so ends in the same error reply as one
// that fails later.
constexpr std::string_view kRelaySource = R"js((() => {
  "use strict";
  if (location.protocol !== "quillon:" || location.host !== "app") return;
  const handler = window.webkit && window.webkit.messageHandlers &&
    window.webkit.messageHandlers.quillonHost;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const answer = (detail) =>
    document.dispatchEvent(new CustomEvent("quillon-host-reply", { detail }));
  // Only texts cross to the host: anything else would be copied over whole before the host
  // could look at it.
  const isRequest = (message) =>
    typeof message === "string" ||
    (Array.isArray(message) && message.length === 2 &&
      typeof message[0] === "string" && typeof message[1] === "string");
  const refusal = JSON.stringify({
    ok: false,
    error: "malformed request: not a text, nor a text and its bytes as Base64 text",
  });
  // Refused here, so that WebKit never copies an over-long message into the host; larger
  // files go in pieces.
  const tooLong = (message) =>
    typeof message === "string"
      ? message.length > @MAX_TEXT@
      : message[0].length > @MAX_TEXT@ || message[1].length > @MAX_BASE64@;
  const tooLarge = JSON.stringify({ ok: false, error: "@TOO_LARGE@" });
  document.addEventListener("quillon-host-request", (event) => {
    const request = event.detail;
    if (!request || typeof request.id !== "number") return;
    event.preventDefault();
    const id = request.id;
    if (!isRequest(request.message)) return answer({ id, text: refusal });
    if (tooLong(request.message)) return answer({ id, text: tooLarge });
    let sent;
    try {
      sent = Promise.resolve(post(request.message));
    } catch (reason) {
      sent = Promise.reject(reason);
    }
    sent.then(
      (text) => answer({ id, text: String(text) }),
      (reason) => answer({ id, error: String(reason && reason.message ? reason.message : reason) }),
    );
  });
})();
)js";

constexpr std::string_view kBridgeSource = R"js((() => {
  "use strict";
  if (window.__QUILLON_HOST__ || window !== window.top) return;
  const pending = new Map();
  let nextId = 1;
  document.addEventListener("quillon-host-reply", (event) => {
    const reply = event.detail;
    const waiting = reply && pending.get(reply.id);
    if (!waiting) return;
    pending.delete(reply.id);
    if (typeof reply.text === "string") waiting.resolve(reply.text);
    else waiting.reject(String(reply.error));
  });

  function post(message) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      const request = new CustomEvent("quillon-host-request", {
        detail: { id, message },
        cancelable: true,
      });
      // The relay marks the requests it takes; one nobody took would wait forever.
      if (document.dispatchEvent(request)) {
        pending.delete(id);
        reject("not permitted: the host's bridge answers only the host's own page");
      }
    });
  }

  function bytesOf(payload) {
    if (payload instanceof ArrayBuffer) return new Uint8Array(payload);
    if (ArrayBuffer.isView(payload)) {
      return new Uint8Array(payload.buffer, payload.byteOffset, payload.byteLength);
    }
    return null;
  }

  // Encoded a piece at a time (a multiple of three bytes, so the pieces join), never holding
  // the whole body as one more text.
  function toBase64(bytes) {
    const parts = [];
    for (let at = 0; at < bytes.length; at += 0x6000) {
      parts.push(btoa(String.fromCharCode.apply(null, bytes.subarray(at, at + 0x6000))));
    }
    return parts.join("");
  }

  const PIECE_BYTES = @PIECE_BYTES@;

  async function invoke(service, operation, payload, headers) {
    const request = { service: String(service), operation: String(operation) };
    const bytes = bytesOf(payload);
    if (bytes && bytes.length > PIECE_BYTES && request.service === "fs" &&
        (request.operation === "write_file" || request.operation === "write_text_file")) {
      return writeInPieces(bytes, headers === undefined ? {} : headers);
    }
    if (bytes) {
      request.headers = headers === undefined ? {} : headers;
      return send([JSON.stringify(request), toBase64(bytes)]);
    }
    request.args = payload === undefined || payload === null ? {} : payload;
    if (headers !== undefined) request.headers = headers;
    return send(JSON.stringify(request));
  }

  // A file too large for one message goes in pieces, each sent once the last one is written,
  // so that only one piece at a time is held as text. The host writes them into a new file
  // that replaces the target when all have arrived; on any failure the transfer is given up.
  async function writeInPieces(bytes, headers) {
    const piece = (id, at) => {
      const head = { service: "fs", operation: "transfer_piece",
                     headers: { transfer: String(id), offset: String(at) } };
      return send([JSON.stringify(head), toBase64(bytes.subarray(at, at + PIECE_BYTES))]);
    };
    const begin = { service: "fs", operation: "transfer_begin",
                    headers: Object.assign({}, headers, { size: String(bytes.length) }) };
    const id = await send([JSON.stringify(begin), ""]);
    try {
      for (let at = 0; at < bytes.length; at += PIECE_BYTES) await piece(id, at);
      await send(JSON.stringify({ service: "fs", operation: "transfer_commit",
                                  args: { transfer: id } }));
    } catch (reason) {
      const ended = JSON.stringify({ service: "fs", operation: "transfer_abort",
                                     args: { transfer: id } });
      await send(ended).catch(() => {});
      throw reason;
    }
    return null;
  }

  async function send(message) {
    let text;
    try {
      text = await post(message);
    } catch (reason) {
      throw String(reason && reason.message ? reason.message : reason);
    }
    let reply;
    try {
      reply = JSON.parse(text);
    } catch {
      throw "the host sent a malformed answer";
    }
    if (!reply || reply.ok !== true) throw String(reply && reply.error);
    return reply.value === undefined ? null : reply.value;
  }

  // Event listeners by the id the host gave them; the host hands each event to the ids
  // listening to it through deliver().
  const listeners = new Map();
  // Events the host sent to an id whose listen() has not taken its answer yet (the events held
  // for a page's first listener follow that answer closely), handed over once it has.
  const early = [];
  const MAX_EARLY = 1024;
  let highest = 0;  // ids grow: one at most this high that no listener holds has stopped

  async function listen(event, handler) {
    if (typeof handler !== "function") throw "the listener must be a function";
    const id = await invoke("event", "listen", { event: String(event) });
    listeners.set(id, handler);
    highest = Math.max(highest, id);
    for (let at = 0; at < early.length; ) {
      if (early[at].id === id) deliver(early.splice(at, 1)[0].message);
      else at += 1;
    }
    return async () => {
      if (listeners.delete(id)) {
        await invoke("event", "unlisten", { event: String(event), eventId: id });
      }
    };
  }

  function emit(event, payload) {
    const args = { event: String(event) };
    if (payload !== undefined) args.payload = payload;
    return invoke("event", "emit", args);
  }

  function deliver(message) {
    if (!message || !Array.isArray(message.ids)) return;
    for (const id of message.ids) {
      const handler = listeners.get(id);
      if (!handler) {
        if (Number.isInteger(id) && id > highest && early.length < MAX_EARLY) {
          early.push({ id, message: Object.assign({}, message, { ids: [id] }) });
        }
        continue;
      }
      try {
        handler({ event: message.event, id, payload: message.payload });
      } catch (error) {
        setTimeout(() => { throw error; });
      }
    }
  }

  Object.defineProperty(window, "__QUILLON_HOST__", {
    value: Object.freeze({ invoke, listen, emit, deliver }),
    writable: false,
    enumerable: false,
    configurable: true,
  });
})();
)js";

}  // namespace

std::string relayScript() {
  return withLimits(kRelaySource);
}

// Only @PIECE_BYTES@ occurs in this source, so the other replacements find nothing.
std::string bridgeScript() {
  return withLimits(kBridgeSource);
}

// Needs no limits, so it is used as it stands. It listens in the capture phase, ahead of handlers
// on the link itself, and closest() finds the link when the click hits an element inside it. The
// test sees the resolved address: a Ctrl-click on "/help" in a quillon: page yields a quillon:
// address and is left to the browser, while an https: one goes to the host. The bridge is looked
// up at click time, so it may be installed after this script.
const std::string_view kShellLinkScript = R"js((() => {
  "use strict";
  document.addEventListener("click", (event) => {
    if (event.defaultPrevented || !(event.target instanceof Element)) return;
    const link = event.target.closest("a[href]");
    if (!link || link.hasAttribute("download")) return;
    const newContext = link.target === "_blank" || event.ctrlKey || event.metaKey || event.button === 1;
    if (!newContext || !/^(https?:|mailto:)/i.test(link.href)) return;
    event.preventDefault();
    const host = window.__QUILLON_HOST__;
    if (host) host.invoke("shell", "open", { path: link.href }).catch(() => {});
  }, true);
})();
)js";

}  // namespace quillon::host
