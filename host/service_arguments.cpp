/*
 * Turns the arguments of event and shell requests into checked values, or into an error that says
 * what was wrong. The set of arguments is checked before their values are read, so a request with
 * a stray argument fails even when the rest is good.
 */
#include "host/service_arguments.h"

#include <algorithm>

#include "core/common/utf8.h"

#include "host/request_arguments.h"

namespace quillon::host {

using nlohmann::json;
using namespace arguments;

namespace {

bool isEventName(const std::string& name) {
  if (name.empty() || name.size() > 128) {
    return false;
  }
  // Spelled-out ASCII ranges do not depend on the locale and refuse the bytes of multi-byte UTF-8
  // characters.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

}  // namespace

Result<EventRequest> parseEventRequest(BridgeRequest request) {
  bool unlisten = request.operation == "unlisten";
  bool emit = request.operation == "emit";
  // An operation other than unlisten and emit falls to the last case and may carry 'event' alone.
  Result<bool> shape = namedArgumentsOnly(
      request, unlisten ? std::initializer_list<std::string_view>{"event", "eventId"}
               : emit   ? std::initializer_list<std::string_view>{"event", "payload"}
                        : std::initializer_list<std::string_view>{"event"});
  if (!shape) {
    return shape.error();
  }
  const json* name = member(request.args, "event");
  if (!name || !name->is_string() || !isEventName(name->get_ref<const std::string&>())) {
    return malformed("'event' must be a name of 1 to 128 letters, digits, '-', '/', ':' and '_'");
  }
  EventRequest event;
  event.event = name->get<std::string>();
  if (unlisten) {
    const json* id = member(request.args, "eventId");
    // resourceIdOf also accepts decimal text, which is meant for headers, so strings are turned
    // away first: 7 passes, "7" does not.
    std::optional<std::uint32_t> listener =
        id && !id->is_string() ? resourceIdOf(*id) : std::nullopt;
    if (!listener) {
      return malformed("'eventId' must be a positive whole number");
    }
    event.listenerId = *listener;
  }
  if (emit) {
    // A missing payload is no error; the event then keeps its null.
    if (auto payload = request.args.find("payload"); payload != request.args.end()) {
      event.payload = std::move(*payload);
    }
  }
  return event;
}

Result<bool> checkNoArguments(const BridgeRequest& request) {
  return namedArgumentsOnly(request, {});
}

Result<std::string> parseOpenAddressRequest(const BridgeRequest& request) {
  // 'with' is let through but its value is not read.
  if (request.body || unknownMember(request.args, {"path", "with"})) {
    return malformed("shell.open takes the argument 'path'");
  }
  Result<std::string> address = optionalString(request.args, "path");
  if (!address) {
    return address.error();
  }
  for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
    // Something must follow the scheme, so "mailto:" alone is refused. The length 5 is needed
    // because the character set begins with NUL: without it the view would end there and match
    // nothing.
    if (address->starts_with(scheme) && address->size() > scheme.size() &&
        address->find_first_of(std::string_view("\0 \t\r\n", 5)) == std::string::npos) {
      return *address;
    }
  }
  return Error{"shell.open only opens web and mail addresses"};
}

}  // namespace quillon::host
