#include "host/bridge_script.h"

namespace quillon::host {

const std::string_view kBridgeScript = R"js((() => {
  "use strict";
  if (window.__QUILLON_HOST__ || !window.webkit || !window.webkit.messageHandlers) return;
  const handler = window.webkit.messageHandlers.quillon;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);

  function bytesOf(payload) {
    if (payload instanceof ArrayBuffer) return new Uint8Array(payload);
    if (ArrayBuffer.isView(payload)) {
      return new Uint8Array(payload.buffer, payload.byteOffset, payload.byteLength);
    }
    return null;
  }

  function toBase64(bytes) {
    let binary = "";
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary);
  }

  async function invoke(service, operation, payload, headers) {
    const request = { service: String(service), operation: String(operation) };
    const bytes = bytesOf(payload);
    if (bytes) {
      request.body = toBase64(bytes);
      request.headers = headers === undefined ? {} : headers;
    } else {
      request.args = payload === undefined || payload === null ? {} : payload;
      if (headers !== undefined) request.headers = headers;
    }
    let text;
    try {
      text = await post(JSON.stringify(request));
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
