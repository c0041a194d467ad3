#include "cli/options.h"

#include <charconv>
#include <functional>
#include <span>
#include <string_view>

namespace quillon::cli {

namespace {

constexpr std::string_view kLayoutModes[] = {"default", "full", "fitted", "controlled smushing",
                                             "universal smushing"};

std::string joined(std::span<const std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? ", " : "");
    out += '"';
    out += values[i];
    out += '"';
  }
  return out;
}

Result<int> wholeNumber(std::string_view flag, std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(text) +
                 "' is not a whole number."};
  }
  return value;
}

Result<std::string> layoutMode(std::string_view flag, std::string_view text) {
  for (std::string_view mode : kLayoutModes) {
    if (text == mode) {
      return std::string(text);
    }
  }
  return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(text) +
               "'. Use one of " + joined(kLayoutModes) + "."};
}

// One flag: its spellings and what its value (if it takes one) does to the record.
struct Flag {
  char shortName;  // 0 when there is none
  std::string_view longName;
  bool takesValue;
  std::function<std::optional<Error>(CliOptions&, std::string_view flag, std::string_view value)>
      apply;
};

template <typename T, typename Parse, typename Set>
auto valueFlag(Parse parse, Set set) {
  return [parse, set](CliOptions& o, std::string_view flag,
                      std::string_view value) -> std::optional<Error> {
    Result<T> parsed = parse(flag, value);
    if (!parsed) {
      return parsed.error();
    }
    set(o, std::move(parsed).value());
    return std::nullopt;
  };
}

const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {'f', "font", true,
       [](CliOptions& o, std::string_view, std::string_view v) -> std::optional<Error> {
         if (v.empty()) {
           return Error{"Invalid value for --font: give a font id or a .flf/.tlf file."};
         }
         o.font = std::string(v);
         return std::nullopt;
       }},
      {'w', "width", true, valueFlag<int>(wholeNumber, [](CliOptions& o, int v) { o.width = v; })},
      {0, "hlayout", true,
       valueFlag<std::string>(layoutMode,
                              [](CliOptions& o, std::string v) { o.horizontalLayout = v; })},
      {0, "vlayout", true,
       valueFlag<std::string>(layoutMode,
                              [](CliOptions& o, std::string v) { o.verticalLayout = v; })},
      {'p', "padding", true,
       [](CliOptions& o, std::string_view flag, std::string_view v) -> std::optional<Error> {
         Result<int> n = wholeNumber(flag, v);
         if (!n) {
           return n.error();
         }
         if (*n < 0) {
           return Error{"Invalid value for " + std::string(flag) + ": '" + std::string(v) +
                        "'. The padding is 0 or more cells."};
         }
         o.padding = *n;
         return std::nullopt;
       }},
      {'o', "output", true,
       [](CliOptions& o, std::string_view, std::string_view v) -> std::optional<Error> {
         if (v.empty()) {
           return Error{"Invalid value for --output: give a file name."};
         }
         o.output = std::string(v);
         return std::nullopt;
       }},
      {0, "list-fonts", false,
       [](CliOptions& o, std::string_view, std::string_view) -> std::optional<Error> {
         o.listFonts = true;
         return std::nullopt;
       }},
      {'h', "help", false,
       [](CliOptions& o, std::string_view, std::string_view) -> std::optional<Error> {
         o.help = true;
         return std::nullopt;
       }},
      {0, "version", false,
       [](CliOptions& o, std::string_view, std::string_view) -> std::optional<Error> {
         o.version = true;
         return std::nullopt;
       }},
  };
  return table;
}

const Flag* findLong(std::string_view name) {
  for (const Flag& flag : flags()) {
    if (flag.longName == name) {
      return &flag;
    }
  }
  return nullptr;
}

const Flag* findShort(char name) {
  for (const Flag& flag : flags()) {
    if (flag.shortName && flag.shortName == name) {
      return &flag;
    }
  }
  return nullptr;
}

}  // namespace

std::string usageText() {
  return R"(Usage: quillon-cli [options] [--] [TEXT...]
Renders TEXT (or, without TEXT, all of standard input) as ASCII art.

  -f, --font ID|FILE     a catalogue font id, or a path to a .flf/.tlf file
                         (default "Stronger Than All")
  -w, --width N          wrap width (default 80; 0 or negative: no wrapping)
      --hlayout MODE     default | full | fitted | controlled smushing | universal smushing
      --vlayout MODE     the same values, for stacking lines
  -p, --padding N        blank margin on every side
  -o, --output FILE      write exactly the art to FILE (UTF-8, no added line feed)
      --list-fonts       every built-in font id, one per line
  -h, --help             this text
      --version          the program's version
)";
}

Result<CliOptions> parseArguments(const std::vector<std::string>& args) {
  CliOptions options;
  bool onlyWords = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyWords || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && std::isdigit(static_cast<unsigned char>(arg[1])))) {
      options.words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyWords = true;
      continue;
    }
    const Flag* flag = nullptr;
    std::string spelled;
    std::optional<std::string> value;
    if (arg[1] == '-') {
      const std::size_t eq = arg.find('=');
      spelled = arg.substr(0, eq);
      flag = findLong(std::string_view(spelled).substr(2));
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      }
    } else {
      spelled = arg.substr(0, 2);
      flag = findShort(arg[1]);
      if (arg.size() > 2) {
        value = arg.substr(2);
      }
    }
    if (!flag) {
      return Error{"Unknown option '" + spelled + "'. Run quillon-cli --help for the options."};
    }
    if (flag->takesValue && !value) {
      if (i + 1 >= args.size()) {
        return Error{"Option " + spelled + " needs a value. Run quillon-cli --help for usage."};
      }
      value = args[++i];
    } else if (!flag->takesValue && value) {
      return Error{"Option " + spelled + " takes no value."};
    }
    if (auto error = flag->apply(options, spelled, value.value_or(""))) {
      return *error;
    }
  }
  return options;
}

}  // namespace quillon::cli
