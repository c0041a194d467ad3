// The host on GTK 3 and WebKitGTK: the window of the settings, its web view serving the asset
// store under the private scheme, the native bridge, and the event loop.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "host/host_config.h"

namespace quillon::host {

// Runs until the main window is closed and answers 0 (or, when the profile's window is open in
// another start, hands the files named to it and answers at once); an error when the window system
// or the web view cannot be set up, or when `arguments` (the command line's, after the program's
// name) hold an option. The files they name, relative ones taken from `workingFolder`, reach
// the page once it listens for them.
Result<int> runHost(const HostConfig& config,
                    const std::vector<std::string>& arguments = {},
                    const std::filesystem::path& workingFolder = {});

}  // namespace quillon::host
