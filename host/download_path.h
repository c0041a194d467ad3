// Where a download the page starts is saved: the suggested name in the folder, or, when a file of
// that name exists, the first free "name (n).ext" (n from 1 to 999; past that the 999th is
// answered, and WebKit, which does not overwrite a file, fails the download).
//   uniqueDownloadPath("/home/a/Downloads", "ascii-art.txt")
//     == "/home/a/Downloads/ascii-art (1).txt" when ascii-art.txt is there already
#pragma once

#include <string>

namespace quillon::host {

// An empty name is "download"; a leading dot does not start an extension (".profile").
std::string uniqueDownloadPath(const std::string& folder, const std::string& suggested);

}  // namespace quillon::host
