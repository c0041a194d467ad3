#include "host/gtk/native_bridge.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/bridge_request.h"
#include "host/bridge_script.h"
#include "host/builtin_requests.h"
#include "host/file_reader.h"
#include "host/file_transfer.h"
#include "host/file_writer.h"
#include "host/save_watch.h"

namespace quillon::host {
namespace fs = std::filesystem;

struct NativeBridge::State {
  HostConfig config;
  FsScope scope;
  PickedPaths picked;
  OpenFiles files;                // fs.open's files, closed when the page goes
  FileTransfers transfers;        // files arriving in pieces, removed when the page goes
  EventListeners listeners;       // the page's, forgotten when it goes
  SaveWatch saves;                // what a close must wait for
  std::set<fs::path> unrecorded;  // accepted in the dialog, kept from the recent files till written
  int working = 0;                // tasks running off the main thread
  bool ending = false;            // the program is ending: no new writes
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::string label;
  PickedPaths pickedReads;  // files picked in the open dialog, each readable once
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

  void send(const std::string& text) const {
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
};

void answer(std::unique_ptr<PendingReply> pending, const std::string& text) {
  pending->send(text);
}

void answer(std::unique_ptr<PendingReply> pending, const Result<json>& value) {
  pending->send(value ? replyValue(*value) : replyError(value.error().message));
}

// Runs `work` on a worker thread, then `done` on the main thread; counted in `working` until
// then, so that the program's end can wait for it.
struct ThreadWork {
  std::function<void()> work;
  std::function<void()> done;
};

void runOffMainThread(State& state, std::function<void()> work, std::function<void()> userDone) {
  ++state.working;
  auto done = [&state, userDone = std::move(userDone)] {
    --state.working;
    userDone();
  };
  GTask* task = g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        static_cast<ThreadWork*>(g_task_get_task_data(G_TASK(result)))->done();
      },
      nullptr);
  g_task_set_task_data(task, new ThreadWork{std::move(work), std::move(done)},
                       [](gpointer data) { delete static_cast<ThreadWork*>(data); });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    static_cast<ThreadWork*>(data)->work();
    g_task_return_boolean(running, TRUE);
  });
  g_object_unref(task);
}

// Runs `work` on a worker thread and sends the answer text it returns; then `after`, on the
// main thread.
void answerOffMainThread(State& state,
                         std::unique_ptr<PendingReply> reply,
                         std::function<std::string()> work,
                         std::function<void()> after = {}) {
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  auto text = std::make_shared<std::string>();
  runOffMainThread(
      state, [work = std::move(work), text] { *text = work(); },
      [pending, text, after = std::move(after)] {
        answer(std::move(*pending), *text);
        if (after) {
          after();
        }
      });
}

// ---- the recent files and the saves under way -----------------------------------------------

std::string fileUri(const fs::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri ? uri : "";
  g_free(uri);
  return text;
}

// GTK's file chooser lists the file it accepted among the recent files at once; a file the
// save then never writes must not stay there. Run when the dialog answers and once more when
// the main loop is next idle, whichever comes after the chooser's own entry.
void keepFromRecentFiles(State& state, const fs::path& path) {
  state.unrecorded.insert(path);
  auto forget = [](State& s, const fs::path& p) {
    if (s.unrecorded.contains(p)) {
      gtk_recent_manager_remove_item(gtk_recent_manager_get_default(), fileUri(p).c_str(), nullptr);
    }
  };
  forget(state, path);
  struct Later {
    State* state;
    fs::path path;
    void (*forget)(State&, const fs::path&);
  };
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) {
        auto* later = static_cast<Later*>(data);
        later->forget(*later->state, later->path);
        return G_SOURCE_REMOVE;
      },
      new Later{&state, path, forget}, [](gpointer data) { delete static_cast<Later*>(data); });
}

// A file written whole: now it is one of the recent files.
void recordWritten(State& state, const fs::path& path) {
  state.unrecorded.erase(path);
  gtk_recent_manager_add_item(gtk_recent_manager_get_default(), fileUri(path).c_str());
}

Error endingError() {
  return Error{"the program is ending; nothing more is written"};
}

// ---- shell ----------------------------------------------------------------------------------

void openAddress(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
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
  FileDialogRequest options;
  bool save;
  GtkFileChooserNative* dialog;
  std::vector<std::pair<GtkFileFilter*, std::string>> extensions;  // each filter's first
};

std::string userFolder(GUserDirectory folder, const char* fallback) {
  const char* path = g_get_user_special_dir(folder);
  return path ? path : std::string(g_get_home_dir()) + "/" + fallback;
}

void showFileDialog(State& state,
                    std::unique_ptr<PendingReply> reply,
                    FileDialogRequest options,
                    bool save,
                    const std::string& folder,
                    const std::string& name);

// A name typed without an extension takes the chosen filter's; nothing when it has one.
std::optional<fs::path> withFilterExtension(const DialogTask& task, const fs::path& path) {
  if (!path.extension().empty()) {
    return std::nullopt;
  }
  GtkFileFilter* chosen = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(task.dialog));
  for (const auto& [filter, extension] : task.extensions) {
    if ((filter == chosen || !chosen) && !extension.empty()) {
      fs::path extended = path;
      extended += "." + extension;
      return extended;
    }
  }
  return std::nullopt;
}

void onDialogResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<DialogTask> task(static_cast<DialogTask*>(data));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  State& state = *task->state;
  json value = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    std::vector<std::string> paths;
    for (GSList* item = files; item; item = item->next) {
      paths.emplace_back(static_cast<char*>(item->data));
    }
    g_slist_free_full(files, g_free);
    if (task->save && !paths.empty()) {
      fs::path chosen(paths.front());
      bool existed = g_file_test(chosen.c_str(), G_FILE_TEST_EXISTS);
      if (!existed) {
        keepFromRecentFiles(state, chosen);
      }
      if (std::optional<fs::path> extended = withFilterExtension(*task, chosen)) {
        if (g_file_test(extended->c_str(), G_FILE_TEST_EXISTS)) {
          // The dialog asked about replacing the name typed, not this one: it asks again.
          showFileDialog(state, std::move(task->reply), std::move(task->options), true,
                         extended->parent_path().string(), extended->filename().string());
          g_object_unref(task->dialog);
          return;
        }
        chosen = *extended;
        paths.front() = chosen.string();
      }
      // The user chose this file: it may be written once, wherever it lies.
      if (Result<fs::path> resolved = resolveFilePath(chosen.string())) {
        state.picked.add(*resolved);
        state.saves.accepted(*resolved, SaveWatch::Clock::now());
        if (!existed && *resolved != chosen) {
          keepFromRecentFiles(state, *resolved);
        }
      }
    }
    for (const std::string& path : task->save ? std::vector<std::string>() : paths) {
      // Each file the user chose to open may be read once.
      if (Result<fs::path> resolved = resolveFilePath(path)) {
        state.pickedReads.add(*resolved);
      }
    }
    if (task->options.multiple && !task->save) {
      value = paths;
    } else if (!paths.empty()) {
      value = paths.front();
    }
  }
  answer(std::move(task->reply), replyValue(value));
  g_object_unref(task->dialog);
}

std::vector<std::pair<GtkFileFilter*, std::string>> addFilters(
    GtkFileChooser* chooser,
    const std::vector<FileFilter>& filters) {
  std::vector<std::pair<GtkFileFilter*, std::string>> added;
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
    gtk_file_chooser_add_filter(chooser, gtkFilter);  // takes the floating reference
    added.emplace_back(gtkFilter, filter.extensions.empty() ? "" : filter.extensions.front());
  }
  return added;
}

void showFileDialog(State& state,
                    std::unique_ptr<PendingReply> reply,
                    FileDialogRequest options,
                    bool save,
                    const std::string& folder,
                    const std::string& name) {
  GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = !options.title.empty() ? options.title : save ? "Save File" : "Open File";
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title.c_str(), state.window, action,
                                                             save ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_select_multiple(chooser, !save && options.multiple);
  auto extensions = addFilters(chooser, options.filters);
  gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (save) {
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!name.empty()) {
      gtk_file_chooser_set_current_name(chooser, name.c_str());
    }
  }
  auto* task = new DialogTask{&state, std::move(reply), std::move(options),
                              save,   dialog,           std::move(extensions)};
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), task);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Where the dialog opens: the folder a path names; for a bare file name the Documents folder,
// else (none there) the home folder, never the process's working folder.
std::string dialogFolder(const fs::path& defaultPath) {
  if (defaultPath.is_absolute() &&
      g_file_test(defaultPath.parent_path().c_str(), G_FILE_TEST_IS_DIR)) {
    return defaultPath.parent_path().string();
  }
  std::string documents = userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents");
  return g_file_test(documents.c_str(), G_FILE_TEST_IS_DIR) ? documents : g_get_home_dir();
}

void openFileDialog(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileDialogRequest> options = parseFileDialogRequest(request);
  if (!options) {
    return answer(std::move(reply), replyError(options.error().message));
  }
  fs::path defaultPath(options->defaultPath);
  std::string folder = dialogFolder(defaultPath);
  showFileDialog(state, std::move(reply), std::move(options.value()), request.operation == "save",
                 folder, defaultPath.filename().string());
}

// ---- fs -------------------------------------------------------------------------------------

void writeFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileWriteRequest> parsed = parseFileWriteRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  // Decided here, on the main thread, where the dialog's picks are recorded.
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (!path) {
    return answer(std::move(reply), replyError(path.error().message));
  }
  if (state.ending) {
    return answer(std::move(reply), replyError(endingError().message));
  }
  // The bytes are written where they arrived; the request keeps them alive until then.
  auto write = std::make_shared<FileWriteRequest>(std::move(parsed.value()));
  auto ok = std::make_shared<bool>(false);
  state.saves.began(*path);
  answerOffMainThread(
      state, std::move(reply),
      [path = *path, write, ok] {
        Result<std::size_t> written =
            writeWholeFile(path, write->bytes, {write->append, write->create, write->createNew});
        *ok = static_cast<bool>(written);
        return written ? replyValue(nullptr) : replyError(written.error().message);
      },
      [&state, path = *path, ok] {
        state.saves.ended(path);
        if (*ok) {
          recordWritten(state, path);
        }
      });
}

// fs.open: a file in the scope, opened for writing; answers its resource id.
void openFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileOpenRequest> parsed = parseFileOpenRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (!path) {
    return answer(std::move(reply), replyError(path.error().message));
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  auto opened = std::make_shared<std::optional<Result<int>>>();
  runOffMainThread(
      state,
      [path = *path, mode = parsed->mode, opened] { opened->emplace(openForWriting(path, mode)); },
      [&state, path = *path, pending, opened] {
        const Result<int>& fd = **opened;
        if (!fd) {
          return answer(std::move(*pending), replyError(fd.error().message));
        }
        Result<std::uint32_t> id = state.files.add(*fd, path);
        answer(std::move(*pending), id ? replyValue(*id) : replyError(id.error().message));
      });
}

// fs.read_picked_file: the bytes of a file picked in the open dialog, as Base64 text. Decided
// on the main thread, where the picks are recorded; read on a worker.
void readPickedFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::string> parsed = parseFileReadRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  Result<fs::path> path = checkReadPath(state.pickedReads, *parsed);
  if (!path) {
    return answer(std::move(reply), replyError(path.error().message));
  }
  answerOffMainThread(state, std::move(reply), [path = *path] {
    Result<std::string> bytes = readWholeFile(path);
    return bytes ? replyValue(base64Encode(*bytes)) : replyError(bytes.error().message);
  });
}

// fs.write: bytes to a file fs.open opened; answers how many were written. The write uses a
// duplicate of the descriptor, so a close meanwhile cannot hand it to another file.
void writeOpenFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<ResourceWriteRequest> parsed = parseResourceWriteRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  const OpenFiles::Entry* file = state.files.find(parsed->resourceId);
  if (!file) {
    return answer(std::move(reply), replyError("no open file has the resource id " +
                                               std::to_string(parsed->resourceId)));
  }
  int fd = dup(file->fd);
  if (fd < 0) {
    return answer(std::move(reply), replyError("failed to write file at path: " +
                                               file->path.string() + ": too many open files"));
  }
  auto write = std::make_shared<ResourceWriteRequest>(std::move(parsed.value()));
  answerOffMainThread(state, std::move(reply), [fd, path = file->path, write] {
    Result<std::size_t> written = writeAll(fd, write->bytes, path);
    close(fd);
    return written ? replyValue(*written) : replyError(written.error().message);
  });
}

// fs.transfer_begin: the target checked as a whole-file write's, its new file made off the
// main thread; answers the transfer's id.
void beginTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<TransferBeginRequest> parsed = parseTransferBeginRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (!path) {
    return answer(std::move(reply), replyError(path.error().message));
  }
  if (state.ending) {
    return answer(std::move(reply), replyError(endingError().message));
  }
  Result<std::uint32_t> id = state.transfers.begin(*path, parsed->size);
  if (!id) {
    return answer(std::move(reply), replyError(id.error().message));
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  struct Made {
    std::shared_ptr<PendingFile> file;
    std::string error;
  };
  auto made = std::make_shared<Made>();
  runOffMainThread(
      state,
      [path = *path, mode = parsed->mode, made] {
        Result<std::unique_ptr<PendingFile>> file = PendingFile::create(path, mode);
        if (file) {
          made->file = std::move(file.value());
        } else {
          made->error = file.error().message;
        }
      },
      [&state, id = *id, pending, made] {
        if (!made->file) {
          (void)state.transfers.abort(id);
          return answer(std::move(*pending), replyError(made->error));
        }
        if (!state.transfers.opened(id, std::move(made->file))) {
          return answer(std::move(*pending),
                        replyError("the transfer " + std::to_string(id) + " has ended"));
        }
        answer(std::move(*pending), replyValue(id));
      });
}

// fs.transfer_piece: the bytes written where they belong in the transfer's file, off the main
// thread, where they arrived.
void writeTransferPiece(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<TransferPieceRequest> parsed = parseTransferPieceRequest(request);
  if (!parsed) {
    return answer(std::move(reply), replyError(parsed.error().message));
  }
  Result<std::shared_ptr<PendingFile>> file =
      state.transfers.piece(parsed->transfer, parsed->offset, parsed->bytes.size());
  if (!file) {
    return answer(std::move(reply), replyError(file.error().message));
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  auto piece = std::make_shared<TransferPieceRequest>(std::move(parsed.value()));
  auto written = std::make_shared<std::optional<Result<std::size_t>>>();
  runOffMainThread(
      state,
      [file = *file, piece, written] {
        written->emplace(file->writeAt(piece->offset, piece->bytes));
      },
      [&state, id = piece->transfer, pending, written] {
        const Result<std::size_t>& result = **written;
        state.transfers.written(id, static_cast<bool>(result));
        answer(std::move(*pending),
               result ? replyValue(nullptr)
                      : replyError(result.error().message + "; the transfer has ended"));
      });
}

// fs.transfer_commit: the transfer's file flushed and renamed over its target, off the main
// thread.
void commitTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::uint32_t> id = parseTransferIdRequest(request);
  if (!id) {
    return answer(std::move(reply), replyError(id.error().message));
  }
  Result<std::shared_ptr<PendingFile>> file = state.transfers.commit(*id);
  if (!file) {
    return answer(std::move(reply), replyError(file.error().message));
  }
  // Out of the table now, but under way until it has been renamed into place.
  fs::path target = (*file)->path();
  auto ok = std::make_shared<bool>(false);
  state.saves.began(target);
  answerOffMainThread(
      state, std::move(reply),
      [file = *file, ok] {
        Result<bool> committed = file->commit();
        *ok = static_cast<bool>(committed);
        return committed ? replyValue(nullptr) : replyError(committed.error().message);
      },
      [&state, target, ok] {
        state.saves.ended(target);
        if (*ok) {
          recordWritten(state, target);
        }
      });
}

void abortTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::uint32_t> id = parseTransferIdRequest(request);
  if (!id) {
    return answer(std::move(reply), replyError(id.error().message));
  }
  Result<bool> ended = state.transfers.abort(*id);
  answer(std::move(reply), ended ? replyValue(nullptr) : replyError(ended.error().message));
}

// ---- dispatch -------------------------------------------------------------------------------

struct Service {
  std::string_view name;
  void (*handle)(State&, BridgeRequest&, std::unique_ptr<PendingReply>);
};

void handleShell(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  openAddress(state, request, std::move(r));
}

void handleDialog(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  openFileDialog(state, request, std::move(r));
}

void handleFs(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  if (request.operation == "write_file" || request.operation == "write_text_file") {
    return writeFile(state, request, std::move(r));
  }
  if (request.operation == "open") {
    return openFile(state, request, std::move(r));
  }
  if (request.operation == "read_picked_file") {
    return readPickedFile(state, request, std::move(r));
  }
  if (request.operation == "write") {
    return writeOpenFile(state, request, std::move(r));
  }
  if (request.operation == "transfer_begin") {
    return beginTransfer(state, request, std::move(r));
  }
  if (request.operation == "transfer_piece") {
    return writeTransferPiece(state, request, std::move(r));
  }
  if (request.operation == "transfer_commit") {
    return commitTransfer(state, request, std::move(r));
  }
  if (request.operation == "transfer_abort") {
    return abortTransfer(state, request, std::move(r));
  }
  answer(std::move(r), replyError("not permitted: fs." + request.operation));
}

// ---- the host's own requests ----------------------------------------------------------------

void handleApp(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  answer(std::move(r), answerAppRequest(request, state.config.product));
}

void handleEvent(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  std::string operation = request.operation;
  Result<EventRequest> event = parseEventRequest(std::move(request));
  if (!event) {
    return answer(std::move(r), replyError(event.error().message));
  }
  if (operation == "listen") {
    Result<std::uint32_t> id = state.listeners.listen(event->event);
    return answer(std::move(r), id ? replyValue(*id) : replyError(id.error().message));
  }
  if (operation == "unlisten") {
    if (!state.listeners.unlisten(event->event, event->listenerId)) {
      return answer(std::move(r), replyError("no listener " + std::to_string(event->listenerId) +
                                             " of the event " + event->event));
    }
    return answer(std::move(r), replyValue(nullptr));
  }
  std::vector<std::uint32_t> ids = state.listeners.listenersOf(event->event);
  if (!ids.empty() && state.view) {
    std::string script = eventDeliveryScript(event->event, ids, event->payload);
    webkit_web_view_evaluate_javascript(state.view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  }
  answer(std::move(r), replyValue(nullptr));
}

// Sizes as the window system counts pixels: logical sizes times the scale factor.
json physicalSize(int width, int height, int scale) {
  return {{"width", width * scale}, {"height", height * scale}};
}

Result<json> windowQuery(State& state, const std::string& operation) {
  GtkWindow* window = state.window;
  if (!window) {
    return Error{"the window is not there yet"};
  }
  GtkWidget* widget = GTK_WIDGET(window);
  GdkWindow* surface = gtk_widget_get_window(widget);
  int scale = gtk_widget_get_scale_factor(widget);
  if (operation == "title") {
    const char* title = gtk_window_get_title(window);
    return json(title ? title : "");
  }
  if (operation == "inner_size") {
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    return physicalSize(width, height, scale);
  }
  if (operation == "outer_size") {
    GdkRectangle frame{};
    if (surface) {
      gdk_window_get_frame_extents(surface, &frame);
    }
    return physicalSize(frame.width, frame.height, scale);
  }
  if (operation == "scale_factor") {
    return json(static_cast<double>(scale));
  }
  if (operation == "is_maximized") {
    return json(static_cast<bool>(gtk_window_is_maximized(window)));
  }
  if (operation == "is_fullscreen") {
    return json(surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  }
  if (operation == "is_visible") {
    return json(static_cast<bool>(gtk_widget_get_visible(widget)));
  }
  if (operation == "is_focused") {
    return json(static_cast<bool>(gtk_window_is_active(window)));
  }
  if (operation == "is_resizable") {
    return json(static_cast<bool>(gtk_window_get_resizable(window)));
  }
  return Error{"not permitted: window." + operation};
}

void handleWindow(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  if (Result<bool> none = checkNoArguments(request); !none) {
    return answer(std::move(r), replyError(none.error().message));
  }
  answer(std::move(r), windowQuery(state, request.operation));
}

void handleWebview(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  if (Result<bool> none = checkNoArguments(request); !none) {
    return answer(std::move(r), replyError(none.error().message));
  }
  if (request.operation == "url") {
    const char* uri = webkit_web_view_get_uri(state.view);
    return answer(std::move(r), replyValue(uri ? uri : ""));
  }
  GtkAllocation allocation{};
  gtk_widget_get_allocation(GTK_WIDGET(state.view), &allocation);
  answer(std::move(r),
         replyValue(physicalSize(allocation.width, allocation.height,
                                 gtk_widget_get_scale_factor(GTK_WIDGET(state.view)))));
}

std::optional<std::string> userFolderPath(UserFolder folder) {
  auto special = [](GUserDirectory which) -> std::optional<std::string> {
    const char* path = g_get_user_special_dir(which);
    return path ? std::optional<std::string>(path) : std::nullopt;
  };
  switch (folder) {
    case UserFolder::Home:
      return std::string(g_get_home_dir());
    case UserFolder::Desktop:
      return special(G_USER_DIRECTORY_DESKTOP);
    case UserFolder::Document:
      return special(G_USER_DIRECTORY_DOCUMENTS);
    case UserFolder::Download:
      return special(G_USER_DIRECTORY_DOWNLOAD);
    case UserFolder::Picture:
      return special(G_USER_DIRECTORY_PICTURES);
    case UserFolder::Music:
      return special(G_USER_DIRECTORY_MUSIC);
    case UserFolder::Video:
      return special(G_USER_DIRECTORY_VIDEOS);
    case UserFolder::Config:
      return std::string(g_get_user_config_dir());
    case UserFolder::Data:
      return std::string(g_get_user_data_dir());
    case UserFolder::Cache:
      return std::string(g_get_user_cache_dir());
    case UserFolder::Temp:
      return std::string(g_get_tmp_dir());
  }
  return std::nullopt;
}

void handlePath(State&, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  answer(std::move(r), answerPathRequest(request, userFolderPath));
}

void handleResources(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  Result<std::uint32_t> id = parseResourceCloseRequest(request);
  if (!id) {
    return answer(std::move(r), replyError(id.error().message));
  }
  Result<bool> closed = state.files.close(*id);
  if (!closed) {
    return answer(std::move(r), replyError(closed.error().message));
  }
  answer(std::move(r), *closed ? replyValue(nullptr)
                               : replyError("no resource has the id " + std::to_string(*id)));
}

void handleUnavailable(State&, BridgeRequest& request, std::unique_ptr<PendingReply> r) {
  answer(std::move(r), replyError(unavailableRequestText(request.service, request.operation)));
}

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

// Holds a reference to a script value (or, unowned, borrows one) until it goes.
class HeldValue {
 public:
  explicit HeldValue(JSCValue* value = nullptr, bool owned = true) : value_(value), owned_(owned) {}
  HeldValue(HeldValue&& other) noexcept
      : value_(std::exchange(other.value_, nullptr)), owned_(other.owned_) {}
  HeldValue& operator=(HeldValue&& other) noexcept {
    if (this != &other) {
      release();
      value_ = std::exchange(other.value_, nullptr);
      owned_ = other.owned_;
    }
    return *this;
  }
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;
  ~HeldValue() { release(); }
  JSCValue* get() const { return value_; }
  explicit operator bool() const { return value_ != nullptr; }

 private:
  void release() {
    if (value_ && owned_) {
      g_object_unref(value_);
    }
    value_ = nullptr;
  }
  JSCValue* value_;
  bool owned_;
};

// The length of a JavaScript text, asked of the script engine so that an over-long one is
// refused before it is copied out.
double textLength(JSCValue* text) {
  JSCContext* context = jsc_value_get_context(text);
  JSCValue* measure = jsc_context_evaluate(context, "(function (s) { return s.length; })", -1);
  JSCValue* length = jsc_value_function_call(measure, JSC_TYPE_VALUE, text, G_TYPE_NONE);
  double units = jsc_value_to_double(length);
  g_object_unref(length);
  g_object_unref(measure);
  return units;
}

// The request's text and, for a byte body, its bytes: a text alone, or [text, Base64 text]
// whose bytes are decoded over the copy of the Base64 text, with no further whole copy.
struct Message {
  std::string text;
  std::optional<ByteBody> body;
};

// A script text copied out, refused before copying when it is longer than `limit`.
Result<std::shared_ptr<char>> copyText(JSCValue* text, std::size_t limit) {
  if (textLength(text) > static_cast<double>(limit)) {
    return Error{std::string(kTooLargeText)};
  }
  return std::shared_ptr<char>(jsc_value_to_string(text), g_free);
}

Result<Message> readMessage(JSCValue* message) {
  HeldValue text(message, false);
  HeldValue bytes;
  if (jsc_value_is_array(message)) {
    HeldValue count(jsc_value_object_get_property(message, "length"));
    if (jsc_value_to_int32(count.get()) != 2) {
      return Error{"malformed request: not a text, nor a text and its bytes"};
    }
    text = HeldValue(jsc_value_object_get_property_at_index(message, 0));
    bytes = HeldValue(jsc_value_object_get_property_at_index(message, 1));
    if (!jsc_value_is_string(bytes.get())) {
      return Error{"malformed request: the bytes must be Base64 text"};
    }
  }
  if (!jsc_value_is_string(text.get())) {
    return Error{"malformed request: not a text"};
  }
  Result<std::shared_ptr<char>> copied = copyText(text.get(), kMaxMessageBytes);
  if (!copied) {
    return copied.error();
  }
  Message read{copied->get(), std::nullopt};
  if (bytes) {
    Result<std::shared_ptr<char>> encoded = copyText(bytes.get(), kMaxBase64Chars);
    if (!encoded) {
      return encoded.error();
    }
    char* data = encoded->get();
    std::optional<std::size_t> size = decodeBase64InPlace(data, std::strlen(data));
    if (!size) {
      return Error{"malformed request: the bytes are not Base64"};
    }
    read.body = ByteBody{std::string_view(data, *size), std::move(*encoded)};
  }
  return read;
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
  if (!read) {
    answer(std::move(pending), replyError(read.error().message));
    return TRUE;
  }
  Result<BridgeRequest> request =
      parseBridgeRequest(read->text, state.config.permissions, state.label, std::move(read->body));
  if (!request) {
    answer(std::move(pending), replyError(request.error().message));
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
  State& state = *state_;
  std::vector<std::uint32_t> ids = state.listeners.listenersOf(event);
  if (!ids.empty() && state.view) {
    std::string script = eventDeliveryScript(event, ids, payload);
    webkit_web_view_evaluate_javascript(state.view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  }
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
  std::vector<fs::path> folders = {userFolder(G_USER_DIRECTORY_DOWNLOAD, "Downloads"),
                                   userFolder(G_USER_DIRECTORY_DESKTOP, "Desktop"),
                                   userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents")};
  return FsScope(folders, g_get_home_dir());
}

}  // namespace quillon::host
