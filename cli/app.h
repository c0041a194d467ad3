// quillon-cli's whole behaviour, testable without a process: arguments in, streams out.
#pragma once

#include <functional>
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
  // The environment's say on colour: NO_COLOR (set and not empty) and COLORTERM.
  bool noColor = false;
  std::optional<std::string> colorTerm;
  // Why reading `in` or writing `out` failed, as an errno value (0: nothing failed), where the
  // streams can tell; a stream that fails without one reports EIO.
  std::function<int()> readError;
  std::function<int()> writeError;
  // The columns of the terminal `out` is, for -t.
  std::optional<int> terminalWidth;
};

// Runs the command line; returns the exit status (0 success, 2 usage or input error).
int runCli(const std::vector<std::string>& args, Streams streams);

}  // namespace quillon::cli
