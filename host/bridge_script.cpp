#include "host/bridge_script.h"

namespace quillon::host {

const std::string_view kRelayScript = R"js((() => {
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
  document.addEventListener("quillon-host-request", (event) => {
    const request = event.detail;
    if (!request || typeof request.id !== "number") return;
    event.preventDefault();
    const id = request.id;
    if (!isRequest(request.message)) return answer({ id, text: refusal });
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

const std::string_view kBridgeScript = R"js((() => {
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

  async function invoke(service, operation, payload, headers) {
    const request = { service: String(service), operation: String(operation) };
    const bytes = bytesOf(payload);
    let message;
    if (bytes) {
      request.headers = headers === undefined ? {} : headers;
      message = [JSON.stringify(request), toBase64(bytes)];
    } else {
      request.args = payload === undefined || payload === null ? {} : payload;
      if (headers !== undefined) request.headers = headers;
      message = JSON.stringify(request);
    }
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

  async function listen(event, handler) {
    if (typeof handler !== "function") throw "the listener must be a function";
    const id = await invoke("event", "listen", { event: String(event) });
    listeners.set(id, handler);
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
      if (!handler) continue;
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
