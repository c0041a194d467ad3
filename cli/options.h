// The command line's flags, parsed into a plain record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace quillon::cli {

struct CliOptions {
  std::string font = "Stronger Than All";
  int width = 80;
  std::string horizontalLayout = "default";
  std::string verticalLayout = "default";
  int padding = 0;
  std::optional<std::string> output;
  bool listFonts = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // TEXT; none means standard input
};

// Parses the arguments after the program name. Fails with a message that says what to do.
Result<CliOptions> parseArguments(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string usageText();

}  // namespace quillon::cli
