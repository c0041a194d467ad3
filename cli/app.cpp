#include "cli/app.h"

#include <ostream>

namespace quillon::cli {

int runCli(const std::vector<std::string>& args, Streams streams) {
  streams.out << "quillon-cli\n";
  return 0;
}

}  // namespace quillon::cli
