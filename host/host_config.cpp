/*
 * Puts the host's configuration together from compiled-in constants and the caller's asset store,
 * which is tried first, so that a store without a readable entry page yields an error and no
 * configuration.
 */
#include "host/host_config.h"

namespace quillon::host {

std::string SemanticVersion::text() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

WindowSettings mainWindowSettings() {
  WindowSettings window;
  window.label = kMainWindowLabel;
  window.content = "index.html";
  window.title = "Quillon - Demoscene ASCII Art Generator";
  window.innerSize = {1200, 800};
  return window;
}

Result<HostConfig> buildHostConfig(const AssetStore& assets) {
  if (!assets.files || !assets.digests) {
    return Error{"the asset store is missing"};
  }
  // The entry page is a URL path, "/index.html", while the store's names have no leading slash.
  const pack::PackedEntry* entry = assets.files->find(kEntryPage.substr(1));
  // The content is read once and dropped, just to prove that it can be.
  if (!entry || !assets.files->read(*entry)) {
    return Error{"the asset store has no readable entry page " + std::string(kEntryPage)};
  }
  HostConfig config;
  config.product = kProductInfo;
  config.windows = {mainWindowSettings()};
  config.assets = assets;
  config.permissions = kDefaultPermissions;
  config.defaultIcon = drawIcon(16);
  return config;
}

}  // namespace quillon::host
