// The bridge's entry: the page's messages read, checked against the permission set and handed
// to their service; the scripts every page starts with; what the window's life asks of it.
#include "host/gtk/native_bridge.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/bridge_script.h"
#include "host/gtk/bridge_services.h"
#include "host/gtk/script_message.h"

namespace quillon::host {
namespace fs = std::filesystem;

namespace {

using namespace bridge;

struct Service {
  std::string_view name;
  Handler handle;
};

// The native services in the order they are set up, then the host's own.
constexpr Service kServices[] = {
    {"shell", handleShell},       {"dialog", handleDialog},    {"fs", handleFs},
    {"app", handleApp},           {"event", handleEvent},      {"window", handleWindow},
    {"webview", handleWebview},   {"path", handlePath},        {"resources", handleResources},
    {"image", handleUnavailable}, {"menu", handleUnavailable}, {"tray", handleUnavailable},
};

// A new page starts with no listeners and no open files.
void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) {
    auto& state = *static_cast<State*>(data);
    state.listeners.clear();
    state.files.clear();
    state.transfers.clear();
    state.saves.pageGone();
  }
}

gboolean onMessage(WebKitUserContentManager*,
                   JSCValue* message,
                   WebKitScriptMessageReply* reply,
                   gpointer data) {
  auto& state = *static_cast<State*>(data);
  auto pending = std::make_unique<PendingReply>(reply, jsc_value_get_context(message));
  // Only the host's own page, in the window the permission set names, may ask; that the
  // message comes from its top frame the handler's script world sees to.
  const char* uri = state.view ? webkit_web_view_get_uri(state.view) : nullptr;
  if (!uri || !isHostPage(uri)) {
    answer(std::move(pending), replyError("not permitted: the request does not come from the "
                                          "host's own page"));
    return TRUE;
  }
  Result<Message> read = readMessage(message);
  if (answerFailure(pending, read)) {
    return TRUE;
  }
  Result<BridgeRequest> request =
      parseBridgeRequest(read->text, state.config.permissions, state.label, std::move(read->body));
  if (answerFailure(pending, request)) {
    return TRUE;
  }
  for (const Service& service : kServices) {
    if (service.name == request->service) {
      service.handle(state, request.value(), std::move(pending));
      return TRUE;
    }
  }
  answer(std::move(pending), replyError("not permitted: " + request->service));
  return TRUE;
}

// Anything posted to the page world's handler: a frame, or a script going round the bridge.
gboolean onRefusedMessage(WebKitUserContentManager*,
                          JSCValue* message,
                          WebKitScriptMessageReply* reply,
                          gpointer) {
  PendingReply pending(reply, jsc_value_get_context(message));
  pending.send(
      replyError("not permitted: the host answers only its own page's top frame, "
                 "through its bridge object"));
  return TRUE;
}

}  // namespace

NativeBridge::NativeBridge(const HostConfig& config, FsScope scope)
    : state_(new State{config, std::move(scope)}) {}

NativeBridge::~NativeBridge() = default;

void NativeBridge::attach(WebKitUserContentManager* manager) {
  std::string world(kBridgeWorldName);
  WebKitUserScript* relay = webkit_user_script_new_for_world(
      relayScript().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world.c_str(), nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, relay);
  webkit_user_script_unref(relay);
  for (const std::string& source : {bridgeScript(), std::string(kShellLinkScript)}) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  std::string signal = "script-message-with-reply-received::" + std::string(kBridgeHandlerName);
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(onMessage), state_.get());
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, std::string(kBridgeHandlerName).c_str(), world.c_str());
  std::string refused = "script-message-with-reply-received::" + std::string(kRefusingHandlerName);
  g_signal_connect(manager, refused.c_str(), G_CALLBACK(onRefusedMessage), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, std::string(kRefusingHandlerName).c_str(), nullptr);
}

void NativeBridge::setWindow(GtkWindow* window, WebKitWebView* view, std::string_view label) {
  state_->window = window;
  state_->view = view;
  state_->label = label;
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), state_.get());
}

std::vector<std::string> NativeBridge::savesUnderWay() const {
  std::vector<std::string> names = state_->saves.underWay(SaveWatch::Clock::now());
  for (const fs::path& target : state_->transfers.targets()) {
    std::string name = target.filename().string();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

void NativeBridge::deliverEvent(const std::string& event, const nlohmann::json& payload) {
  bridge::deliverToListeners(*state_, event, payload);
}

void NativeBridge::deliverWhenListened(const std::string& event, nlohmann::json payload) {
  bridge::deliverWhenListened(*state_, event, std::move(payload));
}

void NativeBridge::end() {
  State& state = *state_;
  state.ending = true;
  // The writes running off the main thread finish (each is at most one piece), so that what
  // they leave is known; then the transfers still open go, and their pieces with them.
  gint64 deadline = g_get_monotonic_time() + gint64{20} * G_USEC_PER_SEC;
  while (state.working > 0 && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
  state.transfers.clear();
  state.files.clear();
}

FsScope userFolderScope() {
  std::vector<fs::path> folders = {bridge::userFolder(G_USER_DIRECTORY_DOWNLOAD, "Downloads"),
                                   bridge::userFolder(G_USER_DIRECTORY_DESKTOP, "Desktop"),
                                   bridge::userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents")};
  return FsScope(folders, g_get_home_dir());
}

}  // namespace quillon::host
