// The arguments of the dialog service's requests, read and checked.
#pragma once

#include <string>
#include <vector>

#include "core/common/result.h"
#include "host/bridge_request.h"

namespace quillon::host {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

// dialog.save and dialog.open: {"options": {"defaultPath", "filters", "title", "multiple",
// "directory"}}, every field optional.
struct FileDialogRequest {
  std::string defaultPath;
  std::vector<FileFilter> filters;
  std::string title;
  bool multiple = false;   // dialog.open only
  bool directory = false;  // dialog.open only
};
Result<FileDialogRequest> parseFileDialogRequest(const BridgeRequest& request);

}  // namespace quillon::host
