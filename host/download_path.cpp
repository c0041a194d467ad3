/*
 * Splits the suggested name at its last dot and tries numbers between the two halves until the
 * path is unused or the count runs out, looking at the disk without creating anything.
 */
#include "host/download_path.h"

#include <glib.h>

namespace quillon::host {

std::string uniqueDownloadPath(const std::string& folder, const std::string& suggested) {
  std::string name = suggested.empty() ? "download" : suggested;
  std::string base = name;
  std::string extension;
  if (std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    base = name.substr(0, dot);
    extension = name.substr(dot);
  }
  std::string path = folder + "/" + name;
  for (int n = 1; g_file_test(path.c_str(), G_FILE_TEST_EXISTS) && n < 1000; ++n) {
    path = folder + "/" + base + " (" + std::to_string(n) + ")" + extension;
  }
  return path;
}

}  // namespace quillon::host
