// One desktop window per user profile: the id under which a running program is found on the
// session bus, so that a second start hands its files to the window that holds the profile
// instead of opening a second window that would overwrite what the first one stores.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon::host {

// `identifier` (the product's) for the usual profile folder, `defaultProfile`; for any other
// `profile` (another XDG_DATA_HOME, a test's home) the identifier with one more element made of
// the folder's hash, so that different profiles never share a window and equal ones always do.
// Both folders are compared as given (the caller makes them canonical), trailing slashes aside.
std::string instanceId(std::string_view identifier,
                       const std::filesystem::path& profile,
                       const std::filesystem::path& defaultProfile);

}  // namespace quillon::host
