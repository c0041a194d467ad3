// The arguments of the event and shell requests, and of those that take none.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/common/result.h"
#include "host/bridge_request.h"

namespace quillon::host {

// event.listen {"event"}, event.unlisten {"event", "eventId"}, event.emit {"event", "payload"}.
// Event names are 1 to 128 letters, digits, "-", "/", ":" and "_".
// The implicit moves throw nothing; clang-tidy reads nlohmann::json's member initialiser into
// them.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct EventRequest {
  std::string event;
  std::uint32_t listenerId = 0;      // unlisten only
  nlohmann::json payload = nullptr;  // emit only
};
// Taken by value: the payload is moved out, never copied, when the caller moves the request.
Result<EventRequest> parseEventRequest(BridgeRequest request);

// Requests that take nothing: named arguments, none of them.
Result<bool> checkNoArguments(const BridgeRequest& request);

// shell.open: {"path": "<address>"}; only web and mail addresses go to the system.
Result<std::string> parseOpenAddressRequest(const BridgeRequest& request);

}  // namespace quillon::host
