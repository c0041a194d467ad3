#include "host/gtk/opened_files.h"

#include <utility>

namespace quillon::host {
namespace {

// The page sets this mark once its listener of the event is registered with the host; an
// event sent before then would reach no one.
constexpr const char* kListeningScript =
    R"js(document.documentElement !== null &&
document.documentElement.dataset.openedFiles === "listening")js";

constexpr guint kTickMs = 150;

}  // namespace

OpenedFilesDelivery::OpenedFilesDelivery(std::vector<OpenedFile> files,
                                         WebKitWebView* view,
                                         NativeBridge* bridge)
    : files_(std::move(files)), view_(view), bridge_(bridge), cancellable_(g_cancellable_new()) {
  if (!files_.empty()) {
    timer_ = g_timeout_add(kTickMs, onTick, this);
  }
}

OpenedFilesDelivery::~OpenedFilesDelivery() {
  if (timer_) {
    g_source_remove(timer_);
  }
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
}

gboolean OpenedFilesDelivery::onTick(gpointer data) {
  auto& self = *static_cast<OpenedFilesDelivery*>(data);
  if (!self.asking_) {
    self.asking_ = true;
    webkit_web_view_evaluate_javascript(self.view_, kListeningScript, -1, nullptr, nullptr,
                                        self.cancellable_, onAnswer, &self);
  }
  return G_SOURCE_CONTINUE;
}

void OpenedFilesDelivery::onAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);
    return;  // the delivery is gone with the window
  }
  auto& self = *static_cast<OpenedFilesDelivery*>(data);
  self.asking_ = false;
  // A page still loading answers with an error or with false: asked again at the next tick.
  bool listening = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  if (error) {
    g_error_free(error);
  }
  if (value) {
    g_object_unref(value);
  }
  if (listening) {
    self.deliver();
  }
}

void OpenedFilesDelivery::deliver() {
  for (const OpenedFile& file : files_) {
    bridge_->deliverEvent(kFileOpenedEvent, openedFilePayload(file));
  }
  files_.clear();
  g_source_remove(timer_);
  timer_ = 0;
}

}  // namespace quillon::host
