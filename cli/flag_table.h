// The pieces the flag tables are built from: one row per flag, its spellings and what its value
// does to the options record. The figlet-compatible flags live in their own table.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/common/result.h"

namespace quillon::cli {

using Apply =
    std::function<Result<void>(CliOptions&, std::string_view flag, std::string_view value)>;

// The headings of --help, in the order it shows them.
enum class HelpSection {
  Figlet,
  Toilet,
  FontAndLayout,
  Decoration,
  Composition,
  Output,
  Scene,
  Information
};

struct HelpHeading {
  HelpSection section;
  std::string_view title;
};

// The headings' titles, in the order --help and the manual page show them.
inline constexpr std::array<HelpHeading, 8> kHelpHeadings = {{
    {HelpSection::Figlet, "As in figlet"},
    {HelpSection::Toilet, "As in toilet"},
    {HelpSection::FontAndLayout, "Font and layout"},
    {HelpSection::Decoration, "Decoration"},
    {HelpSection::Composition, "Composition"},
    {HelpSection::Output, "Output"},
    {HelpSection::Scene, "Scene files"},
    {HelpSection::Information, "Information"},
}};

struct Flag {
  char shortName;  // 0 when there is none
  std::string_view longName;
  bool takesValue;
  Apply apply;
  HelpSection section = HelpSection::Figlet;
  // How --help shows the flag ("-f, --font FONT") and what it says of it, one line of text per
  // line of the help. A flag without a label is described together with the flag before it
  // (-c, -l, -r share one entry).
  std::string_view label;
  std::string description;  // a few carry ranges from the core's tables, so they are made
};

// A flag with its entry in --help.
Flag described(Flag flag, HelpSection section, std::string_view label, std::string description);

// Every flag the command line takes, in the order --help lists them.
const std::vector<Flag>& flagTable();

// figlet's and toilet's own flags with their meanings, with the program's own flags that figlet
// has too (-f, -w, -v, -h): the first two headings of --help.
std::vector<Flag> figletFlags();

// The flags of the scene formats' SAUCE record and of --strict.
std::vector<Flag> sceneFlags();

// What -F list and -E list print.
std::string filterList();
std::string exportList();

}  // namespace quillon::cli
