// The differences between WebKitGTK releases and API versions that the host meets, in one place.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

// The 4.1 API (GTK 3) this host is built for gained asynchronous replies to script messages and
// response headers for custom schemes in 2.40 and 2.36.
#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "The host needs WebKitGTK 2.40 or later (libwebkit2gtk-4.1-dev)"
#endif

namespace quillon::host::compat {

// The 4.1 API names a download's destination by URI; the 6.0 API by path.
inline void setDownloadDestination(WebKitDownload* download, const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri) {
    webkit_download_set_destination(download, uri);
    g_free(uri);
  }
}

// A persistent profile: web storage under `dataFolder`, caches under `cacheFolder`. The 6.0 API
// moves this to WebKitNetworkSession.
inline WebKitWebContext* newPersistentContext(const std::string& dataFolder,
                                              const std::string& cacheFolder) {
  WebKitWebsiteDataManager* manager =
      webkit_website_data_manager_new("base-data-directory", dataFolder.c_str(),
                                      "base-cache-directory", cacheFolder.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  return context;
}

}  // namespace quillon::host::compat
