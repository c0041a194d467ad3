// The yardstick for the host's start-up figures: a bare WebKitGTK window set up as the host sets
// up its own (1200 x 800, OpenGL off in this process and in the web view, the web process
// sandboxed where bubblewrap works), showing one canvas with a line of text. It prints
// "bare-webview: first art after N ms" (from the kernel's start time of the process) once that
// canvas has been painted, then stays until it is ended.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "host/gtk/process_start.h"
#include "host/gtk/workarounds.h"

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

gboolean onProbe(WebKitUserContentManager*,
                 JSCValue* message,
                 WebKitScriptMessageReply* reply,
                 gpointer) {
  static bool reported = false;
  if (!reported) {
    reported = true;
    std::printf("bare-webview: first art after %.1f ms\n", quillon::host::millisecondsSinceStart());
    std::fflush(stdout);
  }
  JSCValue* answer = jsc_value_new_null(jsc_value_get_context(message));
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

}  // namespace

int main() {
  namespace workarounds = quillon::host::workarounds;
  // As the host does: no OpenGL driver in the window's process, none in the web view, little
  // caching, the sandbox where bubblewrap runs.
  workarounds::NoOpenGlWhileStarting noOpenGl;
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "bare-webview: cannot open the display\n");
    return 1;
  }
  WebKitWebContext* context = webkit_web_context_new();
  workarounds::cacheLittle(context);
  webkit_web_context_set_sandbox_enabled(context, workarounds::sandboxWorks());
  WebKitSettings* settings = webkit_settings_new();
  workarounds::drawWithoutOpenGl(settings);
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
  noOpenGl.end();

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
