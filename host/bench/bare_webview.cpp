// The yardstick for the host's start-up figures: a bare WebKitGTK window set up as the host sets
// up its own (1200 x 800, OpenGL off in this process and in the web view, the web process
// sandboxed where bubblewrap works), showing one canvas with a line of text. It prints
// "bare-webview: first art after N ms" (from the kernel's start time of the process) once that
// canvas has been painted, then stays until it is ended.
#include <gtk/gtk.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kPage = R"html(<!doctype html>
<html><body style="margin:0;background:#aaa">
<canvas class="art-canvas" width="640" height="200"></canvas>
<script>
  const canvas = document.querySelector("canvas");
  const context = canvas.getContext("2d");
  context.font = "16px monospace";
  context.fillText("  ___  _   _ ___ _    _    ___  _  _", 10, 40);
  requestAnimationFrame(() => requestAnimationFrame(() => {
    window.webkit.messageHandlers.bareProbe.postMessage("first-art");
  }));
</script>
</body></html>)html";

// Milliseconds since this process started, as quillon-automation counts them.
double millisecondsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) {
    return -1;
  }
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) {
      startTicks = std::stoull(field);
    }
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double startMs =
      1000.0 * static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
         startMs;
}

gboolean onProbe(WebKitUserContentManager*,
                 JSCValue* message,
                 WebKitScriptMessageReply* reply,
                 gpointer) {
  static bool reported = false;
  if (!reported) {
    reported = true;
    std::printf("bare-webview: first art after %.1f ms\n", millisecondsSinceStart());
    std::fflush(stdout);
  }
  JSCValue* answer = jsc_value_new_null(jsc_value_get_context(message));
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

bool sandboxWorks() {
  gint status = 0;
  return g_spawn_command_line_sync(
             "bwrap --unshare-all --die-with-parent --ro-bind / / --proc /proc --dev /dev true",
             nullptr, nullptr, &status, nullptr) &&
         g_spawn_check_wait_status(status, nullptr);
}

}  // namespace

int main() {
  // As the host does: no OpenGL driver in the window's process.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null", 1);
  setenv("GDK_GL", "disable", 1);
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "bare-webview: cannot open the display\n");
    return 1;
  }
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_set_sandbox_enabled(context, sandboxWorks());
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-with-reply-received::bareProbe", G_CALLBACK(onProbe),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "bareProbe",
                                                                         nullptr);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                   settings, "user-content-manager", content, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  unsetenv("GDK_GL");

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  gtk_window_set_title(GTK_WINDOW(window), "bare-webview");
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(view, kPage, "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(context);
  return 0;
}
