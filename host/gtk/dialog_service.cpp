// dialog.open and dialog.save: the native file dialogs; a file the user picks to save may be
// written once, wherever it lies.
#include "host/gtk/bridge_services.h"

#include <optional>
#include <utility>
#include <vector>

namespace quillon::host::bridge {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What a dialog needs until the user responds. showFileDialog allocates it and onDialogResponse
// frees it. The filter pointers are borrowed from the chooser and serve only for comparison.
struct DialogTask {
  State* state;
  std::unique_ptr<PendingReply> reply;
  FileDialogRequest options;
  bool save;
  GtkFileChooserNative* dialog;
  std::vector<std::pair<GtkFileFilter*, std::string>> extensions;  // each filter's first
};

// Declared ahead because onDialogResponse may show a second dialog, while showFileDialog connects
// onDialogResponse.
void showFileDialog(State& state,
                    std::unique_ptr<PendingReply> reply,
                    FileDialogRequest options,
                    bool save,
                    const std::string& folder,
                    const std::string& name);

// A name typed without an extension takes the chosen filter's; nothing when it has one.
std::optional<fs::path> withFilterExtension(const DialogTask& task, const fs::path& path) {
  // "art" with a filter whose first extension is "png" becomes "art.png"; "art.v2" counts as
  // having an extension and stays as typed.
  if (!path.extension().empty()) {
    return std::nullopt;
  }
  GtkFileFilter* chosen = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(task.dialog));
  for (const auto& [filter, extension] : task.extensions) {
    // When the chooser reports no filter, the first one with an extension decides. A chosen filter
    // without extensions adds nothing.
    if ((filter == chosen || !chosen) && !extension.empty()) {
      fs::path extended = path;
      extended += "." + extension;
      return extended;
    }
  }
  return std::nullopt;
}

// Takes the task back from the signal, so it is freed on both ways out. Each way must also pass on
// or answer the reply and drop the dialog's reference. Any response but accept answers null.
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
      // Tested on the name as typed, the one GTK has accepted. A file that was there before may
      // stay among the recent files even if the save never writes it.
      bool existed = g_file_test(chosen.c_str(), G_FILE_TEST_EXISTS);
      if (!existed) {
        keepFromRecentFiles(state, chosen);
      }
      if (std::optional<fs::path> extended = withFilterExtension(*task, chosen)) {
        // If "art" was typed and "art.png" exists, a second dialog takes over the reply, and the
        // page gets its one answer from there. The task has lost its reply by then, so this must
        // return before anything is granted or answered.
        if (g_file_test(extended->c_str(), G_FILE_TEST_EXISTS)) {
          // The dialog asked about replacing the name typed, not this one: it asks again.
          showFileDialog(state, std::move(task->reply), std::move(task->options), true,
                         extended->parent_path().string(), extended->filename().string());
          g_object_unref(task->dialog);
          return;
        }
        chosen = *extended;
        // The page is told the extended name too, so that it writes to the path granted below.
        paths.front() = chosen.string();
      }
      // The user chose this file: it may be written once, wherever it lies.
      if (Result<fs::path> resolved = resolveFilePath(chosen.string())) {
        state.picked.add(*resolved);
        state.saves.accepted(*resolved, SaveWatch::Clock::now());
        // Where a link is involved the resolved path differs from the chosen one, and both
        // spellings are kept out of the recent files.
        if (!existed && *resolved != chosen) {
          keepFromRecentFiles(state, *resolved);
        }
      }
    }
    // For a save the list is empty: picking a file to save grants no read.
    for (const std::string& path : task->save ? std::vector<std::string>() : paths) {
      // Each file the user chose to open may be read once.
      if (Result<fs::path> resolved = resolveFilePath(path)) {
        state.pickedReads.add(*resolved);
      }
    }
    // With "multiple" the answer is an array even for a single file; otherwise it is the path
    // itself, or null if there is none.
    if (task->options.multiple && !task->save) {
      value = paths;
    } else if (!paths.empty()) {
      value = paths.front();
    }
  }
  answer(std::move(task->reply), replyValue(value));
  g_object_unref(task->dialog);
}

// Returns each filter with its first extension, or "" if it has none, for withFilterExtension to
// look up later.
std::vector<std::pair<GtkFileFilter*, std::string>> addFilters(
    GtkFileChooser* chooser,
    const std::vector<FileFilter>& filters) {
  std::vector<std::pair<GtkFileFilter*, std::string>> added;
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtkFilter, ("*." + extension).c_str());
      // Patterns are case-sensitive, so "png" is added as "*.png" and "*.PNG"; a mixed "*.Png" is
      // not covered.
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

// Returns as soon as the dialog is shown; the reply is sent later from onDialogResponse. `save`
// takes precedence over the request's "directory" and "multiple".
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
  // The options are moved only here, after the title and filters have been read from them. From
  // now on the response handler owns the task.
  auto* task = new DialogTask{&state, std::move(reply), std::move(options),
                              save,   dialog,           std::move(extensions)};
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), task);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Where the dialog opens: the folder a path names; for a bare file name the Documents folder,
// else (none there) the home folder, never the process's working folder.
std::string dialogFolder(const fs::path& defaultPath) {
  // An absolute path whose folder does not exist falls through to Documents as well.
  if (defaultPath.is_absolute() &&
      g_file_test(defaultPath.parent_path().c_str(), G_FILE_TEST_IS_DIR)) {
    return defaultPath.parent_path().string();
  }
  std::string documents = userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents");
  return g_file_test(documents.c_str(), G_FILE_TEST_IS_DIR) ? documents : g_get_home_dir();
}

}  // namespace

// Unlike userFolderPath it always gives a path, but the fallback may not exist, so dialogFolder
// tests it before use.
std::string userFolder(GUserDirectory folder, const char* fallback) {
  const char* path = g_get_user_special_dir(folder);
  return path ? path : std::string(g_get_home_dir()) + "/" + fallback;
}

void handleDialog(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileDialogRequest> options = parseFileDialogRequest(request);
  if (answerFailure(reply, options)) {
    return;
  }
  // A copy of its own, because the options are moved away in the same call that reads the file
  // name from it.
  fs::path defaultPath(options->defaultPath);
  std::string folder = dialogFolder(defaultPath);
  showFileDialog(state, std::move(reply), std::move(options.value()), request.operation == "save",
                 folder, defaultPath.filename().string());
}

}  // namespace quillon::host::bridge
