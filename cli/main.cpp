/*
 * Starts the program: prepares descriptors and signals, wraps standard input and output in streams
 * over the raw descriptors, gathers what the terminal and the environment say, and hands it all
 * with the arguments to runCli, whose result becomes the exit status.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <new>

#include "cli/app.h"
#include "cli/fd_streams.h"
#include "cli/large_pages.h"

namespace {

std::optional<int> terminalColumns() {
  winsize size{};
  // A pipe or a file makes the call fail, and a terminal may report 0 columns; both leave the
  // width unknown rather than 0.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  quillon::cli::holdClosedStandardDescriptors();
  // Past a file size limit a write should fail with "File too large", so that the message is
  // shown and a half-written temporary file removed, rather than end the program unannounced.
  std::signal(SIGXFSZ, SIG_IGN);
  quillon::cli::preferLargePages();
  quillon::cli::FdReadBuffer input(STDIN_FILENO);
  quillon::cli::FdWriteBuffer output(STDOUT_FILENO);
  std::istream in(&input);
  std::ostream out(&output);
  std::ios::sync_with_stdio(false);
  const char* noColor = std::getenv("NO_COLOR");
  const char* colorTerm = std::getenv("COLORTERM");
  // The two error callbacks hold references to the buffers, so input and output must be declared
  // before the streams and outlive them.
  quillon::cli::Streams streams{in,
                                out,
                                std::cerr,
                                isatty(STDOUT_FILENO) == 1,
                                noColor != nullptr && *noColor != '\0',
                                colorTerm ? std::optional<std::string>(colorTerm) : std::nullopt,
                                [&input] { return input.error(); },
                                [&output] { return output.error(); },
                                terminalColumns()};
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quillon::cli::runCli(args, streams);
  } catch (const std::bad_alloc&) {
    std::cerr << "quillon-cli: Not enough memory for this art. Try a smaller text or width.\n";
    return 2;
  }
}
