// figlet's and toilet's conventions beyond what figlet itself can be compared on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testing/run_cli.h"
#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::cli {
namespace {

using testing::CliOutput;
using testing::TempDir;

// The input stays empty throughout these tests, which give their text as arguments.
CliOutput run(const std::vector<std::string>& args, const std::string& input = "") {
  return testing::runCliWith(args, input);
}

TEST(CliConventions, FontNamesAsFigletTakesThem) {
  TempDir dir;
  // The catalogue's own spelling gives the reference that the other spellings are compared with.
  const std::string standard = run({"-f", "Standard", "Hi"}).out;
  for (const char* name : {"standard", "STANDARD", "standard.flf", "Standard.flf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(run({"-f", name, "Hi"}).out, standard);
  }
  // Draws x as "<x>", so the output itself shows that the font came from the folder and not from
  // the catalogue.
  const std::string font = fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'x', {"<x>"}}});
  dir.file("tiny.flf", font);
  EXPECT_EQ(run({"-d", dir.path().string(), "-f", "tiny", "x"}).out, "<x>\n");
  EXPECT_EQ(run({"-d", dir.path().string(), "-f", "tiny.flf", "x"}).out, "<x>\n");
  // A path in -f works without -d, and the ending .flf may be left out there too.
  EXPECT_EQ(run({"-f", dir.path().string() + "/tiny", "x"}).out, "<x>\n");
  // A folder without the font still has the catalogue.
  EXPECT_EQ(run({"-d", dir.path().string(), "-f", "Standard", "Hi"}).out, standard);
  // The name is in neither the folder nor the catalogue, so the fallback shown above cannot help
  // and the message names the folder.
  const CliOutput missing = run({"-d", dir.path().string(), "-f", "nothing", "x"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("No font 'nothing' in the folder"), std::string::npos);
}

TEST(CliConventions, FlagsBundleAndOldShortLettersMoved) {
  // Letters share one dash, and the last may take a value: f takes the next argument here, while w
  // below has its 60 attached.
  EXPECT_EQ(run({"-kf", "Standard", "Hello"}).out,
            run({"--hlayout", "fitted", "-f", "Standard", "Hello"}).out);
  EXPECT_EQ(run({"-Wcw60", "-f", "Standard", "Hi"}).out,
            run({"-W", "-c", "-w", "60", "-f", "Standard", "Hi"}).out);
  // The k is accepted, so the message names the one letter at fault rather than the whole bundle.
  EXPECT_EQ(run({"-kq"}).err,
            "quillon-cli: Unknown option '-q'. Run quillon-cli --help for the options.\n");
  // -p, -s and -o are figlet's now; the old meanings have long names.
  EXPECT_EQ(run({"-s", "-f", "Standard", "Hi"}).out, run({"-f", "Standard", "Hi"}).out);
  // Only the status is checked: -o must be accepted without taking the following -f as its value.
  EXPECT_EQ(run({"-o", "-f", "Standard", "Hi"}).status, 0);
  const std::string help = run({"--help"}).out;
  EXPECT_NE(help.find("--output, --padding and --shadow"), std::string::npos);
  EXPECT_EQ(run({"-v"}).out, run({"--version"}).out);
}

TEST(CliConventions, LayoutModesDirectionAndInformation) {
  EXPECT_EQ(run({"-m", "0", "-f", "Standard", "Hello"}).out,
            run({"-k", "-f", "Standard", "Hello"}).out);
  EXPECT_EQ(run({"-m", "-1", "-f", "Standard", "Hello"}).out,
            run({"-W", "-f", "Standard", "Hello"}).out);
  EXPECT_EQ(run({"-m", "-2", "-f", "Standard", "Hello"}).out, run({"-f", "Standard", "Hello"}).out);
  EXPECT_NE(run({"-m", "300", "x"}).err.find("Use -2 (the font's own)"), std::string::npos);
  // Right to left reads the letters backwards and justifies right within the width.
  const CliOutput rtl = run({"-R", "-w", "30", "-f", "Mini", "ab"});
  EXPECT_EQ(rtl.out, run({"-r", "-w", "30", "-f", "Mini", "ba"}).out);
  EXPECT_EQ(run({"-R", "-L", "-f", "Mini", "ab"}).out, run({"-f", "Mini", "ab"}).out);
  EXPECT_EQ(run({"-C", "utf8", "-f", "Mini", "ab"}).out, run({"-f", "Mini", "ab"}).out);
  // Control files are read (see the figlet comparison); one that is not there is named.
  EXPECT_NE(run({"-C", "no-such-control.flc", "x"})
                .err.find("Cannot read the control file 'no-such-control.flc'"),
            std::string::npos);
  EXPECT_EQ(run({"-I", "3", "-f", "Slant"}).out, "Slant\n");
  EXPECT_EQ(run({"-I", "4", "-w", "72"}).out, "72\n");
  EXPECT_EQ(run({"-I", "5"}).out, "flf2 tlf2\n");
  EXPECT_EQ(run({"-I", "9"}).out, "");
}

TEST(CliConventions, TerminalWidth) {
  std::istringstream in;
  std::ostringstream out, err;
  Streams streams{in, out, err};
  // Calls runCli directly because the helper above has no way to set the terminal's width; -t must
  // then act like -w 30.
  streams.terminalWidth = 30;
  EXPECT_EQ(runCli({"-t", "-f", "Standard", "Hello World"}, streams), 0);
  EXPECT_EQ(out.str(), run({"-w", "30", "-f", "Standard", "Hello World"}).out);
}

TEST(CliConventions, ToiletFiltersAndExports) {
  // Mini draws "ab" in four rows, the first and last blank, with a blank column on each side.
  EXPECT_EQ(run({"-f", "Mini", "ab"}).out, "         \n  _. |_  \n (_| |_) \n         \n");
  // A rectangle, as toilet crops: the shorter row keeps its blank.
  EXPECT_EQ(run({"-F", "crop", "-f", "Mini", "ab"}).out, " _. |_ \n(_| |_)\n");
  // Upside down, the characters turned as toilet turns them (_ into ‾, . into ').
  EXPECT_EQ(run({"-F", "crop:flop", "-f", "Mini", "ab"}).out, "(‾| |‾)\n ‾' |‾ \n");
  EXPECT_EQ(run({"-F", "flip", "-f", "Mini", "ab"}).out,
            run({"--transform", "mirror-h", "-f", "Mini", "ab"}).out);
  const std::string framed = run({"-F", "crop:border", "-f", "Mini", "ab"}).out;
  EXPECT_EQ(framed, "┌─────────┐\n│  _. |_  │\n│ (_| |_) │\n└─────────┘\n");
  // -F gay colours text as toilet does (compared with toilet itself); -e rainbow keeps the
  // program's own 256-colour rainbow.
  const std::string gay = run({"-F", "gay", "--color", "always", "-f", "Mini", "ab"}).out;
  EXPECT_NE(gay.find("\x1b[0;1;33;93m_."), std::string::npos) << gay;
  EXPECT_NE(run({"-e", "rainbow", "--color", "always", "-f", "Mini", "ab"}).out.find("\x1b[38;5;"),
            std::string::npos);
  EXPECT_EQ(run({"-E", "html", "-f", "Mini", "ab"}).out,
            run({"--format", "html", "-f", "Mini", "ab"}).out);
  EXPECT_EQ(run({"-E", "utf8", "-f", "Mini", "ab"}).out, run({"-f", "Mini", "ab"}).out);
  // toilet's short forms.
  EXPECT_EQ(run({"--gay", "--color", "always", "-f", "Mini", "ab"}).out,
            run({"-F", "gay", "--color", "always", "-f", "Mini", "ab"}).out);
  EXPECT_EQ(run({"--html", "-f", "Mini", "ab"}).out, run({"-E", "html", "-f", "Mini", "ab"}).out);
  const std::string irc = run({"--irc", "-f", "Mini", "ab"}).out;
  EXPECT_NE(irc.find("\x03"), std::string::npos);
  EXPECT_NE(irc.find("\r\n"), std::string::npos);
  EXPECT_EQ(irc.find("\x1b["), std::string::npos);
  EXPECT_NE(run({"-F", "list"}).out.find("crop"), std::string::npos);
  EXPECT_NE(run({"-E", "list"}).out.find("html"), std::string::npos);
  const testing::ErrorCase cases[] = {
      {{"-F", "crop:shiny", "x"}, "Unknown filter 'shiny' in -F. Use one of \"crop\", \"flip\""},
      {{"-E", "tga", "x"},
       "Invalid value for -E: 'tga'. Use one of \"utf8\", \"ansi\", \"html\", \"irc\", \"svg\"."},
  };
  testing::expectErrors(cases);
}

TEST(CliConventions, ManualPageIsMadeFromTheHelp) {
  const std::string page = testing::fileText(QUILLON_CLI_MAN_PAGE);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // page opens with its title line.
  EXPECT_EQ(page.rfind(".TH QUILLON-CLI 1", 0), 0u);
  EXPECT_NE(page.find(".SH SYNOPSIS"), std::string::npos);
  EXPECT_NE(page.find(".SH AS IN FIGLET"), std::string::npos);
  // The page writes each dash of an option as a backslash and a dash, so that roff prints a plain
  // minus sign.
  EXPECT_NE(page.find("\\-\\-termwidth"), std::string::npos);
}

}  // namespace
}  // namespace quillon::cli
