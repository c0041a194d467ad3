// The host on GTK 3 and WebKitGTK: the window of the settings, its web view serving the asset
// store under the private scheme, the native bridge, and the event loop.
#pragma once

#include "core/common/result.h"
#include "host/host_config.h"

namespace quillon::host {

// Runs until the main window is closed and answers 0; an error when the window system or the
// web view cannot be set up.
Result<int> runHost(const HostConfig& config);

}  // namespace quillon::host
