/*
 * Lets a WebDriver session drive the view that already exists, and lets the page ask the host for
 * timing, memory and CPU figures. enableAutomation hooks the web context, and a session that
 * starts is given that view. attachProbe injects a script that reports the first painted art and
 * connects the handler for its messages. The handler acts on a message first and then answers with
 * fresh figures, keeping the time of the first art in a Probe tied to the view.
 */
#include "host/gtk/automation.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/gtk/process_start.h"
#include "host/host_config.h"

namespace quillon::host {
namespace {

// Marks the first art the preview paints: the first frame after its canvas has a size.
constexpr const char* kFirstArtScript = R"js((() => {
  const handler = window.webkit.messageHandlers.quillonProbe;
  const painted = () => {
    const canvas = document.querySelector("canvas.art-canvas");
    return canvas && canvas.width > 0 && canvas.height > 0;
  };
  // What the page shows with its first art, for a test that has no WebDriver session there.
  const shown = () => {
    const field = document.querySelector("textarea.simple-text");
    const notice = document.querySelector(".preview-notice[role=status]");
    return JSON.stringify({ text: field ? field.value : null,
                            notice: notice ? notice.textContent : null });
  };
  const report = () => requestAnimationFrame(() => requestAnimationFrame(() => {
    handler.postMessage("first-art");
    handler.postMessage("shown " + shown());
  }));
  const watch = () => {
    if (painted()) return report();
    const observer = new MutationObserver(() => {
      if (!painted()) return;
      observer.disconnect();
      report();
    });
    observer.observe(document.documentElement, { subtree: true, childList: true, attributes: true });
  };
  if (document.documentElement) watch();
  else document.addEventListener("DOMContentLoaded", watch);
})();
)js";

// Owned by the view through its object data, so `view` is a plain pointer that holds no reference.
// firstArtMs stays empty until the page reports its art.
struct Probe {
  WebKitWebView* view = nullptr;
  std::optional<double> firstArtMs;
};

// A "Name:   1234 kB" line of a /proc file, in kilobytes.
long procKilobytes(const char* file, const std::string& name) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // The colon makes the name match whole: "Pss" does not match "Pss_Anon:". For "VmHWM:   1234
    // kB" stol skips the blanks and stops at the unit, giving 1234.
    if (line.rfind(name + ":", 0) == 0) {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  // No such line, or the file could not be opened, in which case the loop ends at once.
  return -1;
}

// User and system time of the whole process, all its threads.
double processCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    // For example 1 s and 250000 µs give 1250.0 ms.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Each message is answered with the figures, whatever its text; "stats" is just a message that
// triggers none of the steps before them.
gboolean onProbeMessage(WebKitUserContentManager*,
                        JSCValue* message,
                        WebKitScriptMessageReply* reply,
                        gpointer data) {
  auto& probe = *static_cast<Probe*>(data);
  gchar* text = jsc_value_to_string(message);
  std::string request = text ? text : "";
  g_free(text);
  // The temporary stream closes at the end of its statement, so the write is done before VmHWM is
  // read for the answer below.
  if (request == "reset-peak") {
    // From here VmHWM counts again from the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
  }
  if (request.rfind("shown ", 0) == 0) {
    std::printf("quillon-automation: %s\n", request.c_str());
    // Output to a pipe is buffered in blocks; without the flush a test reading it could wait for
    // this line.
    std::fflush(stdout);
  }
  // The script runs again in each new top-level document and reports again; only the first report
  // sets the time.
  if (request == "first-art" && !probe.firstArtMs) {
    probe.firstArtMs = millisecondsSinceStart();
    std::printf("quillon-automation: first art after %.1f ms\n", *probe.firstArtMs);
    std::fflush(stdout);
  }
  nlohmann::json stats = {
      {"firstArtMs", probe.firstArtMs ? nlohmann::json(*probe.firstArtMs) : nlohmann::json()},
      {"residentKb", procKilobytes("/proc/self/status", "VmRSS")},
      {"peakKb", procKilobytes("/proc/self/status", "VmHWM")},
      {"anonymousKb", procKilobytes("/proc/self/status", "RssAnon")},
      {"proportionalKb", procKilobytes("/proc/self/smaps_rollup", "Pss")},
      {"zoomLevel", webkit_web_view_get_zoom_level(probe.view)},
      {"cpuMs", processCpuMilliseconds()},
  };
  // The entries of the last context menu, one a line, "" when none was shown (host_app.cpp).
  if (const auto* menu = static_cast<const char*>(
          g_object_get_data(G_OBJECT(probe.view), "quillon-context-menu"))) {
    // The JSON takes its own copy of the text. This has to come before the data is cleared, which
    // may free the string `menu` points at.
    stats["contextMenu"] = menu;
    g_object_set_data(G_OBJECT(probe.view), "quillon-context-menu", nullptr);  // told once
  }
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), stats.dump().c_str());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

// Hands the session the existing view, received as the signal's user data, instead of creating
// one.
WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer view) {
  return WEBKIT_WEB_VIEW(view);
}

// The session exists only from this signal on, so its name, version and "create-web-view" handler
// are set here.
void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Quillon");
  const SemanticVersion& version = kProductInfo.version;
  webkit_application_info_set_version(info, version.major, version.minor, version.patch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), view);
}

}  // namespace

void enableAutomation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted), view);
}

void attachProbe(WebKitWebView* view) {
  auto* probe = new Probe{view, std::nullopt};
  // The view deletes the probe when it is finalized, or when other data is set under this key.
  g_object_set_data_full(G_OBJECT(view), "quillon-probe", probe,
                         [](gpointer data) { delete static_cast<Probe*>(data); });
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  // A user script applies to documents loaded after it is added, so attachProbe has to run before
  // the page is loaded.
  WebKitUserScript* script =
      webkit_user_script_new(kFirstArtScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  // Connected before the handler is registered, so that no message can arrive with nobody
  // listening.
  g_signal_connect(manager, "script-message-with-reply-received::quillonProbe",
                   G_CALLBACK(onProbeMessage), probe);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "quillonProbe",
                                                                         nullptr);
}

}  // namespace quillon::host
