// The flags of the scene files: what their SAUCE record says, whether they carry one, and
// --strict, which turns a broken limit into an exit status for scripts.
#include <algorithm>
#include <string>
#include <string_view>

#include "cli/flag_table.h"
#include "cli/option_values.h"
#include "cli/options.h"

namespace quillon::cli {

namespace {

// One maker serves the title, author and group: the returned function keeps the pointer to member
// and writes to whichever options it is given. The text is stored whole, with no check of its
// length here.
Apply setSauceText(std::string CliOptions::*member) {
  // An empty field is a field left blank, as in the record itself.
  return [member](CliOptions& o, std::string_view, std::string_view v) -> Result<void> {
    o.*member = std::string(v);
    return {};
  };
}

Result<void> applySauceDate(CliOptions& o, std::string_view flag, std::string_view v) {
  // Only the shape is checked, eight ASCII digits: 20270103 passes, 2027-01-03 fails with its ten
  // characters, and so does an empty value. The calendar is not consulted.
  if (v.size() != 8 ||
      !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return badValue(flag, v, "Give the date as CCYYMMDD, e.g. 19960821.");
  }
  // While this stays unset, `buildSceneOutput` fills in today's date.
  o.sauceDate = std::string(v);
  return {};
}

// --sauce and --no-sauce write the same field, so the one applied last wins. With neither, the
// field keeps its initial value and the choice is left to the format.
Apply setSauce(bool on) {
  return [on](CliOptions& o, std::string_view, std::string_view) -> Result<void> {
    o.sauce = on;
    return {};
  };
}

}  // namespace

// The third value of each entry is true for the flags that are followed by a value, and must agree
// with the usage text beside it.
std::vector<Flag> sceneFlags() {
  constexpr HelpSection section = HelpSection::Scene;
  return {
      described({0, "sauce-title", true, setSauceText(&CliOptions::sauceTitle)}, section,
                "--sauce-title TEXT", "the SAUCE record's title (35 characters, in CP437)"),
      described({0, "sauce-author", true, setSauceText(&CliOptions::sauceAuthor)}, section,
                "--sauce-author TEXT", "its author (20 characters)"),
      described({0, "sauce-group", true, setSauceText(&CliOptions::sauceGroup)}, section,
                "--sauce-group TEXT", "its group (20 characters)"),
      described({0, "sauce-date", true, applySauceDate}, section, "--sauce-date CCYYMMDD",
                "its date (default: today)"),
      described({0, "sauce", false, setSauce(true)}, section, "--sauce",
                "add a SAUCE record to nfo and diz too (asc and ans have one)"),
      described({0, "no-sauce", false, setSauce(false)}, section, "--no-sauce",
                "write asc and ans without their SAUCE record"),
      described({0, "strict", false,
                 [](CliOptions& o, std::string_view, std::string_view) -> Result<void> {
                   // This only notes the wish; `render` looks at it after the art is written, so a
                   // broken limit never holds the output back.
                   o.strict = true;
                   return {};
                 }},
                section, "--strict",
                "exit with status 3 when the art breaks a limit (--limit, a\n"
                "template's, FILE_ID.DIZ's 45 x 10 ASCII); the art is still written"),
  };
}

}  // namespace quillon::cli
