#include "host/gtk/single_window.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "host/app_instance.h"
#include "host/opened_files.h"

namespace quillon::host {
namespace fs = std::filesystem;

namespace {

// The same folder reached through a link, or with "." and ".." in its name, is the same profile.
fs::path comparableFolder(const fs::path& folder) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(folder, error);
  return error ? folder : canonical;
}

// The user's own home as the system records it, not $HOME: a start with another HOME (and so
// another profile folder) must not take the usual profile's id.
fs::path recordedHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return g_get_home_dir();
}

}  // namespace

SingleWindow::SingleWindow(const HostConfig& config, const fs::path& profileFolder) {
  std::string identifier(config.product.identifier);
  fs::path usual = recordedHome() / ".local" / "share" / identifier;
  id_ = instanceId(identifier, comparableFolder(profileFolder), comparableFolder(usual));
  // An identifier GLib would refuse leaves every start on its own rather than failing.
  if (!g_application_id_is_valid(id_.c_str())) {
    id_.clear();
  }
  application_ =
      gtk_application_new(id_.empty() ? nullptr : id_.c_str(), G_APPLICATION_HANDLES_OPEN);
  GError* error = nullptr;
  registered_ = g_application_register(G_APPLICATION(application_), nullptr, &error);
  if (!registered_) {
    std::fprintf(stderr, "quillon: this window may not be the profile's only one: %s\n",
                 error && error->message ? error->message : "unknown");
    g_clear_error(&error);
    return;
  }
  elsewhere_ = g_application_get_is_remote(G_APPLICATION(application_));
  if (!elsewhere_) {
    g_signal_connect(application_, "activate", G_CALLBACK(onActivate), this);
    g_signal_connect(application_, "open", G_CALLBACK(onOpen), this);
  }
}

SingleWindow::~SingleWindow() {
  g_signal_handlers_disconnect_by_data(application_, this);
  if (window_) {
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  }
  // A later start ends right after this: GApplication leaves the bus only at the end of its
  // own g_application_run, and disposing one still registered warns on the error stream, so
  // the process's end takes it away instead.
  if (!elsewhere_) {
    g_object_unref(application_);
  }
}

int SingleWindow::handOn(const std::vector<std::string>& files, const fs::path& workingFolder) {
  GApplication* application = G_APPLICATION(application_);
  int status = 0;
  std::vector<GFile*> handed;
  for (const std::string& file : files) {
    Result<std::string> path = absoluteArgument(file, workingFolder);
    if (!path) {
      std::fprintf(stderr, "quillon: %s\n", path.error().message.c_str());
      status = 1;
      continue;
    }
    handed.push_back(g_file_new_for_path(path->c_str()));
  }
  if (files.empty()) {
    g_application_activate(application);
  } else if (!handed.empty()) {
    g_application_open(application, handed.data(), static_cast<gint>(handed.size()), "");
  }
  for (GFile* file : handed) {
    g_object_unref(file);
  }
  // The request is only queued: it must have left before this process ends.
  if (GDBusConnection* bus = g_application_get_dbus_connection(application)) {
    GError* error = nullptr;
    if (!g_dbus_connection_flush_sync(bus, nullptr, &error)) {
      std::fprintf(stderr, "quillon: handing the files to the open window failed: %s\n",
                   error && error->message ? error->message : "unknown");
      g_clear_error(&error);
      status = 1;
    }
  }
  return status;
}

void SingleWindow::receive(GtkWindow* window,
                           std::function<void(const std::vector<Handed>&)> opened) {
  if (!registered_ || elsewhere_) {
    return;
  }
  window_ = window;
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  opened_ = std::move(opened);
  // Part of the application, the window takes the start-up notice that a later start passes
  // along, so that the window manager lets it come forward.
  gtk_window_set_application(window_, application_);
  if (!early_.empty()) {
    opened_(early_);
    early_.clear();
  }
}

void SingleWindow::release() {
  if (!registered_ || elsewhere_) {
    return;
  }
  g_signal_handlers_disconnect_by_data(application_, this);
  opened_ = nullptr;
  GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(application_));
  if (!bus || id_.empty()) {
    return;
  }
  GVariant* answer = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
      g_variant_new("(s)", id_.c_str()), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
      nullptr, nullptr);
  if (answer) {
    g_variant_unref(answer);
  }
}

void SingleWindow::present() {
  if (window_) {
    gtk_window_present(window_);
  }
}

void SingleWindow::onActivate(GApplication*, gpointer self) {
  static_cast<SingleWindow*>(self)->present();
}

void SingleWindow::onOpen(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
  auto& single = *static_cast<SingleWindow*>(self);
  std::vector<Handed> handed;
  for (gint index = 0; index < count; ++index) {
    if (gchar* path = g_file_get_path(files[index])) {
      handed.push_back({path, "", ""});
      g_free(path);
      continue;
    }
    // Another program on the bus may name what is not a local file: told, never fetched.
    gchar* uri = g_file_get_uri(files[index]);
    gchar* name = g_file_get_basename(files[index]);
    handed.push_back({"", name ? name : "",
                      "failed to read file at path: " + std::string(uri ? uri : "") +
                          " with error: not a local file"});
    g_free(name);
    g_free(uri);
  }
  if (single.opened_) {
    single.opened_(handed);
  } else {
    single.early_.insert(single.early_.end(), handed.begin(), handed.end());
  }
  single.present();
}

}  // namespace quillon::host
