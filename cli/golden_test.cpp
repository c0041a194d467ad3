// The golden corpus (core/testing/golden): every case's art from the command line, byte for
// byte. ui/src/core/golden.test.ts holds the WebAssembly module to the same files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/run_cli.h"

namespace quillon::cli {
namespace {

// One line of cases.txt. `expected` is a file name below the corpus's expected folder, not the art
// itself.
struct GoldenCase {
  std::string font;
  std::vector<std::string> flags;
  std::string text;
  std::string expected;
};

// Binary mode keeps line ends as they are, which a byte for byte comparison needs. A file that
// cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, separator)) {
    // Runs of spaces between flags give no empty arguments, but an empty field between semicolons
    // is kept: "slant;;Hi;a.txt" is four fields, the second being no flags.
    if (separator != ' ' || !part.empty()) {
      parts.push_back(part);
    }
  }
  return parts;
}

std::vector<GoldenCase> goldenCases() {
  std::vector<GoldenCase> cases;
  std::istringstream lines(readFile(QUILLON_GOLDEN_DIR "/cases.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const std::vector<std::string> fields = split(line, ';');
    // A malformed line fails the test, yet the remaining cases still run.
    if (fields.size() != 4) {
      ADD_FAILURE() << "not font;flags;text;expected-file: " << line;
      continue;
    }
    cases.push_back({fields[0], split(fields[1], ' '), fields[2], fields[3]});
  }
  return cases;
}

TEST(GoldenCorpus, EveryCaseDrawsItsRecordedArt) {
  const std::vector<GoldenCase> cases = goldenCases();
  // Without this floor a missing or empty cases.txt would give no cases, and the test would pass
  // without comparing anything.
  ASSERT_GE(cases.size(), 15U);
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> args = {"-f", c.font};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.push_back(c.text);
    const testing::CliOutput run = testing::runCliWith(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, readFile(QUILLON_GOLDEN_DIR "/expected/" + c.expected));
  }
}

}  // namespace
}  // namespace quillon::cli
