#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "cli/app.h"
#include "cli/large_pages.h"

int main(int argc, char** argv) {
  quillon::cli::preferLargePages();
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  const char* colorTerm = std::getenv("COLORTERM");
  quillon::cli::Streams streams{std::cin,
                                std::cout,
                                std::cerr,
                                isatty(STDOUT_FILENO) == 1,
                                std::getenv("NO_COLOR") != nullptr,
                                colorTerm ? std::optional<std::string>(colorTerm) : std::nullopt};
  return quillon::cli::runCli(args, streams);
}
