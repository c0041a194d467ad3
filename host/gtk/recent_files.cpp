// The recent files list only the files a save has written.
#include "host/gtk/bridge_services.h"

namespace quillon::host::bridge {
namespace fs = std::filesystem;

namespace {

std::string fileUri(const fs::path& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri ? uri : "";
  g_free(uri);
  return text;
}

}  // namespace

// Run when the dialog answers and once more when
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

void recordWritten(State& state, const fs::path& path) {
  state.unrecorded.erase(path);
  gtk_recent_manager_add_item(gtk_recent_manager_get_default(), fileUri(path).c_str());
}

}  // namespace quillon::host::bridge
