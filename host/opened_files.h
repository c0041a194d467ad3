// The files named on the command line (`quillon FILE...`, and so a file manager's "Open with"):
// each is read as a picked file is, a regular file of at most kMaxReadBytes reached without
// following a link, and handed to the page as one event. These names are the only paths the
// host reads for the page besides the ones the user picks in the open dialog.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/result.h"

namespace quillon::host {

// The page's event for each file named on the command line.
inline constexpr const char* kFileOpenedEvent = "file-opened";

struct OpenedFile {
  std::string name;           // the file's own name, without its folder
  Result<std::string> bytes;  // its bytes, or why it could not be read
};

// The file names among the program's arguments: every argument after "--", and before it every
// one that does not start with "-" ("--automation", which WebKit's WebDriver passes to the
// browser it starts, is let through when `automation` is set). An option is an error that says
// how to name a file starting with "-".
Result<std::vector<std::string>> fileArguments(const std::vector<std::string>& arguments,
                                               bool automation);

// Reads each argument in order; one that is relative is taken from `workingFolder` (and refused
// when that is empty: the current folder could not be known).
std::vector<OpenedFile> readOpenedFiles(const std::vector<std::string>& arguments,
                                        const std::filesystem::path& workingFolder);

// For handing the files to the window already running: the absolute path an argument names,
// made without resolving anything, so that the window reads it as it would have read the
// argument itself; the reader's message when it names none (an empty name, a relative one when
// `workingFolder` is empty).
Result<std::string> absoluteArgument(const std::string& argument,
                                     const std::filesystem::path& workingFolder);

// The event's payload: {"name", "data" (Base64)} for a file read, {"name", "error"} otherwise.
nlohmann::json openedFilePayload(const OpenedFile& file);

}  // namespace quillon::host
