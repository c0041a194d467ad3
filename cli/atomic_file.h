// -o FILE replaces a file the user may care about: it is written beside the old one and renamed
// over it, so that a full disk or a refused write leaves the old file whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillon::cli {

// Writes `bytes` as the file `path`; a regular file is replaced whole or not at all, and a
// device or pipe ("/dev/stdout") is written to directly. Answers the error message, naming the
// real cause, or nothing on success:
//   "Cannot write 'art.txt': No space left on device."
//   "Cannot write 'out/art.txt': the folder 'out' does not exist."
std::optional<std::string> writeFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace quillon::cli
