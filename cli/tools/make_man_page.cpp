// quillon-cli-man VERSION DATE OUT.1: writes quillon-cli's manual page at build time.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/options.h"

// Writes the page under a temporary name beside the target and renames it only after a clean
// close, so a failed write leaves no partial page under the final name.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quillon-cli-man VERSION DATE OUT.1\n");
    return 2;
  }
  const std::string temporary = std::string(argv[3]) + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out << quillon::cli::manualPage(argv[1], argv[2]);
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "quillon-cli-man: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
