// What the interface may ask of the native services: one permission set, `default`, granted to
// the window labelled "main", and the folders the `fs` service may write into.
#pragma once

#include <span>
#include <string_view>

namespace quillon::host {

struct GrantedRequest {
  std::string_view service;
  std::string_view operation;
};

struct PermissionSet {
  std::string_view identifier;
  std::string_view windowLabel;
  std::span<const GrantedRequest> granted;
  std::span<const std::string_view> fsScope;  // "$DOWNLOAD/**" and the like
};

inline constexpr GrantedRequest kDefaultGrants[] = {
    // The native services, in the order they are set up.
    {"shell", "open"},
    {"dialog", "open"},
    {"dialog", "save"},
    {"fs", "open"},
    {"fs", "write"},
    {"fs", "write_file"},
    {"fs", "write_text_file"},
    // Whole files too large for one message, in pieces.
    {"fs", "transfer_begin"},
    {"fs", "transfer_piece"},
    {"fs", "transfer_commit"},
    {"fs", "transfer_abort"},
    // The one file the user picked in the open dialog, once.
    {"fs", "read_picked_file"},
    // The host's own requests: the application, events, read-only window and view queries,
    // path utilities and resources.
    {"app", "name"},
    {"app", "version"},
    {"app", "identifier"},
    {"event", "listen"},
    {"event", "unlisten"},
    {"event", "emit"},
    {"window", "title"},
    {"window", "inner_size"},
    {"window", "outer_size"},
    {"window", "scale_factor"},
    {"window", "is_maximized"},
    {"window", "is_fullscreen"},
    {"window", "is_visible"},
    {"window", "is_focused"},
    {"window", "is_resizable"},
    {"webview", "url"},
    {"webview", "size"},
    {"path", "join"},
    {"path", "normalize"},
    {"path", "dirname"},
    {"path", "basename"},
    {"path", "extname"},
    {"path", "is_absolute"},
    {"path", "resolve_directory"},
    {"resources", "close"},
    // Images, menus and tray icons: granted, but this one-window host has none of them, and
    // says so.
    {"image", "new"},
    {"image", "from_bytes"},
    {"image", "from_path"},
    {"image", "rgba"},
    {"image", "size"},
    {"menu", "new"},
    {"menu", "append"},
    {"menu", "popup"},
    {"menu", "set_as_window_menu"},
    {"tray", "new"},
    {"tray", "set_icon"},
    {"tray", "set_tooltip"},
    {"tray", "set_visible"},
};

inline constexpr std::string_view kDefaultFsScope[] = {"$DOWNLOAD/**", "$DESKTOP/**",
                                                       "$DOCUMENT/**"};

inline constexpr PermissionSet kDefaultPermissions{"default", "main", kDefaultGrants,
                                                   kDefaultFsScope};

bool isGranted(const PermissionSet& permissions,
               std::string_view windowLabel,
               std::string_view service,
               std::string_view operation);

}  // namespace quillon::host
