// The flag rows: each flag's spellings, its help entry and the value reader it is wired to
// (cli/option_values.h), and the walk over the arguments that applies them in order.
#include "cli/options.h"

#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "cli/flag_table.h"
#include "cli/option_values.h"
#include "core/fonts/layout.h"
#include "core/generate/greets.h"
#include "core/generate/option_fields.h"
#include "core/generate/rainbow.h"
#include "core/generate/shadows.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

namespace {

// Kept at namespace scope because oneOf holds a span into it for as long as the flag table exists.
constexpr std::string_view kColorWhen[] = {"auto", "always", "never"};

// "1-6": an effect parameter's range from the core's row, as -e's help shows it.
std::string effectRange(std::string_view field) {
  // The lookup result is dereferenced unchecked, so `field` must name a row of EffectFields;
  // renaming a row there means changing the names passed in effectHelp as well.
  const generate::OptionField& row = *generate::findField(generate::EffectFields, field);
  return std::to_string(row.least) + "-" + std::to_string(row.most);
}

// The separator goes before every value but the first: "a" and "b" with "|" give "a|b", and an
// empty list gives an empty string.
std::string joined(std::span<const std::string_view> values, std::string_view between) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? std::string(between) : "") + std::string(values[i]);
  }
  return out;
}

// Styles and ranges come from the core's tables, but the effect names are written out here and
// have to be kept in step by hand. The line feeds shape the --help text; the manual page turns
// them into spaces.
std::string effectHelp() {
  return "repeatable: rainbow[=" + joined(generate::RainbowStyles, "|") + "],\n" +
         "reflection[=DEPTH " + effectRange("reflectionDepth") +
         "], scanlines, stretch, glitch[=INTENSITY " + effectRange("glitchIntensity") + "],\n" +
         "outline, petscii, leet[=LEVEL " + effectRange("leetLevel") + "], scroll[=WIDTH]";
}

// Takes the limits from the core's "padding" row, which must exist, as the pointer is used
// unchecked.
std::string paddingHelp() {
  const generate::OptionField& row = *generate::findField(generate::GenerationFields, "padding");
  return "blank margin on every side (" + std::to_string(row.least) + " to " +
         std::to_string(row.most) + ")";
}

// Shows the same two width limits that parseArguments enforces, so the help and the check cannot
// drift apart.
std::string greetsHelp() {
  return "lay the input out as greets (" + joined(generate::GreetsStyles, " | ") + ") at\n" +
         "--width (" + std::to_string(kLeastGreetsWidth) + " to " +
         std::to_string(kMostGreetsWidth) + ")";
}

// The two layout flags take the same list of values and differ only in the field they fill, which
// is why the second help text merely points back to the first.
std::vector<Flag> fontAndLayoutFlags() {
  constexpr HelpSection section = HelpSection::FontAndLayout;
  return {
      described({0, "hlayout", true,
                 oneOf(fonts::LayoutOverrides,
                       [](CliOptions& o, std::string v) {
                         o.generation.horizontalLayout = std::move(v);
                       })},
                section, "--hlayout MODE", joined(fonts::LayoutOverrides, " | ")),
      described(
          {0, "vlayout", true,
           oneOf(fonts::LayoutOverrides,
                 [](CliOptions& o, std::string v) { o.generation.verticalLayout = std::move(v); })},
          section, "--vlayout MODE", "the same values, for stacking lines"),
      described({0, "padding", true, applyPadding}, section, "--padding N", paddingHelp()),
  };
}

// Most of these rows write to the generation settings, and a mood or a logo style rewrites them as
// a whole, so the order on the command line decides the result. Transforms are different: each
// --transform adds to a list, so repeats are kept and run in the order given. The greets style has
// its own field and is checked against the width only after all flags are read.
std::vector<Flag> decorationFlags() {
  constexpr HelpSection section = HelpSection::Decoration;
  return {
      described({'b', "border", true, applyBorder}, section, "-b, --border ID",
                "frame style (default none; --list-borders lists them)"),
      described({0, "title", true, applyTitle}, section, "--title TEXT",
                "title set into the frame's top line"),
      described({0, "border-chars", true, applyBorderChars}, section, "--border-chars SIX",
                "the six characters of the \"custom\" frame: TL TR BL BR H V"),
      described({0, "shadow", true, applyShadow}, section, "--shadow STYLE[:DIR]",
                joined(generate::ShadowStyles, " | ") + ", then " +
                    joined(generate::ShadowDirections, " | ") + "\n(default " +
                    generate::GenerationOptions{}.shadowDirection + ")"),
      described({'e', "effect", true, applyEffect}, section, "-e, --effect NAME[=VALUE]",
                effectHelp()),
      described({0, "mood", true, applyMood}, section, "--mood ID",
                "apply a mood (font, frame, shadow, padding, effects); later flags\n"
                "override it (--list-moods lists them)"),
      described({0, "logo", true, applyLogo}, section, "--logo NAME",
                "apply an Auto Logo style (--list-logos lists them)"),
      described({0, "transform", true,
                 oneOf(generate::TransformIds,
                       [](CliOptions& o, std::string v) { o.transforms.push_back(std::move(v)); })},
                section, "--transform T",
                joined(generate::TransformIds, " | ") + "; repeatable, applied in order"),
      described({0, "greets", true,
                 oneOf(generate::GreetsStyles,
                       [](CliOptions& o, std::string v) { o.greets = std::move(v); })},
                section, "--greets STYLE", greetsHelp()),
  };
}

// These three flags depend on each other: a template and a file exclude one another, and a segment
// text needs one of the two. The rows only record the values; parseArguments checks the
// combinations at the end, so the flags may come in any order.
std::vector<Flag> compositionFlags() {
  constexpr HelpSection section = HelpSection::Composition;
  return {
      described({0, "template", true, applyTemplate}, section, "--template ID",
                "render a template's composition (--list-templates lists them)"),
      described({0, "composition", true,
                 setText("a composition file (JSON)",
                         [](CliOptions& o, std::string v) { o.compositionFile = std::move(v); })},
                section, "--composition FILE",
                "render a composition stored as JSON; its font files are found\n"
                "beside it"),
      described({0, "segment", true, applySegment}, section, "--segment N:TEXT",
                "replace segment N's text (from 1) of the template or file; repeatable"),
  };
}

// The file name and the format are recorded separately, and parseArguments checks at the end that
// png has an output file. The help texts carry their own line breaks, which --help needs and the
// manual page removes.
std::vector<Flag> outputFlags() {
  constexpr HelpSection section = HelpSection::Output;
  return {
      described(
          {0, "output", true,
           setText("a file name", [](CliOptions& o, std::string v) { o.output = std::move(v); })},
          section, "--output FILE",
          "write exactly the art to FILE (UTF-8, no added line feed, no\n"
          "colour); the old file is replaced only once the new one is whole"),
      described({0, "format", true, applyFormat}, section, "--format FMT",
                "txt (default) | html | ansi[:THEME] | png[:ZOOM] (png needs --output);\n"
                "for scene viewers: nfo | asc | diz (CP437 text) | ans[:THEME] (DOS\n"
                "ANSI) | irc[:THEME] (mIRC colours, the rainbow when it is on) |\n"
                "svg[:ZOOM] (the preview as a vector picture)"),
      described({0, "limit", true, applyLimit}, section, "--limit W[xL][,ascii][,cp437]",
                "warn where the art is wider than W, longer than L lines, not ASCII\n"
                "or not CP437, e.g. --limit 45x10,ascii or --limit 80,cp437"),
      described({0, "color", true,
                 oneOf(kColorWhen,
                       [](CliOptions& o, const std::string& v) {
                         // oneOf has already refused other words, so the last branch stands for
                         // "auto" alone.
                         o.color = v == "always"  ? ColorWhen::Always
                                   : v == "never" ? ColorWhen::Never
                                                  : ColorWhen::Auto;
                       })},
                section, "--color WHEN",
                "auto | always | never: draw the rainbow effect with colour escapes\n"
                "(auto: when standard output is a terminal and NO_COLOR is unset or\n"
                "empty)"),
      described({0, "color-depth", true, applyColorDepth}, section, "--color-depth N",
                "24 | 8 | 4 bits of colour (default from COLORTERM)"),
  };
}

// The --list-borders row carries the label for five list flags. The four rows after it skip
// described() and so have no label: they parse like any other flag, but the manual page passes
// over them. Giving one a label would list it twice.
std::vector<Flag> informationFlags() {
  constexpr HelpSection section = HelpSection::Information;
  return {
      described({0, "font-info", true,
                 setText("a font id or a .flf/.tlf file",
                         [](CliOptions& o, std::string v) { o.fontInfo = std::move(v); })},
                section, "--font-info FONT",
                "the font's own comment lines, its height and layouts"),
      described({0, "wall", false, setFlag(&CliOptions::wall)}, section, "--wall",
                "TEXT in every catalogue font (first 8 characters, width 120)"),
      described({0, "list-fonts", false, setFlag(&CliOptions::listFonts)}, section, "--list-fonts",
                "every font id; with TEXT, the fonts whose label or tag contains it"),
      described({0, "list-separators", false, setFlag(&CliOptions::listSeparators)}, section,
                "--list-separators", "the separators a composition's \"separator\" takes"),
      described({0, "list-patterns", false, setFlag(&CliOptions::listPatterns)}, section,
                "--list-patterns",
                "the Decorations palette's separator patterns (drawn lines of text,\n"
                "not values of \"separator\")"),
      described({0, "list-borders", false, setFlag(&CliOptions::listBorders)}, section,
                "--list-borders, --list-moods, --list-logos, --list-templates, --list-motifs",
                "the ids with their labels"),
      {0, "list-moods", false, setFlag(&CliOptions::listMoods)},
      {0, "list-logos", false, setFlag(&CliOptions::listLogos)},
      {0, "list-templates", false, setFlag(&CliOptions::listTemplates)},
      {0, "list-motifs", false, setFlag(&CliOptions::listMotifs)},
  };
}

// The caller searches by one spelling and leaves the other empty or 0. The first matching row
// wins, and the pointer stays valid because the table is never rebuilt.
const Flag* findFlag(std::string_view longName, char shortName) {
  for (const Flag& flag : flagTable()) {
    // Both guards are needed: rows without a short form hold 0, so a search by long name would
    // otherwise match the first of them. The empty-name test likewise makes "--=x" an unknown
    // option.
    if ((!longName.empty() && flag.longName == longName) ||
        (shortName && flag.shortName == shortName)) {
      return &flag;
    }
  }
  return nullptr;
}

// Applies one flag, taking its value from the next argument when it needs one and has none.
Result<void> applyFlag(const Flag* flag,
                       const std::string& spelled,
                       std::optional<std::string> value,
                       const std::vector<std::string>& args,
                       std::size_t& i,
                       CliOptions& options) {
  if (!flag) {
    return Error{"Unknown option '" + spelled + "'. Run quillon-cli --help for the options."};
  }
  // A value attached to the flag is used first, even an empty one: "--title=" sets an empty title
  // and does not reach for the next word.
  if (flag->takesValue && !value) {
    if (i + 1 >= args.size()) {
      return Error{"Option " + spelled + " needs a value. Run quillon-cli --help for usage."};
    }
    // Moving the caller's index on keeps the value from being read again as a word or a flag. The
    // next argument is taken whatever it looks like, so one that starts with a hyphen can be a
    // value too.
    value = args[++i];
  } else if (!flag->takesValue && value) {
    return Error{"Option " + spelled + " takes no value."};
  }
  // The empty string stands in for a switch, whose function ignores it. The value lives only until
  // this call returns, so a reader must copy what it wants to keep.
  return flag->apply(options, spelled, value.value_or(""));
}

}  // namespace

// Works on its own copy and returns it, so a row can be written as one expression. A row that
// never passes through here has no help entry.
Flag described(Flag flag, HelpSection section, std::string_view label, std::string description) {
  flag.section = section;
  flag.label = label;
  flag.description = std::move(description);
  return flag;
}

// The table is built on the first call and shared from then on, so references and pointers into it
// stay valid. Row order matters twice: findFlag takes the first match, and the manual page lists
// the flags of a section in this order.
const std::vector<Flag>& flagTable() {
  static const std::vector<Flag> table = [] {
    std::vector<Flag> all = figletFlags();
    for (auto part : {fontAndLayoutFlags, decorationFlags, compositionFlags, outputFlags,
                      sceneFlags, informationFlags}) {
      // Each part is a function called here, inside the first use of the table, so no row depends
      // on the order in which source files set up their globals.
      std::vector<Flag> rows = part();
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }();
  return table;
}

// Walks the arguments once from left to right, applying each flag to the record as it is met and
// collecting the rest as words. The first error ends the walk. Rules that involve more than one
// flag wait until after the loop, when the order of the flags no longer matters.
Result<CliOptions> parseArguments(const std::vector<std::string>& args) {
  CliOptions options;
  bool onlyWords = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Words are everything after "--", a lone "-", an empty argument and anything without a
    // leading hyphen. A hyphen followed by a digit is text as well, so "-5" can be drawn. The
    // length test comes first because arg[1] is read after it.
    if (onlyWords || arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && std::isdigit(static_cast<unsigned char>(arg[1])))) {
      options.words.push_back(arg);
      continue;
    }
    // Only the first "--" is dropped; a second one meets the test above and becomes a word.
    if (arg == "--") {
      onlyWords = true;
      continue;
    }
    if (arg[1] == '-') {
      // Splits at the first equals sign, so "--title=a=b" gives the title "a=b". Without one,
      // substr takes the whole argument as the name.
      const std::size_t eq = arg.find('=');
      const std::string spelled = arg.substr(0, eq);
      const Flag* flag = findFlag(std::string_view(spelled).substr(2), 0);
      std::optional<std::string> value;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      }
      if (Result<void> applied = applyFlag(flag, spelled, value, args, i, options); !applied) {
        return applied.error();
      }
      continue;
    }
    // Short flags may be bundled ("-kt"); one that takes a value takes the rest of the word, or
    // the next word ("-fStandard", "-f Standard").
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const std::string spelled = std::string("-") + arg[at];
      const Flag* flag = findFlag({}, arg[at]);
      std::optional<std::string> value;
      // In "-bdouble" the b takes a value, so "double" is cut off as that value and moving `at` to
      // the end stops the loop from reading its letters as flags. When the flag is the last
      // letter, the value stays unset and applyFlag takes the next argument.
      if (flag && flag->takesValue && at + 1 < arg.size()) {
        value = arg.substr(at + 1);
        at = arg.size();
      }
      if (Result<void> applied = applyFlag(flag, spelled, value, args, i, options); !applied) {
        return applied.error();
      }
    }
  }
  // Checked here because --width may come after --greets. Both limits are themselves allowed.
  if (options.greets && (options.generation.width < kLeastGreetsWidth ||
                         options.generation.width > kMostGreetsWidth)) {
    return Error{"Invalid width for --greets: " + std::to_string(options.generation.width) +
                 ". Greets are laid out " + std::to_string(kLeastGreetsWidth) + " to " +
                 std::to_string(kMostGreetsWidth) + " columns wide."};
  }
  if (options.templateId && options.compositionFile) {
    return Error{"Give either --template or --composition, not both."};
  }
  // The segment number itself is not compared with the template or file here, only that there is
  // one to change.
  if (!options.segmentTexts.empty() && !options.templateId && !options.compositionFile) {
    return Error{"--segment changes a segment of a --template or --composition; give one."};
  }
  // An image is binary data, so it is refused without a file name instead of being written to
  // standard output.
  if (options.format.kind == "png" && !options.output) {
    return Error{"--format png writes an image: add --output FILE.png."};
  }
  // Tested on the final settings, so --border custom may come before or after --border-chars.
  if (options.generation.border == "custom" && !options.generation.customBorderChars) {
    return Error{"The custom frame needs its characters: add --border-chars with six characters."};
  }
  return options;
}

}  // namespace quillon::cli
