// event.listen, event.unlisten and event.emit: the page's listeners of the host's events.
#include "host/gtk/bridge_services.h"

#include <vector>

#include "host/bridge_script.h"

namespace quillon::host::bridge {
using nlohmann::json;

namespace {

// One event to the page's listeners `ids`, through the bridge object.
void sendToPage(State& state,
                const std::string& event,
                const std::vector<std::uint32_t>& ids,
                const json& payload) {
  // With no listener or no view the payload is dropped here without a word; keeping it for later
  // is up to the caller.
  if (ids.empty() || !state.view) {
    return;
  }
  std::string script = eventDeliveryScript(event, ids, payload);
  // The -1 says the script ends at its null byte. No callback is given, so a script that fails in
  // the page goes unnoticed here.
  webkit_web_view_evaluate_javascript(state.view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

}  // namespace

void deliverToListeners(State& state, const std::string& event, const json& payload) {
  sendToPage(state, event, state.listeners.listenersOf(event), payload);
}

// Takes the payload by value because it may be moved into the held events, outliving this call.
void deliverWhenListened(State& state, const std::string& event, json payload) {
  std::vector<std::uint32_t> ids = state.listeners.listenersOf(event);
  if (!ids.empty()) {
    return sendToPage(state, event, ids, payload);
  }
  if (!state.listeners.hold(event, std::move(payload))) {
    g_warning("too many %s events wait for the page: at most %zu are kept", event.c_str(),
              EventListeners::kMaxHeld);
  }
}

void handleEvent(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  // Copied first: the next line moves the request away, and the operation is still compared below.
  std::string operation = request.operation;
  Result<EventRequest> event = parseEventRequest(std::move(request));
  if (answerFailure(reply, event)) {
    return;
  }
  if (operation == "listen") {
    Result<std::uint32_t> id = state.listeners.listen(event->event);
    answer(std::move(reply), replyOf(id));
    // Sent after the answer, so the page knows the id by the time they arrive.
    if (id && state.view) {
      // Held payloads go to the new id alone, in the order takeHeld gives them. Without a view
      // takeHeld is not called, so nothing is taken out only to be dropped.
      for (const json& payload : state.listeners.takeHeld(event->event)) {
        sendToPage(state, event->event, {*id}, payload);
      }
    }
    return;
  }
  if (operation == "unlisten") {
    if (!state.listeners.unlisten(event->event, event->listenerId)) {
      return answer(std::move(reply),
                    replyError("no listener " + std::to_string(event->listenerId) +
                               " of the event " + event->event));
    }
    return answer(std::move(reply), replyValue(nullptr));
  }
  // What is neither listen nor unlisten is an emit. It is never held: with no listeners the
  // payload is gone, and the answer is still null.
  deliverToListeners(state, event->event, event->payload);
  answer(std::move(reply), replyValue(nullptr));
}

}  // namespace quillon::host::bridge
