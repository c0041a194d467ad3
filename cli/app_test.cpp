/*
 * Calls the command line in memory with given arguments and standard input and checks status,
 * output and error text; the last test starts the built program to check its real exit status and
 * redirected output. `kHello` is the expected art for both routes. Many cases compare two runs
 * instead of a stored art, which proves that two spellings mean the same.
 */
#include "cli/app.h"
#include "cli/testing/run_cli.h"
#include "cli/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fonts/testing/font_fixtures.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::ErrorCase;

CliOutput run(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::runCliWith(args, input);
}

// Six rows of 23 columns, trailing blanks and the blank last row included. The final LF belongs to
// standard output and not to the art, as the --output test shows.
const char* const kHello =
    "  _   _      _ _       \n"
    " | | | | ___| | | ___  \n"
    " | |_| |/ _ \\ | |/ _ \\ \n"
    " |  _  |  __/ | | (_) |\n"
    " |_| |_|\\___|_|_|\\___/ \n"
    "                       \n";

using testing::TempDir;

TEST(Cli, RendersWordsAndStandardInput) {
  EXPECT_EQ(run({"-f", "Standard", "Hello"}).out, kHello);
  EXPECT_EQ(run({"--font=Standard"}, "Hello\n").out, kHello);  // one final LF dropped
  EXPECT_EQ(run({"-fStandard", "--", "Hello"}).out, kHello);
  // Words are joined by single spaces; stacked lines come from LFs in standard input.
  EXPECT_EQ(run({"-f", "Mini", "a", "b"}).out, run({"-f", "Mini"}, "a b").out);
  EXPECT_EQ(run({"-f", "Mini"}, "a\nb\n").out, run({"-f", "Mini", "-w", "0"}, "a\nb").out);
  // The default font is "Stronger Than All" at width 80.
  EXPECT_EQ(run({"Hi"}).out, run({"-f", "Stronger Than All", "-w", "80", "Hi"}).out);
}

TEST(Cli, LayoutWidthAndPaddingFlags) {
  const CliOutput wrapped = run({"-f", "Standard", "-w", "40", "Hello World"});
  // Standard is six rows high, so two stacked lines would take 12 rows; 10 shows that the text
  // wrapped and that the second line moved up by two rows.
  EXPECT_EQ(std::count(wrapped.out.begin(), wrapped.out.end(), '\n'), 10);
  const CliOutput unwrapped = run({"-f", "Standard", "-w", "-1", "Hello World"});
  EXPECT_EQ(std::count(unwrapped.out.begin(), unwrapped.out.end(), '\n'), 6);
  const CliOutput full = run({"-f", "Standard", "--hlayout", "full", "--vlayout", "full", "ab"});
  EXPECT_EQ(full.status, 0);
  EXPECT_NE(full.out, run({"-f", "Standard", "ab"}).out);
  const CliOutput padded = run({"-f", "Standard", "--padding", "2", "Hello"});
  // The 23 columns of `kHello` plus 2 on each side give 27, and the first row is blank because
  // padding goes above the art too.
  EXPECT_EQ(padded.out.substr(0, 28), std::string(27, ' ') + "\n");
}

TEST(Cli, OutputFileHoldsExactlyTheArt) {
  TempDir dir;
  const std::string path = dir.file("art.txt");
  const CliOutput written = run({"-f", "Standard", "--output", path, "Hello"});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str() + "\n", kHello);

  const CliOutput refused = run({"-f", "Standard", "--output", dir.file("missing/art.txt"), "x"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("Cannot write"), std::string::npos);
}

TEST(Cli, FontFilesAreReadAndCheckedByTheParser) {
  TempDir dir;
  const std::string good =
      dir.file("tiny.flf", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'x', {"<x>"}}}));
  EXPECT_EQ(run({"-f", good, "xx"}).out, "<x><x>\n");
  // This header has no hard blank after flf2a, where the good one has `$`; the parser's own
  // message must reach the error stream.
  const CliOutput rejected = run({"-f", dir.file("bad.flf", "flf2a 1 1 2 -1 0\n"), "x"});
  EXPECT_EQ(rejected.status, 2);
  EXPECT_NE(rejected.err.find("FIGlet header contains invalid values."), std::string::npos);
}

TEST(Cli, ErrorsSayWhatToDo) {
  // The option is named as it was typed (-w or --width), digits followed by other text are refused
  // whole, and -1 after --padding is read as its value before the range is checked.
  const ErrorCase cases[] = {
      {{"-f", "standrd", "x"}, "Unknown font 'standrd'. Did you mean \"Standard\""},
      {{"-f", "Big Mony-ne", "x"}, "\"Big Money-ne\""},
      {{"-f", "/no/such/font.flf", "x"}, "Cannot read the font file '/no/such/font.flf'"},
      {{"-w", "abc", "x"}, "Invalid value for -w: 'abc' is not a whole number."},
      {{"--width", "12px", "x"}, "Invalid value for --width: '12px' is not a whole number."},
      {{"--padding", "-1", "x"}, "The padding is 0 to 100."},
      {{"--hlayout", "smushed", "x"}, "Use one of \"default\", \"full\", \"fitted\""},
      {{"--vlayout"}, "Option --vlayout needs a value."},
      {{"--colour", "x"}, "Unknown option '--colour'. Run quillon-cli --help"},
      {{"--list-fonts=yes"}, "Option --list-fonts takes no value."},
  };
  testing::expectErrors(cases);
}

TEST(Cli, InvalidUtf8AndUnknownCharactersNeverCrash) {
  // FF never occurs in UTF-8, C3 lacks its continuation byte, so the `(` after it must survive,
  // and ED A0 80 encodes a surrogate. The length 9 takes in the literal's closing NUL as well,
  // which draws nothing either.
  const CliOutput r = run({"-f", "Standard"}, std::string("A\xff\xc3(B\xed\xa0\x80", 9));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, run({"-f", "Standard", "A(B"}).out);
  EXPECT_EQ(run({"-f", "Standard", "Привет"}).out, "\n");
}

TEST(Cli, ListsHelpAndVersion) {
  const CliOutput list = run({"--list-fonts"});
  // One LF for each listed font, so adding or removing a font changes this number.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 194);
  EXPECT_EQ(list.out.substr(0, 10), "Rammstein\n");
  EXPECT_NE(run({"--help"}).out.find("Usage: quillon-cli [options] [--] [TEXT...]"),
            std::string::npos);
  EXPECT_EQ(run({"-h"}).status, 0);
  EXPECT_EQ(run({"--version"}).out.rfind("quillon-cli ", 0), 0u);
}

// One version everywhere: --version, -I 0 and -I 1 (figlet's number, 10000 for 1.0.0) say the
// product's version.
TEST(Cli, TheVersionIsTheProductsInEveryForm) {
  EXPECT_EQ(run({"--version"}).out, "quillon-cli " QUILLON_VERSION "\n");
  EXPECT_EQ(run({"-I", "0"}).out.rfind("quillon-cli " QUILLON_VERSION ": ", 0), 0u);
  int major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(QUILLON_VERSION, "%d.%d.%d", &major, &minor, &patch), 3);
  // Minor and patch get two digits each: 1.2.3 becomes 10203, so both must stay below 100 for the
  // numbers to sort like the versions.
  EXPECT_EQ(run({"-I", "1"}).out, std::to_string(major * 10000 + minor * 100 + patch) + "\n");
  EXPECT_GE(major, 1);
}

TEST(CliProcess, ExitStatusAndStreams) {
  TempDir dir;
  const std::string out = dir.file("out"), err = dir.file("err");
  const std::string cli = QUILLON_CLI_PATH;
  int ok = std::system(("'" + cli + "' -f Standard Hello >" + out + " 2>" + err).c_str());
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code itself.
  EXPECT_EQ(WEXITSTATUS(ok), 0);
  std::ifstream art(out, std::ios::binary);
  std::stringstream bytes;
  bytes << art.rdbuf();
  EXPECT_EQ(bytes.str(), kHello);
  int bad = std::system(("'" + cli + "' -f Nope x >" + out + " 2>" + err + " </dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(bad), 2);
}

}  // namespace
}  // namespace quillon::cli
