/*
 * Checks the generated manual page as text: its title line and section order, one tagged entry for
 * each labelled flag, and examples the real parser accepts. The tests share one page made with a
 * fixed version and date, and cut sections out of it by their headings. The flag table serves as
 * the reference, so a new flag row needs no change here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/flag_table.h"
#include "cli/options.h"

namespace quillon::cli {
namespace {

// Built on the first call and then shared, so every test reads the same text.
const std::string& page() {
  static const std::string text = manualPage("9.8.7", "2027-01-03");
  return text;
}

// The result starts with `from` and stops before `to`. A missing `from` gives an empty string; a
// missing `to` gives everything up to the end.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  const std::size_t end = text.find(to, start);
  return start == std::string::npos ? "" : text.substr(start, end - start);
}

TEST(ManualPage, NamesTheVersionAndTheDateAndHasTheSectionsOfAManualPage) {
  EXPECT_EQ(page().substr(0, page().find('\n')),
            ".TH QUILLON-CLI 1 \"2027-01-03\" \"quillon\\-cli 9.8.7\" \"User Commands\"");
  std::size_t at = 0;
  for (const char* section :
       {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH AS IN FIGLET", ".SH AS IN TOILET",
        ".SH FONT AND LAYOUT", ".SH DECORATION", ".SH COMPOSITION", ".SH OUTPUT", ".SH INFORMATION",
        ".SH ENVIRONMENT", ".SH EXIT STATUS", ".SH EXAMPLES", ".SH SEE ALSO"}) {
    // Each search starts at the previous hit, which is what checks the order. Once a heading is
    // missing, the later searches start at npos and fail too.
    at = page().find(std::string("\n") + section + "\n", at);
    EXPECT_NE(at, std::string::npos) << section << " missing or out of order";
  }
  // Nothing is pre-formatted: man fills every paragraph to the reader's width.
  EXPECT_EQ(page().find("\n.nf\n"), std::string::npos);
}

// Every flag with an entry in --help has a .TP entry under its heading: spellings bold, the
// value's name in italics, the help's lines one paragraph, hyphens escaped.
TEST(ManualPage, EveryFlagOfTheHelpIsATaggedParagraphUnderItsHeading) {
  const std::string figlet = between(page(), ".SH AS IN FIGLET\n", ".SH AS IN TOILET");
  EXPECT_NE(figlet.find(".TP\n\\fB\\-f\\fR, \\fB\\-\\-font\\fR \\fIFONT\\fR\n"
                        "a font: a catalogue id in any letter case (\"slant\"), or a font file, "
                        "with or without its .flf/.tlf ending; zipped fonts are read too; then "
                        "figlet's folder ($FIGLET_FONTDIR, then /usr/share/figlet) "
                        "(default \"Stronger Than All\")\n"),
            std::string::npos)
      << figlet;
  EXPECT_NE(figlet.find(".TP\n\\fB\\-c\\fR, \\fB\\-l\\fR, \\fB\\-r\\fR\n"), std::string::npos);
  EXPECT_NE(figlet.find(".TP\n\\fB\\-t\\fR, \\fB\\-\\-termwidth\\fR\n"), std::string::npos);
  std::size_t entries = 0;
  for (const Flag& flag : flagTable()) {
    entries += flag.label.empty() ? 0 : 1;
  }
  // Only flag entries open with this bold escape; the environment and example entries use .B and
  // are not counted.
  std::size_t tagged = 0;
  for (std::size_t at = page().find(".TP\n\\fB\\-"); at != std::string::npos;
       at = page().find(".TP\n\\fB\\-", at + 1)) {
    ++tagged;
  }
  EXPECT_EQ(tagged, entries);
}

// Each example runs as written: its flags and values are ones the command line takes.
TEST(ManualPage, EveryExampleIsACommandLineThatParses) {
  std::istringstream examples(between(page(), ".SH EXAMPLES\n", ".SH SEE ALSO"));
  const std::string command = ".B quillon\\-cli";
  int seen = 0;
  for (std::string line; std::getline(examples, line);) {
    if (!line.starts_with(command)) {
      continue;
    }
    std::vector<std::string> args;
    std::string word;
    bool quoted = false;
    // Runs one step past the end, where a pretended space pushes the last word.
    for (std::size_t i = command.size(); i <= line.size(); ++i) {
      const char c = i < line.size() ? line[i] : ' ';
      // Drops the roff backslash, so "\-f" is read as "-f".
      if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
        continue;
      }
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        if (!word.empty()) {
          args.push_back(word);
        }
        word.clear();
      } else {
        word += c;
      }
    }
    Result<CliOptions> parsed = parseArguments(args);
    EXPECT_TRUE(parsed) << line << ": " << (parsed ? "" : parsed.error().message);
    ++seen;
  }
  // Without this, an empty examples section would pass, as the loop would check nothing.
  EXPECT_GE(seen, 5);
}

}  // namespace
}  // namespace quillon::cli
