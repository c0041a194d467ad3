// The native services behind the page's bridge object: `shell`, `dialog` and `fs`, registered in
// that order, answering each request asynchronously. Only requests of the host's own pages are
// taken, and only those the permission set grants.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/fs_scope.h"
#include "host/host_config.h"

namespace quillon::host {

class NativeBridge {
 public:
  NativeBridge(const HostConfig& config, FsScope scope);
  ~NativeBridge();
  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  // Adds the start-up scripts and the message handler to a window's content manager.
  void attach(WebKitUserContentManager* manager);
  // The window whose page sends the requests, its label in the permission set, and the
  // origin its pages must come from.
  void setWindow(GtkWindow* window, WebKitWebView* view, std::string_view label);

  // The file names of the saves under way: accepted in the save dialog and not yet written,
  // or being written.
  std::vector<std::string> savesUnderWay() const;
  // Hands an event of the host's own to the page's listeners of that name.
  void deliverEvent(const std::string& event, const nlohmann::json& payload);
  // Likewise, or held for the page's first listener of that name while it has none (a page
  // still loading).
  void deliverWhenListened(const std::string& event, nlohmann::json payload);
  // The program is ending: no more writes are taken, those running finish, and the files of
  // writes in parts go with their pieces.
  void end();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The user's Downloads, Desktop and Documents folders, as the system names them.
FsScope userFolderScope();

}  // namespace quillon::host
