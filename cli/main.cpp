#include <unistd.h>

#include <iostream>

#include "cli/app.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return quillon::cli::runCli(args, {std::cin, std::cout, std::cerr, isatty(1) == 1});
}
