// A home of the desktop tests' own: the user folders the program saves into, and the environment
// that points it at them and at a display, away from the machine's own session.
#pragma once

#include <filesystem>
#include <string>

#include "host/testing/process.h"

namespace quillon::host::harness {

// Makes Documents, Downloads, Desktop and .config under `home`, with the user-dirs file naming
// the first three.
void makeTestHome(const std::filesystem::path& home);

// This process's environment with HOME, the XDG folders and DISPLAY set to `home` and `display`,
// and what would reach a desktop session (the runtime folder, D-Bus, Wayland, portals, the
// accessibility bus) taken away.
Environment testHomeEnvironment(const std::string& display, const std::filesystem::path& home);

}  // namespace quillon::host::harness
