#include "host/gtk/host_app.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "host/download_path.h"
#include "host/gtk/automation.h"
#include "host/gtk/native_bridge.h"
#include "host/gtk/single_window.h"
#include "host/gtk/webkit_compat.h"
#include "host/gtk/workarounds.h"
#include "host/opened_files.h"
#include "host/piece_journal.h"

namespace quillon::host {
namespace {

struct Host {
  const HostConfig* config = nullptr;
  WebKitWebContext* context = nullptr;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  std::unique_ptr<NativeBridge> bridge;
  workarounds::MemoryTrimmer memory;
  std::string address;     // the entry page
  gint64 lastRestart = 0;  // when the web process was last started again
  int quickRestarts = 0;   // restarts that followed the one before within a minute
  guint closing = 0;       // the timer of a close waiting for saves
};

// ---- the asset store under the private scheme -----------------------------------------------

const char* reasonPhrase(int status) {
  return status == 200 ? "OK" : status == 206 ? "Partial Content" : "Not Found";
}

void serveRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  // Only the host's own view loads from the store, and only under its own origin.
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (webkit_uri_scheme_request_get_web_view(request) != host.view || !uri || !isHostPage(uri)) {
    GError* error =
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "Not a page of this host");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The built-in fonts are read as byte ranges of their archive.
  SoupMessageHeaders* asked = webkit_uri_scheme_request_get_http_headers(request);
  const char* range = asked ? soup_message_headers_get_one(asked, "Range") : nullptr;
  Result<ServedAsset> served =
      serveAsset(host.config->assets, webkit_uri_scheme_request_get_path(request), randomNonce,
                 range ? std::string_view(range) : std::string_view());
  if (!served) {
    GError* error =
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, served.error().message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The body goes to the response as it is, without a copy.
  auto* body = new std::string(std::move(served.value().body));
  gsize size = body->size();
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), size, [](gpointer owned) { delete static_cast<std::string*>(owned); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  // Interface files are a few megabytes at most: the size fits the signed length.
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(response, served->status, reasonPhrase(served->status));
  webkit_uri_scheme_response_set_content_type(response, served->contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", served->contentType.c_str());
  if (!served->contentRange.empty()) {
    soup_message_headers_append(headers, "Content-Range", served->contentRange.c_str());
  }
  if (!served->contentPolicy.empty()) {
    soup_message_headers_append(headers, "Content-Security-Policy", served->contentPolicy.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
  host.memory.trimSoon();
}

// ---- navigation, downloads and zoom ---------------------------------------------------------

bool isExternalAddress(const char* uri) {
  return g_str_has_prefix(uri, "https://") || g_str_has_prefix(uri, "http://") ||
         g_str_has_prefix(uri, "mailto:");
}

gboolean onDecidePolicy(WebKitWebView*,
                        WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type,
                        gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return FALSE;  // WebKit's own choice: show what it can, download the rest
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri &&
      (isHostPage(uri) || g_str_has_prefix(uri, "about:"))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  if (uri && (g_str_has_prefix(uri, "blob:") || g_str_has_prefix(uri, "data:"))) {
    // The interface's download fallback: saved, never shown in place of the interface.
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  // Web and mail links a person followed open in the system's handler; nothing else leaves the
  // host's pages (a file dropped on the window, for one, is not opened).
  if (uri && isExternalAddress(uri) && webkit_navigation_action_is_user_gesture(action)) {
    g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

GtkWidget* onCreateWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;  // the host never opens a second window
}

// NOLINTNEXTLINE(readability-non-const-parameter): the signal's signature, not ours to change.
gboolean onDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  std::string folder = downloads ? downloads : std::string(g_get_home_dir()) + "/Downloads";
  g_mkdir_with_parents(folder.c_str(), 0755);
  // WebKit reports a destination it cannot write as a cancelled load; the page is told why.
  if (g_access(folder.c_str(), W_OK) != 0) {
    int error = errno;
    g_object_set_data_full(
        G_OBJECT(download), "why",
        g_strdup_printf("cannot write into %s: %s", folder.c_str(), g_strerror(error)), g_free);
  }
  gchar* name = g_path_get_basename(suggested && *suggested ? suggested : "download");
  compat::setDownloadDestination(download, uniqueDownloadPath(folder, name));
  g_object_set_data_full(G_OBJECT(download), "name", name, g_free);
  return TRUE;
}

// The interface's last way of saving is a download: one that fails is told to the page, which
// says so, with the reason, instead of losing the file without a word.
void onDownloadFailed(WebKitDownload* download, GError* error, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  if (!host.bridge ||
      g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    return;
  }
  const char* name = static_cast<const char*>(g_object_get_data(G_OBJECT(download), "name"));
  const char* why = static_cast<const char*>(g_object_get_data(G_OBJECT(download), "why"));
  std::string reason = why ? why : error && error->message ? error->message : "unknown";
  host.bridge->deliverEvent("download-failed", {{"name", name ? name : ""}, {"reason", reason}});
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  webkit_download_set_allow_overwrite(download, FALSE);
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(onDownloadFailed), data);
}

// Ctrl with plus, minus or zero reaches the page as a key press, never as a page zoom.
void onZoomChanged(WebKitWebView* view, GParamSpec*, gpointer) {
  if (webkit_web_view_get_zoom_level(view) != 1.0) {
    webkit_web_view_set_zoom_level(view, 1.0);
  }
}

gboolean onPermissionRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  // The editor's paste reads the clipboard; no other permission is ever given.
  const char* uri = webkit_web_view_get_uri(view);
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request) && uri && isHostPage(uri)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

// ---- the context menu ----------------------------------------------------------------------

// Editing a text field keeps its four actions; nothing may navigate or reload the interface (a
// reload would drop what the page holds), so every other entry goes, and a menu left empty is
// not shown at all.
bool keptInContextMenu(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
      return true;
    default:
      return false;
  }
}

gboolean onContextMenu(WebKitWebView* view,
                       WebKitContextMenu* menu,
                       GdkEvent*,
                       WebKitHitTestResult*,
                       gpointer) {
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  std::string shown;
  for (GList* item = items; item; item = item->next) {
    auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
    if (webkit_context_menu_item_is_separator(entry) ||
        !keptInContextMenu(webkit_context_menu_item_get_stock_action(entry))) {
      webkit_context_menu_remove(menu, entry);
      continue;
    }
    GtkAction* action = nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    action = webkit_context_menu_item_get_action(entry);
    const char* label = action ? gtk_action_get_label(action) : nullptr;
    G_GNUC_END_IGNORE_DEPRECATIONS
    shown += std::string(shown.empty() ? "" : "\n") + (label ? label : "");
  }
  g_list_free(items);
  // For the end-to-end test: what the last menu offered ("" for none shown).
  g_object_set_data_full(G_OBJECT(view), "quillon-context-menu", g_strdup(shown.c_str()), g_free);
  return webkit_context_menu_get_n_items(menu) == 0;
}

// ---- the web process ending -----------------------------------------------------------------

// A web process that ended (a crash, the out-of-memory killer) is started again on the entry
// page, which restores what the interface stored and says in one line that the display was
// restarted. One that keeps ending straight after its start is given up on, with the reason on
// the error stream, rather than restarted for ever.
void onWebProcessTerminated(WebKitWebView* view,
                            WebKitWebProcessTerminationReason reason,
                            gpointer data) {
  auto& host = *static_cast<Host*>(data);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    return;  // the host's own doing, as the window goes
  }
  const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                 ? "it crashed"
                    : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "it ran out of memory"
                                                                         : "it was ended";
  gint64 now = g_get_monotonic_time();
  host.quickRestarts =
      now - host.lastRestart < gint64{60} * G_USEC_PER_SEC ? host.quickRestarts + 1 : 0;
  host.lastRestart = now;
  if (host.quickRestarts >= 3) {
    std::fprintf(stderr, "quillon: the display's process ended (%s) again; not restarted\n", why);
    return;
  }
  std::fprintf(stderr, "quillon: the display's process ended (%s); restarting it\n", why);
  webkit_web_view_load_uri(view, (host.address + "#display-restarted").c_str());
}

// ---- closing --------------------------------------------------------------------------------

// A close while a save is under way waits for it: the window says which file it is saving and
// takes no input, and closes by itself once the writes have ended.
gboolean closeWhenSaved(gpointer data) {
  auto& host = *static_cast<Host*>(data);
  if (!host.bridge->savesUnderWay().empty()) {
    return G_SOURCE_CONTINUE;
  }
  host.closing = 0;
  gtk_widget_destroy(GTK_WIDGET(host.window));
  return G_SOURCE_REMOVE;
}

gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  auto& host = *static_cast<Host*>(data);
  if (host.closing) {
    return TRUE;  // already closing as soon as the save ends
  }
  std::vector<std::string> saving = host.bridge->savesUnderWay();
  if (saving.empty()) {
    return FALSE;
  }
  std::string names;
  for (const std::string& name : saving) {
    names += (names.empty() ? "" : ", ") + name;
  }
  std::string title = "Saving " + names + " before closing...";
  gtk_window_set_title(host.window, title.c_str());
  gtk_widget_set_sensitive(GTK_WIDGET(host.view), FALSE);
  host.closing = g_timeout_add(100, closeWhenSaved, &host);
  return TRUE;
}

// SIGTERM (a logout, a shutdown) and SIGINT end the program as closing its window does, except
// that a save under way is not waited for: its piece is removed instead.
gboolean onEndSignal(gpointer) {
  gtk_main_quit();
  return G_SOURCE_CONTINUE;
}

// ---- the window -----------------------------------------------------------------------------

void setDefaultIcons() {
  GList* icons = nullptr;
  for (int size : kIconSizes) {
    IconImage icon = drawIcon(size);
    GBytes* pixels = g_bytes_new(icon.rgba.data(), icon.rgba.size());
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, size, size, size * 4);
    g_bytes_unref(pixels);
    icons = g_list_append(icons, pixbuf);
  }
  gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);
}

void applyWindowSettings(GtkWindow* window, const WindowSettings& settings) {
  gtk_window_set_title(window, std::string(settings.title).c_str());
  gtk_window_set_default_size(window, static_cast<int>(settings.innerSize.width),
                              static_cast<int>(settings.innerSize.height));
  gtk_window_set_position(window, settings.centred ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  if (settings.position) {
    gtk_window_move(window, static_cast<int>(settings.position->x),
                    static_cast<int>(settings.position->y));
  }
  GdkGeometry geometry{};
  int hints = 0;
  if (settings.minimumSize) {
    geometry.min_width = static_cast<int>(settings.minimumSize->width);
    geometry.min_height = static_cast<int>(settings.minimumSize->height);
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (settings.maximumSize) {
    geometry.max_width = static_cast<int>(settings.maximumSize->width);
    geometry.max_height = static_cast<int>(settings.maximumSize->height);
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints) {
    gtk_window_set_geometry_hints(window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
  gtk_window_set_resizable(window, settings.resizable);
  gtk_window_set_deletable(window, settings.closable);
  gtk_window_set_decorated(window, settings.decorations);
  gtk_window_set_accept_focus(window, settings.focusable);
  gtk_window_set_focus_on_map(window, settings.focused);
  gtk_window_set_keep_above(window, settings.alwaysOnTop);
  gtk_window_set_keep_below(window, settings.alwaysOnBottom);
  gtk_window_set_skip_taskbar_hint(window, settings.skipTaskbar);
  if (settings.visibleOnAllWorkspaces) {
    gtk_window_stick(window);
  }
  if (settings.maximized) {
    gtk_window_maximize(window);
  }
  if (settings.fullScreen) {
    gtk_window_fullscreen(window);
  }
  // Not maximizable or minimizable: X11 has no per-button switch, a dialog's hints come closest.
  if (!settings.maximizable || !settings.minimizable) {
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  }
}

WebKitWebView* createView(Host& host, const WindowSettings& settings) {
  WebKitSettings* webSettings = webkit_settings_new();
  webkit_settings_set_enable_javascript(webSettings, settings.scriptsEnabled);
  webkit_settings_set_javascript_can_open_windows_automatically(webSettings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(webSettings, TRUE);
  webkit_settings_set_enable_developer_extras(webSettings, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(webSettings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(webSettings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(webSettings, FALSE);
  workarounds::drawWithoutOpenGl(webSettings);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  host.bridge->attach(content);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", host.context, "settings", webSettings,
      "user-content-manager", content, "is-controlled-by-automation", kAutomationBuild, nullptr));
  g_object_unref(webSettings);
  g_object_unref(content);
#ifdef QUILLON_HOST_AUTOMATION
  attachProbe(view);
#endif

  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), &host);
  g_signal_connect(view, "create", G_CALLBACK(onCreateWindow), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), &host);
  if (!settings.zoomHotkeys) {
    g_signal_connect(view, "notify::zoom-level", G_CALLBACK(onZoomChanged), nullptr);
  }
  return view;
}

std::string profileFolder(const char* base, const HostConfig& config) {
  return std::string(base) + "/" + std::string(config.product.identifier);
}

// Files a later start handed over are read here, as the first start's own arguments are.
void openHandedFiles(Host& host, const std::vector<SingleWindow::Handed>& handed) {
  if (!host.bridge) {
    return;  // the window has gone
  }
  for (const SingleWindow::Handed& file : handed) {
    if (file.path.empty()) {
      host.bridge->deliverWhenListened(kFileOpenedEvent,
                                       openedFilePayload({file.name, Error{file.why}}));
      continue;
    }
    for (const OpenedFile& read : readOpenedFiles({file.path}, std::filesystem::path("/"))) {
      host.bridge->deliverWhenListened(kFileOpenedEvent, openedFilePayload(read));
    }
  }
}

}  // namespace

Result<int> runHost(const HostConfig& config,
                    const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingFolder) {
  Result<std::vector<std::string>> named = fileArguments(arguments, kAutomationBuild);
  if (!named) {
    return named.error();
  }
  workarounds::NoOpenGlWhileStarting noOpenGl;
  // GTK reads no option of ours: the host takes none.
  if (!gtk_init_check(nullptr, nullptr)) {
    return Error{"cannot open the display"};
  }
  if (config.windows.size() != 1) {
    return Error{"the configuration must describe exactly one window"};
  }
  const WindowSettings& settings = config.windows.front();
  g_set_prgname(std::string(config.product.packageName).c_str());
  g_set_application_name(std::string(config.product.productName).c_str());
  // A start on a profile that already has its window hands the files there and ends: two
  // pages on one profile would overwrite each other's stored work.
  SingleWindow single(config, profileFolder(g_get_user_data_dir(), config));
  if (single.elsewhere()) {
    return single.handOn(*named, workingFolder);
  }
  setDefaultIcons();

  Host host;
  host.config = &config;
  host.context = settings.privateBrowsing
                     ? webkit_web_context_new_ephemeral()
                     : compat::newPersistentContext(profileFolder(g_get_user_data_dir(), config),
                                                    profileFolder(g_get_user_cache_dir(), config));
  workarounds::cacheLittle(host.context);
  webkit_web_context_set_sandbox_enabled(host.context, workarounds::sandboxWorks());
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(host.context);
  std::string scheme(kAssetScheme);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(host.context, scheme.c_str(), serveRequest, &host,
                                         nullptr);
  g_signal_connect(host.context, "download-started", G_CALLBACK(onDownloadStarted), &host);

  // The pieces a killed run left beside its files go; this run lists its own.
  std::string journals = profileFolder(g_get_user_data_dir(), config) + "/pieces";
  removeStalePieces(journals);
  Result<std::unique_ptr<PieceJournal>> journal = PieceJournal::open(journals);
  if (journal) {
    PieceJournal::install(journal->get());
  }

  // The services are registered before the window exists: shell, dialog, fs.
  host.bridge = std::make_unique<NativeBridge>(config, userFolderScope());

  host.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  applyWindowSettings(host.window, settings);
  host.view = createView(host, settings);
  host.bridge->setWindow(host.window, host.view, settings.label);
  for (const OpenedFile& file : readOpenedFiles(*named, workingFolder)) {
    host.bridge->deliverWhenListened(kFileOpenedEvent, openedFilePayload(file));
  }
  single.receive(host.window, [&host](const std::vector<SingleWindow::Handed>& handed) {
    openHandedFiles(host, handed);
  });
  noOpenGl.end();
#ifdef QUILLON_HOST_AUTOMATION
  enableAutomation(host.context, host.view);
#endif
  gtk_container_add(GTK_CONTAINER(host.window), GTK_WIDGET(host.view));
  g_signal_connect(host.window, "delete-event", G_CALLBACK(onDeleteEvent), &host);
  g_signal_connect(host.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     static_cast<Host*>(data)->window = nullptr;
                     // After a signal the window goes once the loop has already ended.
                     if (gtk_main_level() > 0) {
                       gtk_main_quit();
                     }
                   }),
                   &host);
  guint endSignals[] = {g_unix_signal_add(SIGTERM, onEndSignal, nullptr),
                        g_unix_signal_add(SIGINT, onEndSignal, nullptr)};
  // The page (or an automation session) closing its browsing context closes the window.
  g_signal_connect_swapped(host.view, "close", G_CALLBACK(gtk_widget_destroy), host.window);

  host.address = std::string(kAssetOrigin) + "/" + std::string(settings.content);
  webkit_web_view_load_uri(host.view, host.address.c_str());
  gtk_widget_show(GTK_WIDGET(host.view));
  if (settings.visible) {
    gtk_widget_show(GTK_WIDGET(host.window));
  }
  gtk_main();
  single.release();

  // Closed, or ended by a signal: writes running finish, and no piece is left behind.
  host.bridge->end();
  for (guint source : endSignals) {
    g_source_remove(source);
  }
  if (host.closing) {
    g_source_remove(host.closing);
  }
  if (host.window) {
    gtk_widget_destroy(GTK_WIDGET(host.window));
  }
  host.bridge.reset();
  g_object_unref(host.context);
  return 0;
}

}  // namespace quillon::host
