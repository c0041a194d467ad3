// --help, written from the flag table: every flag is described in its own row, so a flag cannot
// be added, renamed or removed without the help following.
#include <string>
#include <string_view>

#include "cli/flag_table.h"
#include "cli/options.h"

namespace quillon::cli {

namespace {

constexpr std::string_view kIntroduction =
    "Usage: quillon-cli [options] [--] [TEXT...]\n"
    "Renders TEXT (or, without TEXT, standard input) as ASCII art. The short options\n"
    "are figlet's, with figlet's meanings; -F and -E are toilet's.\n";

constexpr std::string_view kNotes =
    "Notes\n"
    "  figlet's -o, -p and -s are layout and paragraph options here: the output file, the "
    "padding\n"
    "  and the shadow are --output, --padding and --shadow.\n"
    "  Standard input of any length is drawn as it comes for plain text art, also with -c, -l,\n"
    "  -r, -x, -L, -R, -E html, -p (a paragraph once the next line shows it complete) and\n"
    "  --output (into the file's temporary copy). Frames, shadows, padding, effects,\n"
    "  transforms, -F, ANSI, PNG and fonts that read right to left hold the whole input; all\n"
    "  but PNG refuse more than 1 MB of it.\n"
    "  Exit status: 0 on success, 2 on a usage, input or output error, 3 when --strict is\n"
    "  given and a limit is broken. Characters a CP437 file cannot hold are replaced, with a\n"
    "  warning on standard error. Characters a font lacks and\n"
    "  invalid UTF-8 are left out with a warning on standard error.\n";

// Descriptions start in this column; a label that reaches it is followed by two spaces, and one
// too long for that puts its description on the next line.
constexpr std::size_t kDescriptionColumn = 27;
constexpr std::size_t kLongestInlineLabel = 30;

// "  -f, --font FONT          a font: ...", with a long-only flag under the long spellings of the
// others ("      --hlayout MODE").
std::string entry(const Flag& flag) {
  std::string out = flag.label.starts_with("--") ? "      " : "  ";
  out += flag.label;
  const std::string indent(kDescriptionColumn, ' ');
  if (out.size() < kDescriptionColumn) {
    out.resize(kDescriptionColumn, ' ');
  } else if (out.size() <= kLongestInlineLabel) {
    out += "  ";
  } else {
    out += "\n" + indent;
  }
  std::string_view rest = flag.description;
  while (true) {
    const std::size_t newline = rest.find('\n');
    out += rest.substr(0, newline);
    out += '\n';
    if (newline == std::string_view::npos) {
      return out;
    }
    rest.remove_prefix(newline + 1);
    out += indent;
  }
}

}  // namespace

std::string usageText() {
  std::string text(kIntroduction);
  for (const HelpHeading& heading : kHelpHeadings) {
    text += "\n";
    text += heading.title;
    text += "\n";
    for (const Flag& flag : flagTable()) {
      if (flag.section == heading.section && !flag.label.empty()) {
        text += entry(flag);
      }
    }
  }
  text += "\n";
  text += kNotes;
  return text;
}

}  // namespace quillon::cli
