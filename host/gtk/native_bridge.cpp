#include "host/gtk/native_bridge.h"

#include <string>
#include <vector>

#include "host/bridge_request.h"
#include "host/bridge_script.h"
#include "host/file_writer.h"

namespace quillon::host {
namespace fs = std::filesystem;

struct NativeBridge::State {
  HostConfig config;
  FsScope scope;
  PickedPaths picked;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string label;
};

namespace {

using nlohmann::json;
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

  void send(const std::string& text) {
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
};

void answer(std::unique_ptr<PendingReply> pending, const std::string& text) {
  pending->send(text);
}

// ---- shell ----------------------------------------------------------------------------------

void openAddress(State& state, const BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::string> address = parseOpenAddressRequest(request);
  if (!address) {
    return answer(std::move(reply), replyError(address.error().message));
  }
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(address->c_str(), nullptr, &error)) {
    std::string text = "cannot open " + *address + ": " + (error ? error->message : "unknown");
    g_clear_error(&error);
    return answer(std::move(reply), replyError(text));
  }
  answer(std::move(reply), replyValue(nullptr));
}

// ---- dialog ---------------------------------------------------------------------------------

struct DialogTask {
  State* state;
  std::unique_ptr<PendingReply> reply;
  bool save;
  bool multiple;
  GtkFileChooserNative* dialog;
};

std::string userFolder(GUserDirectory folder, const char* fallback) {
  const char* path = g_get_user_special_dir(folder);
  return path ? path : std::string(g_get_home_dir()) + "/" + fallback;
}

void onDialogResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<DialogTask> task(static_cast<DialogTask*>(data));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  json value = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    std::vector<std::string> paths;
    for (GSList* item = files; item; item = item->next) {
      paths.emplace_back(static_cast<char*>(item->data));
    }
    g_slist_free_full(files, g_free);
    if (task->save && !paths.empty()) {
      // The user chose this file: it may be written once, wherever it lies.
      if (Result<fs::path> resolved = resolveFilePath(paths.front())) {
        task->state->picked.add(*resolved);
      }
    }
    if (task->multiple) {
      value = paths;
    } else if (!paths.empty()) {
      value = paths.front();
    }
  }
  answer(std::move(task->reply), replyValue(value));
  g_object_unref(task->dialog);
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtkFilter, ("*." + extension).c_str());
      std::string upper = extension;
      for (char& c : upper) {
        c = static_cast<char>(g_ascii_toupper(c));
      }
      gtk_file_filter_add_pattern(gtkFilter, ("*." + upper).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtkFilter);
  }
}

void openFileDialog(State& state,
                    const BridgeRequest& request,
                    std::unique_ptr<PendingReply> reply) {
  Result<FileDialogRequest> options = parseFileDialogRequest(request);
  if (!options) {
    return answer(std::move(reply), replyError(options.error().message));
  }
  bool save = request.operation == "save";
  GtkFileChooserAction action = save                 ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : options->directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                     : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = !options->title.empty() ? options->title : save ? "Save File" : "Open File";
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title.c_str(), state.window, action,
                                                             save ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_select_multiple(chooser, !save && options->multiple);
  addFilters(chooser, options->filters);

  // A bare file name opens in the Documents folder; a path names its own folder.
  fs::path defaultPath(options->defaultPath);
  std::string folder = defaultPath.is_absolute()
                           ? defaultPath.parent_path().string()
                           : userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents");
  if (g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  }
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!defaultPath.filename().empty()) {
      gtk_file_chooser_set_current_name(chooser, defaultPath.filename().c_str());
    }
  }
  auto* task = new DialogTask{&state, std::move(reply), save, !save && options->multiple, dialog};
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), task);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// ---- fs -------------------------------------------------------------------------------------

struct WriteTask {
  fs::path path;
  std::string bytes;
  WriteMode mode;
  std::unique_ptr<PendingReply> reply;
  std::string answer;
};

void runWrite(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* write = static_cast<WriteTask*>(data);
  Result<std::size_t> written = writeWholeFile(write->path, write->bytes, write->mode);
  write->answer = written ? replyValue(nullptr) : replyError(written.error().message);
  g_task_return_boolean(task, TRUE);
}

void onWriteDone(GObject*, GAsyncResult* result, gpointer) {
  auto* write = static_cast<WriteTask*>(g_task_get_task_data(G_TASK(result)));
  answer(std::move(write->reply), write->answer);
}

void writeFile(State& state, const BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileWriteRequest> parsed = parseFileWriteRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  // Decided here, on the main thread, where the dialog's picks are recorded.
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (!path) {
    return answer(std::move(reply), replyError(path.error().message));
  }
  auto* write = new WriteTask{*path,
                              std::move(parsed->bytes),
                              {parsed->append, parsed->create, parsed->createNew},
                              std::move(reply),
                              {}};
  GTask* task = g_task_new(nullptr, nullptr, onWriteDone, nullptr);
  g_task_set_task_data(task, write, [](gpointer data) { delete static_cast<WriteTask*>(data); });
  g_task_run_in_thread(task, runWrite);
  g_object_unref(task);
}

// ---- dispatch -------------------------------------------------------------------------------

struct Service {
  std::string_view name;
  void (*handle)(State&, const BridgeRequest&, std::unique_ptr<PendingReply>);
};

void handleShell(State& state, const BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  openAddress(state, request, std::move(r));
}

void handleDialog(State& state, const BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  openFileDialog(state, request, std::move(r));
}

void handleFs(State& state, const BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  if (request.operation == "write_file" || request.operation == "write_text_file") {
    return writeFile(state, request, std::move(r));
  }
  // Granted, but the interface never asks for file handles and this host keeps none.
  answer(std::move(r), replyError("fs." + request.operation + " is not available in this host"));
}

// In the order the services are set up.
constexpr Service kServices[] = {
    {"shell", handleShell},
    {"dialog", handleDialog},
    {"fs", handleFs},
};

gboolean onMessage(WebKitUserContentManager*,
                   JSCValue* message,
                   WebKitScriptMessageReply* reply,
                   gpointer data) {
  auto& state = *static_cast<State*>(data);
  auto pending = std::make_unique<PendingReply>(reply, jsc_value_get_context(message));
  // Only the host's own page, in the window the permission set names, may ask.
  const char* uri = state.view ? webkit_web_view_get_uri(state.view) : nullptr;
  if (!uri || !isHostPage(uri)) {
    answer(std::move(pending), replyError("not permitted: the request does not come from the "
                                          "host's own page"));
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    answer(std::move(pending), replyError("malformed request: not a text"));
    return TRUE;
  }
  gchar* text = jsc_value_to_string(message);
  Result<BridgeRequest> request = parseBridgeRequest(text, state.config.permissions, state.label);
  g_free(text);
  if (!request) {
    answer(std::move(pending), replyError(request.error().message));
    return TRUE;
  }
  for (const Service& service : kServices) {
    if (service.name == request->service) {
      service.handle(state, *request, std::move(pending));
      return TRUE;
    }
  }
  answer(std::move(pending), replyError("not permitted: " + request->service));
  return TRUE;
}

}  // namespace

NativeBridge::NativeBridge(const HostConfig& config, FsScope scope)
    : state_(new State{config, std::move(scope), {}, nullptr, nullptr, {}}) {}

NativeBridge::~NativeBridge() = default;

void NativeBridge::attach(WebKitUserContentManager* manager) {
  for (std::string_view source : {kBridgeScript, kShellLinkScript}) {
    WebKitUserScript* script =
        webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  }
  std::string signal = "script-message-with-reply-received::" + std::string(kBridgeHandlerName);
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(onMessage), state_.get());
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, std::string(kBridgeHandlerName).c_str(), nullptr);
}

void NativeBridge::setWindow(GtkWindow* window, WebKitWebView* view, std::string_view label) {
  state_->window = window;
  state_->view = view;
  state_->label = label;
}

FsScope userFolderScope() {
  std::vector<fs::path> folders = {userFolder(G_USER_DIRECTORY_DOWNLOAD, "Downloads"),
                                   userFolder(G_USER_DIRECTORY_DESKTOP, "Desktop"),
                                   userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents")};
  return FsScope(folders, g_get_home_dir());
}

}  // namespace quillon::host
