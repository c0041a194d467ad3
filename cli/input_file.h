// Fonts and compositions are read from files the user names, which may be anything: a folder, a
// device that never ends, a pipe, a file far bigger than any font. They are read once, from
// regular files only, up to a size no real font or composition comes near.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::cli {

// The largest font or composition file read, packed or not: the biggest fonts known are a few
// hundred kilobytes.
inline constexpr std::size_t MaxInputFileBytes = std::size_t{16} << 20;

// The whole of the regular file at `path`. `what` names it in the messages ("font file"):
//   "Cannot read the font file 'x.flf': No such file or directory."
//   "The font file '/dev/zero' is not a regular file."
//   "The font file 'big.flf' is larger than 16 MB, far more than any font."
Result<std::string> readInputFile(const std::string& path, std::string_view what);

// The system's reason for `error` (an errno value) as a sentence part: "No space left on device".
std::string systemReason(int error);

}  // namespace quillon::cli
