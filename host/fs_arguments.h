// The arguments of the fs and resources services' requests, read and checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "host/bridge_request.h"
#include "host/file_writer.h"  // OpenMode

namespace quillon::host {

// fs.write_file and fs.write_text_file: the body, the percent-encoded "path" header and the
// "options" header (JSON: "append", "create", "createNew", all booleans).
struct FileWriteRequest {
  std::string path;
  std::string_view bytes;  // kept alive by `owner`
  std::shared_ptr<const void> owner;
  bool append = false;
  bool create = true;
  bool createNew = false;
};
Result<FileWriteRequest> parseFileWriteRequest(const BridgeRequest& request);

// fs.open: {"path": "<absolute path>", "options": {"write", "append", "truncate", "create",
// "createNew"}}, booleans, all false when missing. Files open for writing only: "read" is
// refused, and one of "write" and "append" is needed.
struct FileOpenRequest {
  std::string path;
  OpenMode mode;
};
Result<FileOpenRequest> parseFileOpenRequest(const BridgeRequest& request);

// fs.read_picked_file: {"path": "<absolute path>"}, a file the user picked in the open dialog.
Result<std::string> parseFileReadRequest(const BridgeRequest& request);

// fs.write: the body, and the header "rid" naming the resource fs.open answered.
struct ResourceWriteRequest {
  std::uint32_t resourceId = 0;
  std::string_view bytes;  // kept alive by `owner`
  std::shared_ptr<const void> owner;
};
Result<ResourceWriteRequest> parseResourceWriteRequest(const BridgeRequest& request);

// resources.close: {"rid": <resource id>}.
Result<std::uint32_t> parseResourceCloseRequest(const BridgeRequest& request);

}  // namespace quillon::host
