// The host's own requests besides the native services: the application's name, version and
// identifier, events between the page's listeners, path utilities and the user's folders, and
// the plain answer for the images, menus and tray icons this host does not have. Nothing here
// touches the window system; the window and view queries live with the window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/result.h"
#include "host/bridge_request.h"
#include "host/host_config.h"

namespace quillon::host {

// app.name, app.version and app.identifier.
Result<nlohmann::json> answerAppRequest(const BridgeRequest& request, const ProductInfo& product);

// Path utilities on "/"-separated text, as the page's own path code would compute them; none of
// them looks at the file system.
std::string normalizePath(std::string_view path);  // "." and ".." resolved, "//" made "/"
std::string joinPaths(const std::vector<std::string>& parts);  // joined with "/", normalized
std::string parentPath(std::string_view path);                 // "/a/b.txt" -> "/a"
std::string baseName(std::string_view path, std::string_view suffix = {});  // -> "b.txt"
std::string extensionOf(std::string_view path);                             // -> ".txt"
bool isAbsolutePath(std::string_view path);

enum class UserFolder {
  Home,
  Desktop,
  Document,
  Download,
  Picture,
  Music,
  Video,
  Config,
  Data,
  Cache,
  Temp
};
std::optional<UserFolder> userFolderNamed(std::string_view name);  // "download" and the like
using UserFolderLookup = std::function<std::optional<std::string>(UserFolder)>;

// path.join {"paths": [...]}, path.normalize / dirname / extname / is_absolute {"path"},
// path.basename {"path", "ext"}, path.resolve_directory {"directory"}.
Result<nlohmann::json> answerPathRequest(const BridgeRequest& request,
                                         const UserFolderLookup& folders);

// The error text for image, menu and tray requests.
std::string unavailableRequestText(std::string_view service, std::string_view operation);

// The page's event listeners: ids from 1 up, never reused while the page stays.
class EventListeners {
 public:
  static constexpr std::size_t kMaxListeners = 1024;

  Result<std::uint32_t> listen(const std::string& event);
  // Whether the listener existed (under that event).
  bool unlisten(const std::string& event, std::uint32_t id);
  std::vector<std::uint32_t> listenersOf(const std::string& event) const;
  // The page went: its listeners with it. Held events stay for the next page's listeners.
  void clear() { listeners_.clear(); }

  // An event of the host's own sent before the page listens for it (the files named on the
  // command line reach a page still loading) waits for the first listener of its name.
  static constexpr std::size_t kMaxHeld = 1024;
  // False when `kMaxHeld` events already wait: the event is not kept.
  bool hold(const std::string& event, nlohmann::json payload);
  // The events of that name waiting, in the order they were held; they wait no longer.
  std::vector<nlohmann::json> takeHeld(const std::string& event);

 private:
  std::map<std::uint32_t, std::string> listeners_;
  std::uint32_t next_ = 1;
  std::vector<std::pair<std::string, nlohmann::json>> held_;
};

// The script that hands one event to the page's listeners `ids`, through the bridge object.
std::string eventDeliveryScript(const std::string& event,
                                const std::vector<std::uint32_t>& ids,
                                const nlohmann::json& payload);

}  // namespace quillon::host
