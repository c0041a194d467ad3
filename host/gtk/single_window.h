// One window per user profile: the first start owns the profile's id on the session bus, and a
// later start on the same profile hands its files to that window and ends instead of opening a
// second window beside it (two pages on one profile would overwrite each other's stored work).
// Without a session bus every start keeps a window of its own, as GApplication does then.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/host_config.h"

namespace quillon::host {

class SingleWindow {
 public:
  // Registers under the id of the profile kept in `profileFolder`. A failure to register (the
  // bus refusing the name, say) is said on the error stream and leaves this start on its own.
  SingleWindow(const HostConfig& config, const std::filesystem::path& profileFolder);
  ~SingleWindow();
  SingleWindow(const SingleWindow&) = delete;
  SingleWindow& operator=(const SingleWindow&) = delete;

  // Whether another start on this profile already has the window.
  bool elsewhere() const { return elsewhere_; }

  // In a later start: hands `files` (relative ones taken from `workingFolder`) to the running
  // window, or asks it to come forward when there are none; the exit status (1 when a name
  // could not be handed on, after the others were, with the reason on the error stream).
  int handOn(const std::vector<std::string>& files, const std::filesystem::path& workingFolder);

  // In the first start: `opened` is given the files a later start hands over, each an absolute
  // path or, for one that is not a local file, its name and why it is not read; `window` is put
  // forward after each later start. What arrived before this call is given now.
  struct Handed {
    std::string path;  // empty when refused
    std::string name;
    std::string why;
  };
  void receive(GtkWindow* window, std::function<void(const std::vector<Handed>&)> opened);

  // Once the window has gone (the writes still running are being finished): a start from now on
  // opens a window of its own instead of handing its files to one that can no longer show them.
  void release();

 private:
  static void onActivate(GApplication* application, gpointer self);
  static void onOpen(GApplication* application, GFile** files, gint count, gchar*, gpointer self);
  void present();

  GtkApplication* application_ = nullptr;
  std::string id_;
  bool registered_ = false;
  bool elsewhere_ = false;
  GtkWindow* window_ = nullptr;
  std::function<void(const std::vector<Handed>&)> opened_;
  std::vector<Handed> early_;  // handed over while the window was being made
};

}  // namespace quillon::host
