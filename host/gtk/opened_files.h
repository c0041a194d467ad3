// Hands the files named on the command line to the page, each as a "file-opened" event, as soon
// as the page says (by marking its root element) that it listens for them.
#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "host/gtk/native_bridge.h"
#include "host/opened_files.h"

namespace quillon::host {

class OpenedFilesDelivery {
 public:
  // Starts watching `view` for the page's mark; nothing is done when `files` is empty.
  OpenedFilesDelivery(std::vector<OpenedFile> files, WebKitWebView* view, NativeBridge* bridge);
  ~OpenedFilesDelivery();
  OpenedFilesDelivery(const OpenedFilesDelivery&) = delete;
  OpenedFilesDelivery& operator=(const OpenedFilesDelivery&) = delete;

 private:
  static gboolean onTick(gpointer data);
  static void onAnswer(GObject* source, GAsyncResult* result, gpointer data);
  void deliver();

  std::vector<OpenedFile> files_;
  WebKitWebView* view_;
  NativeBridge* bridge_;
  GCancellable* cancellable_;
  guint timer_ = 0;
  bool asking_ = false;
};

}  // namespace quillon::host
