// figlet's flags with figlet's meanings, and toilet's -F and -E, so that a figlet or toilet user's
// first command does what they expect. The rows are in the order --help lists them.
#include <algorithm>
#include <array>
#include <utility>

#include "cli/flag_table.h"
#include "cli/option_values.h"

namespace quillon::cli {

namespace {

// The names -F takes between colons, also quoted in its error message. A name here needs its
// handling in applyFilters too: the three colour names, gay, rainbow and metal, become settings
// there, and the other seven are passed on by name in o.filters.
constexpr std::array<std::string_view, 10> kFilters = {
    "crop", "flip", "flop", "180", "left", "right", "border", "gay", "rainbow", "metal"};
// toilet's spellings for -E, not the program's own format names: applyExport turns "utf8" into
// "txt" and "ansi" into "ans" and keeps the other three as they are.
constexpr std::array<std::string_view, 5> kExports = {"utf8", "ansi", "html", "irc", "svg"};

// Makes a row for a flag without a value by wrapping `change` in the signature Apply asks for; the
// flag's spelling and value are ignored and the result is success. A name of 0 means no short
// form. The row has no label, so unless described() wraps it, --help counts it with the row before
// it. longName is kept as a view, so it must outlive the table, as a literal does.
Flag set(char name, std::string_view longName, std::function<void(CliOptions&)> change) {
  return {name, longName, false,
          [change = std::move(change)](CliOptions& o, std::string_view,
                                       std::string_view) -> Result<void> {
            change(o);
            return {};
          }};
}

// The lambda keeps `layout` as a view, so callers must pass text that lives as long as the table,
// such as a literal. These flags and -m write the same field, so the one applied last decides the
// layout.
Flag horizontalLayout(char name, std::string_view layout) {
  return set(name, {}, [layout](CliOptions& o) { o.generation.horizontalLayout = layout; });
}

// figlet's -m: -1 full width, 0 kerning, -2 the font's own rules; a positive mode smushes, with
// the rules where it names any (they are taken all together, not one by one).
Result<void> applySmushMode(CliOptions& o, std::string_view flag, std::string_view v) {
  Result<int> mode = wholeNumber(flag, v);
  if (!mode) {
    return mode.error();
  }
  // The mask below relies on this check: once it has passed, a value that is not -2, -1 or 0 is a
  // mode from 1 to 255.
  if (*mode < -2 || *mode > 255) {
    return badValue(flag, v,
                    "Use -2 (the font's own), -1 (full width), 0 (kerning) or a smushing mode "
                    "from 1 to 255.");
  }
  // The low six bits (63) name the smushing rules. Mode 24 gives 24 & 63 = 24, so controlled
  // smushing; mode 128 gives 128 & 63 = 0, so universal smushing. The tests for -2, -1 and 0 must
  // come before the mask, since -1 & 63 is 63 and full width would turn into controlled smushing.
  o.generation.horizontalLayout = *mode == -2    ? "default"
                                  : *mode == -1  ? "full"
                                  : *mode == 0   ? "fitted"
                                  : (*mode & 63) ? "controlled smushing"
                                                 : "universal smushing";
  return {};
}

// Stores the name without looking for the font, so an unknown font is not noticed here; just an
// empty value is refused. A second -f replaces the first.
Result<void> applyFont(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v.empty()) {
    return Error{"Invalid value for " + std::string(flag) +
                 ": give a font id or a .flf/.tlf file."};
  }
  o.generation.font = std::string(v);
  return {};
}

// An empty folder is refused because prepareFont joins folder and name with a slash: an empty one
// would make "slant" into "/slant", a search in the root folder.
Result<void> applyDirectory(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v.empty()) {
    return Error{"Invalid value for " + std::string(flag) + ": give a font folder."};
  }
  o.fontFolder = std::string(v);
  return {};
}

// Zero and negative widths are let through on purpose of the option, since they stand for no
// wrapping.
Result<void> applyWidth(CliOptions& o, std::string_view flag, std::string_view v) {
  Result<int> n = wholeNumber(flag, v);
  if (!n) {
    return n.error();
  }
  o.generation.width = *n;
  // Remembers that a width was asked for, which the number cannot show: -w 80 leaves the same
  // width as the default.
  o.widthGiven = true;
  return {};
}

// Takes any whole number, not just the codes 0 to 5 that the help lists, and leaves its meaning to
// whoever reads infoCode.
Result<void> applyInfoCode(CliOptions& o, std::string_view flag, std::string_view v) {
  Result<int> code = wholeNumber(flag, v);
  if (!code) {
    return code.error();
  }
  o.infoCode = *code;
  return {};
}

// figlet's -C: a control file, read when the text is drawn ("utf8" is its "u" alone).
Result<void> applyControlFile(CliOptions& o, std::string_view, std::string_view v) {
  // Files add up in the order given until -N clears the list, so "-C a -N -C b" leaves b alone.
  o.controlFiles.emplace_back(v);
  return {};
}

// Works through the names from left to right and appends to o.filters, so "-F crop -F flip" leaves
// the same list as "-F crop:flip". An unknown name stops the work with an error, but the names
// before it have already changed `o`, so the options should not be used after a failure.
Result<void> applyFilters(CliOptions& o, std::string_view flag, std::string_view v) {
  // "list" counts just as the whole value; in "crop:list" it is an unknown filter.
  if (v == "list") {
    o.listFilters = true;
    return {};
  }
  std::size_t start = 0;
  // The test is <= so that an empty last name is still looked at and refused. For "crop:" the size
  // is 5: the first round ends at the colon at 4 and sets start to 5, and the second round finds
  // the empty name. With < the stray colon would pass unnoticed.
  while (start <= v.size()) {
    // For the last name find gives npos, and min brings it down to the size. Without that, colon +
    // 1 would wrap round to 0 and the loop would start over for ever.
    const std::size_t colon = std::min(v.find(':', start), v.size());
    const std::string_view name = v.substr(start, colon - start);
    if (std::find(kFilters.begin(), kFilters.end(), name) == kFilters.end()) {
      return Error{"Unknown filter '" + std::string(name) + "' in " + std::string(flag) +
                   ". Use one of " + quotedList(kFilters) + ", several joined with ':'."};
    }
    // A colour name sets options instead of joining o.filters, so its place among the other
    // filters is not kept: "gay:flip" and "flip:gay" leave the same options. Of several colour
    // names the last one picks toiletColours.
    if (name == "gay" || name == "rainbow") {
      o.generation.effects.rainbow = true;
      o.colourFilter = true;
      o.toiletColours = ToiletPalette::Gay;
    } else if (name == "metal") {
      // Unlike gay, metal leaves the rainbow effect untouched, so it has no counterpart there for
      // formats that do not use the toilet palette.
      o.colourFilter = true;
      o.toiletColours = ToiletPalette::Metal;
    } else {
      o.filters.emplace_back(name);
    }
    start = colon + 1;
  }
  return {};
}

// The name is checked against kExports before it is translated, so the program's own "txt" and
// "ans" are refused here. As the result goes into format.kind, a later flag that sets the format
// replaces it.
Result<void> applyExport(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v == "list") {
    o.listExports = true;
    return {};
  }
  if (std::find(kExports.begin(), kExports.end(), v) == kExports.end()) {
    return badValue(flag, v, "Use one of " + quotedList(kExports) + ".");
  }
  // As toilet names them: "ansi" is the file of DOS viewers (CP437, sixteen colours).
  o.format.kind = v == "utf8" ? "txt" : v == "ansi" ? "ans" : std::string(v);
  return {};
}

}  // namespace

// Written by hand in the order of kFilters, so a new filter needs a row here as well. "rainbow" is
// named in the row of "gay", which makes nine rows for ten names.
std::string filterList() {
  return "crop     remove the blank rows and columns around the art\n"
         "flip     mirror left to right, turning / into \\, ( into ), b into d...\n"
         "flop     mirror upside down, turning / into \\, _ into ‾, ▀ into ▄...\n"
         "180      turn half round (both at once)\n"
         "left     turn a quarter to the left, two cells as one, turning | into _...\n"
         "right    turn a quarter to the right, two cells as one, turning | into ‾...\n"
         "border   a frame around the art\n"
         "gay      toilet's rainbow stripes (also: rainbow); other formats: the rainbow effect\n"
         "metal    toilet's metal stripes, in text\n";
}

// One row for each name in kExports, in the same order; the two have to be kept in step by hand.
std::string exportList() {
  return "utf8     text (the default)\n"
         "ansi     a DOS ANSI file: CP437, sixteen colours, a SAUCE record\n"
         "html     an HTML page\n"
         "irc      text with mIRC colour codes\n"
         "svg      an SVG picture of the art as the preview shows it\n";
}

// The order of the rows matters beyond looks: a row without a label belongs to the help entry of
// the nearest labelled row above it. So -l and -r must stay right after -c, and -o after -S; a row
// moved elsewhere would count as part of another entry, and the help test compares each label with
// its group.
std::vector<Flag> figletFlags() {
  constexpr HelpSection figlet = HelpSection::Figlet;
  constexpr HelpSection toilet = HelpSection::Toilet;
  return {
      described({'f', "font", true, applyFont}, figlet, "-f, --font FONT",
                "a font: a catalogue id in any letter case (\"slant\"), or a font\n"
                "file, with or without its .flf/.tlf ending; zipped fonts are read\n"
                "too; then figlet's folder ($FIGLET_FONTDIR, then /usr/share/figlet)\n"
                "(default \"Stronger Than All\")"),
      described({'d', "directory", true, applyDirectory}, figlet, "-d DIR, --directory DIR",
                "the folder -f looks in first"),
      described({'w', "width", true, applyWidth}, figlet, "-w N, --width N",
                "wrap width (default 80; 0 or negative: no wrapping)"),
      described(set('t', "termwidth", [](CliOptions& o) { o.terminalWidth = true; }), figlet,
                "-t, --termwidth", "wrap at the terminal's width"),
      described(set('c', {}, [](CliOptions& o) { o.justify = Justify::Center; }), figlet,
                "-c, -l, -r", "centre, left- or right-justify each line within the width"),
      set('l', {}, [](CliOptions& o) { o.justify = Justify::Left; }),
      set('r', {}, [](CliOptions& o) { o.justify = Justify::Right; }),
      described(set('x', {}, [](CliOptions& o) { o.justify = Justify::Auto; }), figlet, "-x",
                "justify by the print direction (the default)"),
      described(horizontalLayout('k', "fitted"), figlet, "-k",
                "kerning: letters touch without smushing (--hlayout fitted)"),
      described(horizontalLayout('W', "full"), figlet, "-W",
                "full width: letters never overlap (--hlayout full)"),
      described(horizontalLayout('S', "universal smushing"), figlet, "-S, -o",
                "force smushing, or overlap letters (--hlayout universal smushing)"),
      horizontalLayout('o', "universal smushing"),
      described(horizontalLayout('s', "default"), figlet, "-s",
                "the font's own layout (--hlayout default)"),
      described({'m', {}, true, applySmushMode}, figlet, "-m N",
                "figlet's layout mode: -2 the font's, -1 full width, 0 kerning,\n"
                "1 to 255 smushing (the rules are taken all together)"),
      described(set('p', {}, [](CliOptions& o) { o.paragraph = true; }), figlet, "-p, -n",
                "paragraph mode (a line break inside a paragraph is a space), or\n"
                "normal mode (every line break starts a new line of art)"),
      set('n', {}, [](CliOptions& o) { o.paragraph = false; }),
      described(set('L', {}, [](CliOptions& o) { o.direction = 0; }), figlet, "-L, -R, -X",
                "print left to right, right to left, or as the font says"),
      set('R', {}, [](CliOptions& o) { o.direction = 1; }),
      set('X', {}, [](CliOptions& o) { o.direction.reset(); }),
      described({'I', {}, true, applyInfoCode}, figlet, "-I N",
                "information: 0 version, 1 version number, 2 font folder, 3 font,\n"
                "4 width, 5 font formats"),
      described({'C', {}, true, applyControlFile}, figlet, "-C FILE, -N",
                "map input characters by a figlet control file (.flc, also looked for\n"
                "in the -d folder and in figlet's); its g, h, j and b lines read the\n"
                "input's bytes as ISO 2022, HZ, Shift-JIS or DBCS, else input is\n"
                "UTF-8; -N forgets the files given before; -C utf8 reads UTF-8 again"),
      set('N', {}, [](CliOptions& o) { o.controlFiles.clear(); }),
      described(set('v', "version", [](CliOptions& o) { o.version = true; }), figlet,
                "-v, --version", "the program's version"),
      described(set('h', "help", [](CliOptions& o) { o.help = true; }), figlet, "-h, --help",
                "this text"),
      described({'F', "filter", true, applyFilters}, toilet, "-F, --filter F[:F...]",
                "crop | flip | flop | 180 | left | right | border |\n"
                "gay (or rainbow) | metal, in order;\n"
                "-F list lists them"),
      described({'E', "export", true, applyExport}, toilet, "-E, --export FMT",
                "utf8 | ansi | html | irc | svg; -E list lists them"),
      described(set(0, "gay",
                    [](CliOptions& o) {
                      // The same three settings as "gay" in applyFilters, so that --gay and -F gay
                      // agree; a change to one belongs in the other.
                      o.generation.effects.rainbow = true;
                      o.colourFilter = true;
                      o.toiletColours = ToiletPalette::Gay;
                    }),
                toilet, "--gay, --metal, --html",
                "toilet's short forms of -F gay, -F metal and -E html"),
      set(0, "metal",
          [](CliOptions& o) {
            // The same two settings as "metal" in applyFilters, again without the rainbow effect.
            o.colourFilter = true;
            o.toiletColours = ToiletPalette::Metal;
          }),
      set(0, "html", [](CliOptions& o) { o.format.kind = "html"; }),
      described(set(0, "irc", [](CliOptions& o) { o.format.kind = "irc"; }), toilet, "--irc",
                "mIRC colour codes: the --format ansi theme's colours, or the\n"
                "rainbow's; CR LF line ends"),
  };
}

}  // namespace quillon::cli
