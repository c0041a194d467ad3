// shell.open: web and mail addresses handed to the system's handler.
#include "host/gtk/bridge_services.h"

namespace quillon::host::bridge {

void handleShell(State& /*state*/, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::string> address = parseOpenAddressRequest(request);
  if (answerFailure(reply, address)) {
    return;
  }
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(address->c_str(), nullptr, &error)) {
    // The text is put together before g_clear_error frees the GError whose message it copies. A
    // null reply says that a handler was launched, not that the address could be loaded or the
    // mail sent.
    std::string text = "cannot open " + *address + ": " + (error ? error->message : "unknown");
    g_clear_error(&error);
    return answer(std::move(reply), replyError(text));
  }
  answer(std::move(reply), replyValue(nullptr));
}

}  // namespace quillon::host::bridge
