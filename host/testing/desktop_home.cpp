/*
 * Lays out a home folder and builds the environment that leads a program to it; the two belong
 * together and must be given the same `home`.
 */
#include "host/testing/desktop_home.h"

#include <fstream>

namespace quillon::host::harness {

void makeTestHome(const std::filesystem::path& home) {
  for (const char* folder : {"Documents", "Downloads", "Desktop", ".config"}) {
    std::filesystem::create_directories(home / folder);
  }
  // $HOME stays literal, for the reader of the file to expand. The stream is a temporary, so the
  // file is closed when this statement ends.
  std::ofstream(home / ".config" / "user-dirs.dirs")
      << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
}

Environment testHomeEnvironment(const std::string& display, const std::filesystem::path& home) {
  // environmentWith erases a variable whose value is empty, so the "" entries remove what this
  // process inherited.
  return environmentWith({
      {"DISPLAY", display},
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_DATA_HOME", (home / ".local/share").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      {"XDG_RUNTIME_DIR", ""},
      {"DBUS_SESSION_BUS_ADDRESS", ""},
      {"WAYLAND_DISPLAY", ""},
      {"GDK_BACKEND", "x11"},
      {"GTK_USE_PORTAL", "0"},
      {"NO_AT_BRIDGE", "1"},
  });
}

}  // namespace quillon::host::harness
