// The scripts the host puts into every page before the page's own: the bridge object that
// `hostPresent` looks for, and the `shell` service's hand-off of links that would open a new
// browsing context.
#pragma once

#include <string_view>

namespace quillon::host {

// The name of the page's message handler for bridge requests.
inline constexpr std::string_view kBridgeHandlerName = "quillon";

// Defines window.__QUILLON_HOST__.invoke(service, operation, payload, headers): a payload of
// bytes (Uint8Array, another typed array or an ArrayBuffer) travels as the Base64 body with the
// headers, anything else as the named arguments. It resolves with the answer and rejects with
// a text. Also listen(event, handler) (resolves with a function that stops listening),
// emit(event, payload), and deliver(), through which the host hands events to the listeners.
extern const std::string_view kBridgeScript;

// Clicks on web or mail links that would open a new browsing context go to shell.open.
extern const std::string_view kShellLinkScript;

}  // namespace quillon::host
