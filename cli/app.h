// quillon-cli's whole behaviour, testable without a process: arguments in, streams out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quillon::cli {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
};

// Runs the command line; returns the exit status (0 success, 2 usage or input error).
int runCli(const std::vector<std::string>& args, Streams streams);

}  // namespace quillon::cli
