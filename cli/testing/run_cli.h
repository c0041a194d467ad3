// Runs the command line in memory for the tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/app.h"

namespace quillon::cli::testing {

struct CliOutput {
  int status;
  std::string out;
  std::string err;
};

struct Environment {
  bool terminal = false;
  bool noColor = false;
  std::optional<std::string> colorTerm;
};

inline CliOutput runCliWith(const std::vector<std::string>& args,
                            const std::string& input = "",
                            const Environment& env = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = runCli(args, {in, out, err, env.terminal, env.noColor, env.colorTerm});
  return {status, out.str(), err.str()};
}

// A command line that must fail with exit status 2 and an error containing `message`.
struct ErrorCase {
  std::vector<std::string> args;
  const char* message;
};

inline void expectErrors(std::span<const ErrorCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliOutput r = runCliWith(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace quillon::cli::testing
