// Reading the one file the user picked in the open dialog, for the `fs` service's `read_file`.
// Nothing else is readable: a path the page names by itself is refused, and each pick grants a
// single read. The file is opened as writes open theirs, from "/" refusing every link on the way,
// and only a regular file of at most kMaxReadBytes is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "host/fs_scope.h"

namespace quillon::host {

// Fonts and art files are small; anything near this is no file the interface opens.
inline constexpr std::size_t kMaxReadBytes = std::size_t{4} << 20;

// The canonical path a read may use: one the user picked (the grant is used up here), or
// "forbidden path: ..." for any other.
Result<std::filesystem::path> checkReadPath(PickedPaths& picked, std::string_view text);

// The whole file at the canonical `path`, or a text naming the path and what is wrong: a link
// anywhere on the way, a named pipe, device, socket or folder, or more than `limit` bytes.
Result<std::string> readWholeFile(const std::filesystem::path& path,
                                  std::size_t limit = kMaxReadBytes);

}  // namespace quillon::host
