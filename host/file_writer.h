// Writing a whole file for the `fs` service: created when missing, replaced when it exists
// (truncated, then written from its start), the bytes exactly as received.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/common/result.h"

namespace quillon::host {

struct WriteMode {
  bool append = false;
  bool create = true;
  bool createNew = false;  // fail when the file exists
};

// The bytes written, or a text naming the path and the system error. The last part of the
// path is never followed as a link: checkWritePath() has resolved links already, and one put
// there since must not redirect the write. A failed write may leave a partly written file.
Result<std::size_t> writeWholeFile(const std::filesystem::path& path,
                                   std::string_view bytes,
                                   WriteMode mode = {});

}  // namespace quillon::host
