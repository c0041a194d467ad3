// The command line's flags, parsed into a plain record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/control_file.h"
#include "cli/toilet_colours.h"
#include "core/common/result.h"
#include "core/compose/constraints.h"
#include "core/generate/options.h"

namespace quillon::cli {

enum class ColorWhen { Auto, Always, Never };

// figlet's justification: Auto follows the print direction (left for left to right).
enum class Justify { Auto, Left, Center, Right };

// What the art is written as: "txt", "html", "ansi" (with a theme) or "png" (with a zoom), or a
// scene format: "nfo", "asc", "diz", "ans" (DOS ANSI, with a theme) or "irc" (mIRC colour
// codes, with the theme).
struct OutputFormat {
  std::string kind = "txt";
  std::string ansiTheme = "c64-blue";
  double zoom = 1;
};

struct SegmentText {
  int number;  // 1-based
  std::string text;
};

struct CliOptions {
  // Font, width, layouts, frame, shadow, padding and effects: applied in the order given, so
  // that flags after --mood or --logo override what those set.
  generate::GenerationOptions generation;
  std::optional<std::string> output;
  std::vector<std::string> transforms;  // "mirror-h", "mirror-v", "symmetric", in order
  std::optional<std::string> greets;    // greets style
  ColorWhen color = ColorWhen::Auto;
  std::optional<int> colorDepth;  // 24, 8 or 4
  std::optional<std::string> fontInfo;
  std::optional<std::string> templateId;
  std::optional<std::string> compositionFile;
  std::vector<SegmentText> segmentTexts;
  OutputFormat format;
  std::optional<compose::TemplateConstraints> limit;
  // Scene files: the SAUCE record's fields, and whether to write one (none: the format's own
  // choice). The date is today's unless given.
  std::string sauceTitle;
  std::string sauceAuthor;
  std::string sauceGroup;
  std::optional<std::string> sauceDate;
  std::optional<bool> sauce;
  bool strict = false;  // a broken limit ends the run with status 3
  bool wall = false;
  bool listFonts = false;
  bool listBorders = false;
  bool listMoods = false;
  bool listLogos = false;
  bool listTemplates = false;
  bool listSeparators = false;
  bool listPatterns = false;
  bool listMotifs = false;
  bool help = false;
  bool version = false;
  bool widthGiven = false;
  // figlet's and toilet's conventions.
  Justify justify = Justify::Auto;
  bool paragraph = false;                 // -p: a line break inside a paragraph is a space
  std::optional<int> direction;           // 0 left to right, 1 right to left; none: the font's
  std::optional<int> infoCode;            // -I N
  std::optional<std::string> fontFolder;  // -d DIR
  std::vector<std::string> controlFiles;  // -C FILE, in order; -N forgets them
  CharTranslation translation;            // what the control files map, once they are read
  bool terminalWidth = false;             // -t: the width is the terminal's
  std::vector<std::string> filters;       // -F, in order: "crop", "flip", "flop", "border"
  bool colourFilter = false;              // -F gay or --gay: colour asked for, even into a pipe
  std::optional<ToiletPalette> toiletColours;  // -F gay or metal: toilet's colours for text
  bool listFilters = false;
  bool listExports = false;
  std::vector<std::string> words;  // TEXT; none means standard input
};

// The widths greets are laid out at (--greets with -w).
inline constexpr int kLeastGreetsWidth = 10;
inline constexpr int kMostGreetsWidth = 1000;

// Parses the arguments after the program name. Fails with a message that says what to do.
Result<CliOptions> parseArguments(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string usageText();

// The manual page quillon-cli(1) in roff, written from the same flag table as --help: one .TP
// entry per flag under each of the help's headings. `date` is the release's, as 2027-01-03.
std::string manualPage(std::string_view version, std::string_view date);

}  // namespace quillon::cli
