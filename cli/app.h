// quillon-cli's whole behaviour, testable without a process: arguments in, streams out.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quillon::cli {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;
  // The environment's say on colour: NO_COLOR (set at all) and COLORTERM.
  bool noColor = false;
  std::optional<std::string> colorTerm;
};

// Runs the command line; returns the exit status (0 success, 2 usage or input error).
int runCli(const std::vector<std::string>& args, Streams streams);

}  // namespace quillon::cli
