// Everything the host needs, compiled in: no file, no environment setting and no command-line
// option changes any of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "host/asset_store.h"
#include "host/icon_image.h"
#include "host/permissions.h"

namespace quillon::host {

struct SemanticVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  std::string text() const;  // "1.0.0"
};

struct ProductInfo {
  std::string_view productName;
  SemanticVersion version;
  std::string_view identifier;  // reverse-domain name of the application
  std::string_view authors;
  std::string_view description;
  std::string_view packageName;  // the executable's and the data folder's name
};

struct LogicalSize {
  double width = 0;
  double height = 0;
};

struct LogicalPosition {
  double x = 0;
  double y = 0;
};

// One window, as the window system is asked for it. Every field is applied: a toolkit's own
// default (a default size, centring) never stands in for one of them.
struct WindowSettings {
  std::string_view label;
  std::string_view content;  // the store's page the window opens
  std::string_view title;
  LogicalSize innerSize;
  std::optional<LogicalPosition> position;  // none: the window system places it
  std::optional<LogicalSize> minimumSize;
  std::optional<LogicalSize> maximumSize;
  bool centred = false;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool shadow = true;
  bool visible = true;
  bool focused = true;
  bool focusable = true;
  bool fullScreen = false;
  bool maximized = false;
  bool transparent = false;
  bool alwaysOnTop = false;
  bool alwaysOnBottom = false;
  bool visibleOnAllWorkspaces = false;
  bool skipTaskbar = false;
  bool contentProtected = false;
  bool dragDropByHost = true;  // drops on the window never reach the page
  bool zoomHotkeys = false;    // Ctrl with plus, minus or zero never zooms the page
  bool scriptsEnabled = true;
  bool privateBrowsing = false;  // web storage persists between runs
};

struct HostConfig {
  ProductInfo product;
  std::vector<WindowSettings> windows;
  AssetStore assets;
  PermissionSet permissions;
  IconImage defaultIcon;  // 16 x 16
};

inline constexpr ProductInfo kProductInfo{
    "Quillon",
    {QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH},
    "com.orbelle.quillon",
    "Orbelle",
    "Quillon - Demoscene ASCII Art Generator",
    "quillon"};

inline constexpr std::string_view kMainWindowLabel = "main";

WindowSettings mainWindowSettings();

// The whole record around the given store; fails when the store cannot serve its entry page.
Result<HostConfig> buildHostConfig(const AssetStore& assets);

}  // namespace quillon::host
