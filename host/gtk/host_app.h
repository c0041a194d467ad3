// The host on GTK 3 and WebKitGTK: the window of the settings, its web view serving the asset
// store under the private scheme, the native bridge, and the event loop.
#pragma once

#include <vector>

#include "core/common/result.h"
#include "host/host_config.h"
#include "host/opened_files.h"

namespace quillon::host {

// Runs until the main window is closed and answers 0; an error when the window system or the
// web view cannot be set up. The `opened` files (those named on the command line) reach the page
// once it listens for them.
Result<int> runHost(const HostConfig& config, std::vector<OpenedFile> opened = {});

}  // namespace quillon::host
