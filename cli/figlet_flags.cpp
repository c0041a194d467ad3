// figlet's flags with figlet's meanings, and toilet's -F and -E, so that a figlet or toilet user's
// first command does what they expect.
#include <algorithm>
#include <array>

#include "cli/flag_table.h"

namespace quillon::cli {

namespace {

constexpr std::array<std::string_view, 6> kFilters = {"crop",   "flip", "flop",
                                                      "border", "gay",  "rainbow"};
constexpr std::array<std::string_view, 3> kExports = {"utf8", "ansi", "html"};

Flag set(char name, std::string_view longName, std::function<void(CliOptions&)> change) {
  return {name, longName, false,
          [change](CliOptions& o, std::string_view, std::string_view) -> std::optional<Error> {
            change(o);
            return std::nullopt;
          }};
}

Flag horizontalLayout(char name, std::string_view layout) {
  return set(name, {}, [layout](CliOptions& o) { o.generation.horizontalLayout = layout; });
}

// figlet's -m: -1 full width, 0 kerning, -2 the font's own rules; a positive mode smushes, with
// the rules where it names any (they are taken all together, not one by one).
std::optional<Error> applySmushMode(CliOptions& o, std::string_view flag, std::string_view v) {
  Result<int> mode = wholeNumber(flag, v);
  if (!mode) {
    return mode.error();
  }
  if (*mode < -2 || *mode > 255) {
    return badValue(flag, v,
                    "Use -2 (the font's own), -1 (full width), 0 (kerning) or a smushing mode "
                    "from 1 to 255.");
  }
  o.generation.horizontalLayout = *mode == -2    ? "default"
                                  : *mode == -1  ? "full"
                                  : *mode == 0   ? "fitted"
                                  : (*mode & 63) ? "controlled smushing"
                                                 : "universal smushing";
  return std::nullopt;
}

std::optional<Error> applyFilters(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v == "list") {
    o.listFilters = true;
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start <= v.size()) {
    const std::size_t colon = std::min(v.find(':', start), v.size());
    const std::string_view name = v.substr(start, colon - start);
    if (std::find(kFilters.begin(), kFilters.end(), name) == kFilters.end()) {
      return Error{"Unknown filter '" + std::string(name) + "' in " + std::string(flag) +
                   ". Use one of " + quotedList(kFilters) + ", several joined with ':'."};
    }
    if (name == "gay" || name == "rainbow") {
      o.generation.effects.rainbow = true;
    } else {
      o.filters.emplace_back(name);
    }
    start = colon + 1;
  }
  return std::nullopt;
}

std::optional<Error> applyExport(CliOptions& o, std::string_view flag, std::string_view v) {
  if (v == "list") {
    o.listExports = true;
    return std::nullopt;
  }
  if (std::find(kExports.begin(), kExports.end(), v) == kExports.end()) {
    return badValue(flag, v, "Use one of " + quotedList(kExports) + ".");
  }
  o.format.kind = v == "utf8" ? "txt" : std::string(v);
  return std::nullopt;
}

}  // namespace

std::string filterList() {
  return "crop     remove the blank rows and columns around the art\n"
         "flip     mirror left to right\n"
         "flop     mirror upside down\n"
         "border   a frame around the art\n"
         "gay      the rainbow effect (also: rainbow)\n";
}

std::string exportList() {
  return "utf8     text (the default)\n"
         "ansi     text with ANSI colour escapes\n"
         "html     an HTML page\n";
}

std::vector<Flag> figletFlags() {
  return {
      set('c', {}, [](CliOptions& o) { o.justify = Justify::Center; }),
      set('l', {}, [](CliOptions& o) { o.justify = Justify::Left; }),
      set('r', {}, [](CliOptions& o) { o.justify = Justify::Right; }),
      set('x', {}, [](CliOptions& o) { o.justify = Justify::Auto; }),
      horizontalLayout('k', "fitted"),
      horizontalLayout('W', "full"),
      horizontalLayout('S', "universal smushing"),
      horizontalLayout('s', "default"),
      horizontalLayout('o', "universal smushing"),
      {'m', {}, true, applySmushMode},
      set('p', {}, [](CliOptions& o) { o.paragraph = true; }),
      set('n', {}, [](CliOptions& o) { o.paragraph = false; }),
      set('L', {}, [](CliOptions& o) { o.direction = 0; }),
      set('R', {}, [](CliOptions& o) { o.direction = 1; }),
      set('X', {}, [](CliOptions& o) { o.direction.reset(); }),
      set('t', "termwidth", [](CliOptions& o) { o.terminalWidth = true; }),
      {'d', "directory", true,
       [](CliOptions& o, std::string_view flag, std::string_view v) -> std::optional<Error> {
         if (v.empty()) {
           return Error{"Invalid value for " + std::string(flag) + ": give a font folder."};
         }
         o.fontFolder = std::string(v);
         return std::nullopt;
       }},
      {'I',
       {},
       true,
       [](CliOptions& o, std::string_view flag, std::string_view v) -> std::optional<Error> {
         Result<int> code = wholeNumber(flag, v);
         if (!code) {
           return code.error();
         }
         o.infoCode = *code;
         return std::nullopt;
       }},
      {'F', "filter", true, applyFilters},
      {'E', "export", true, applyExport},
  };
}

}  // namespace quillon::cli
