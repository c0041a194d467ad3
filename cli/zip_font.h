// FIGlet and TOIlet fonts are often shipped as zip archives holding the one font file (figlet
// reads them so, and most of toilet's fonts come that way).
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::cli {

// Whether `bytes` open like a zip archive.
bool isZipArchive(std::string_view bytes);

// The first file in the zip archive `archive`, at most `limit` bytes once unpacked.
Result<std::string> unzipFirstFile(std::string_view archive, std::size_t limit);

}  // namespace quillon::cli
