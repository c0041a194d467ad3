// The scripts the host puts into every page before the page's own: the bridge object that
// `hostPresent` looks for, and the `shell` service's hand-off of links that would open a new
// browsing context.
#pragma once

#include <string>
#include <string_view>

namespace quillon::host {

// Requests reach the host only from the top frame of the host's own page: the handler that
// answers them lives in a script world of its own, which the page's scripts (and any frame's)
// cannot enter. A relay script in that world, put only into the top frame, takes the bridge
// object's requests from document events and hands back the answers the same way.
inline constexpr std::string_view kBridgeWorldName = "quillon-bridge";
inline constexpr std::string_view kBridgeHandlerName = "quillonHost";
inline constexpr std::string_view kRequestEventName = "quillon-host-request";
inline constexpr std::string_view kReplyEventName = "quillon-host-reply";
// The handler of the old name in the page's own world: whatever reaches it (a frame posting to
// it, say) is refused with a message saying so.
inline constexpr std::string_view kRefusingHandlerName = "quillon";

// The relay, in the bridge's world: a request event {id, message} becomes one message to the
// handler, and its answer a reply event {id, text} or {id, error}. A text longer than the
// bridge takes is refused here, before it is posted.
std::string relayScript();

// Defines window.__QUILLON_HOST__.invoke(service, operation, payload, headers): a payload of
// bytes (Uint8Array, another typed array or an ArrayBuffer) travels beside the request's JSON
// text as the body, as Base64 text of its own (a script message hands the host no byte arrays: a
// typed array arrives as an object with one member per byte), with the headers; anything else as
// the named arguments. It resolves with the answer and rejects with a text. Also listen(event,
// handler) (resolves with a function that stops listening), emit(event, payload), and deliver(),
// through which the host hands events to the listeners. A file for fs.write_file or
// fs.write_text_file too large for one message is sent in pieces (file_transfer.h).
std::string bridgeScript();

// Clicks on web or mail links that would open a new browsing context go to shell.open.
extern const std::string_view kShellLinkScript;

}  // namespace quillon::host
