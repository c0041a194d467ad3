// What the native bridge's services share: the bridge's state, the request being answered and
// the one way a step's result answers it, and the work that runs off the main thread. Each
// service answers its requests in a file of its own.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "host/bridge_request.h"
#include "host/builtin_requests.h"
#include "host/dialog_arguments.h"
#include "host/file_reader.h"
#include "host/file_transfer.h"
#include "host/file_writer.h"
#include "host/fs_arguments.h"
#include "host/fs_scope.h"
#include "host/gtk/native_bridge.h"
#include "host/host_config.h"
#include "host/save_watch.h"
#include "host/service_arguments.h"

namespace quillon::host {

struct NativeBridge::State {
  HostConfig config;
  FsScope scope;
  PickedPaths picked;
  OpenFiles files;           // fs.open's files, closed when the page goes
  FileTransfers transfers;   // files arriving in pieces, removed when the page goes
  EventListeners listeners;  // the page's, forgotten when it goes
  SaveWatch saves;           // what a close must wait for
  // Accepted in the dialog, kept from the recent files till written.
  std::set<std::filesystem::path> unrecorded;
  int working = 0;      // tasks running off the main thread
  bool ending = false;  // the program is ending: no new writes
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string label;
  PickedPaths pickedReads;  // files picked in the open dialog, each readable once
};

namespace bridge {

using State = NativeBridge::State;

// One request being answered; owns its reply until it is sent.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;

  PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void send(const std::string& text) const {
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
};

// Sends the reply text; the request is answered.
void answer(std::unique_ptr<PendingReply> pending, const std::string& text);

// Answers the error of a step that failed and says so (the caller then stops); leaves the
// reply to the caller when the step succeeded.
template <typename T>
bool answerFailure(std::unique_ptr<PendingReply>& pending, const Result<T>& step) {
  std::optional<std::string> error = errorReply(step);
  if (error) {
    answer(std::move(pending), *error);
  }
  return error.has_value();
}

// Runs `work` on a worker thread, then `done` on the main thread; counted in `working` until
// then, so that the program's end can wait for it.
void runOffMainThread(State& state, std::function<void()> work, std::function<void()> done);

// Runs `work` on a worker thread and sends the answer text it returns; then `after`, on the
// main thread.
void answerOffMainThread(State& state,
                         std::unique_ptr<PendingReply> reply,
                         std::function<std::string()> work,
                         std::function<void()> after = {});

// GTK's file chooser lists the file it accepted among the recent files at once; a file the
// save then never writes must not stay there (recent_files.cpp).
void keepFromRecentFiles(State& state, const std::filesystem::path& path);
// A file written whole: now it is one of the recent files.
void recordWritten(State& state, const std::filesystem::path& path);

// A folder of the user's as the system names it, else `fallback` in the home folder.
std::string userFolder(GUserDirectory folder, const char* fallback);

// Hands an event to the page's listeners of that name, if it has any.
void deliverToListeners(State& state, const std::string& event, const nlohmann::json& payload);
// Likewise, or, while the page has none, held for its first listener of that name.
void deliverWhenListened(State& state, const std::string& event, nlohmann::json payload);

// The services: each answers one request of its own, now or later.
using Handler = void (*)(State&, BridgeRequest&, std::unique_ptr<PendingReply>);
void handleShell(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleDialog(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleFs(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleResources(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleEvent(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleWindow(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleWebview(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleApp(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handlePath(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);
void handleUnavailable(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply);

}  // namespace bridge
}  // namespace quillon::host
