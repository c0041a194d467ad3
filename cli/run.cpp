// The run of one command line, from the arguments to the exit status: the flags read, an
// answer that needs no art (help, listings, font facts), or the text read, its font prepared,
// the art made (cli/produce_art.h), laid out, checked against its limits and written
// (cli/write_art.h).
#include "cli/app.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/art_layout.h"
#include "cli/flag_table.h"
#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "cli/justified_render.h"
#include "cli/listings.h"
#include "cli/options.h"
#include "cli/produce_art.h"
#include "cli/streamed_file.h"
#include "cli/streamed_text.h"
#include "cli/text_input.h"
#include "cli/write_art.h"
#include "core/common/utf8.h"
#include "core/compose/constraints.h"
#include "core/compose/targets.h"
#include "core/fonts/font_cache.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

namespace {

constexpr int kUsageError = 2;
constexpr int kLimitBroken = 3;

std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i ? " " : "") + words[i];
  }
  return text;
}

int errorOf(const std::function<int()>& error) {
  return error ? error() : 0;
}

// Standard input is held whole only up to this size: the art of a text is about a hundred
// times its size, and a frame, a shadow or an effect holds it more than once.
constexpr std::size_t kMostWholeInput = std::size_t{1} << 20;

// All of standard input; nothing when reading it failed. Reading stops once more than `most`
// bytes are read.
std::optional<std::string> readAll(Streams& streams, std::size_t most) {
  std::string text;
  try {
    char chunk[65536];
    while (text.size() <= most && streams.in.read(chunk, sizeof chunk).gcount() > 0) {
      text.append(chunk, static_cast<std::size_t>(streams.in.gcount()));
    }
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  if (streams.in.bad() || errorOf(streams.readError) != 0) {
    return std::nullopt;
  }
  return text;
}

// The text without its final line break, which ends the last line rather than adding a blank
// one; answers whether there was one.
bool dropFinalBreak(std::string& text) {
  if (text.empty() || text.back() != '\n') {
    return false;
  }
  text.pop_back();
  if (!text.empty() && text.back() == '\r') {
    text.pop_back();
  }
  return true;
}

int fail(Streams& streams, const std::string& message) {
  streams.err << "quillon-cli: " << message << "\n";
  return kUsageError;
}

std::string applyTransforms(std::string art, const std::vector<std::string>& transforms) {
  for (const std::string& transform : transforms) {
    art = generate::applyTransform(transform, art);
  }
  return art;
}

std::optional<std::string> listing(const CliOptions& options) {
  if (options.listFonts) {
    return fontList(joinWords(options.words));
  }
  if (options.listBorders) {
    return borderList();
  }
  if (options.listMoods) {
    return moodList();
  }
  if (options.listLogos) {
    return logoList();
  }
  if (options.listTemplates) {
    return templateList();
  }
  if (options.listSeparators) {
    return separatorList();
  }
  if (options.listPatterns) {
    return patternList();
  }
  if (options.listFilters) {
    return filterList();
  }
  if (options.listExports) {
    return exportList();
  }
  if (options.listMotifs) {
    return motifList();
  }
  return std::nullopt;
}

// figlet's -I: facts about this program and the request, one per code.
std::string infoText(const CliOptions& options, int code) {
  switch (code) {
    case 0:
      return "quillon-cli " + std::string(QUILLON_VERSION) +
             ": ASCII art from FIGlet and TOIlet fonts, with figlet's options.\n";
    case 1: {
      int major = 0, minor = 0, patch = 0;
      std::sscanf(QUILLON_VERSION, "%d.%d.%d", &major, &minor, &patch);
      return std::to_string(major * 10000 + minor * 100 + patch) + "\n";
    }
    case 2:
      return options.fontFolder.value_or(figletFontFolder()) + "\n";
    case 3:
      return options.generation.font + "\n";
    case 4:
      return std::to_string(options.generation.width) + "\n";
    case 5:
      return "flf2 tlf2\n";
    default:
      return "";
  }
}

// The words, or all of standard input without its final line break (a space in paragraph
// mode, as in figlet).
Result<std::string> readText(Streams& streams, const CliOptions& options) {
  if (!options.words.empty()) {
    return joinWords(options.words);
  }
  std::optional<std::string> input =
      readAll(streams, options.format.kind == "png" ? std::string::npos - 1 : kMostWholeInput);
  if (!input) {
    const int error = errorOf(streams.readError);
    return Error{"Cannot read standard input: " + systemReason(error ? error : EIO) + "."};
  }
  // A picture has limits of its own, which name the size the text would draw.
  if (input->size() > kMostWholeInput && options.format.kind != "png") {
    return Error{
        "Standard input is larger than 1 MB, the most that is held whole for these options. "
        "Plain text art (and the options that keep to it) streams any length; see "
        "quillon-cli --help."};
  }
  std::string text = std::move(*input);
  const bool finalBreak = dropFinalBreak(text);
  if (options.paragraph && finalBreak && !text.empty() && text.back() != '\n') {
    text += ' ';
  }
  return text;
}

// -c, -l, -r as given; -x (or none) follows the print direction, -R's or the font's.
Justify chosenJustify(const CliOptions& options, const fonts::FontCache& figFonts) {
  const bool composed = options.templateId || options.compositionFile;
  if (options.justify != Justify::Auto) {
    return options.justify;
  }
  if (options.direction == 1) {
    return Justify::Right;
  }
  if (composed || options.greets) {
    return Justify::Auto;
  }
  const fonts::FontRecord* record = figFonts.findFont(options.generation.font);
  return record && record->options.printDirection == 1 && !options.direction ? Justify::Right
                                                                             : Justify::Left;
}

// The warnings of --limit and of the format's own limit (FILE_ID.DIZ's), added to the art's.
void checkLimits(const CliOptions& options, const std::string& art, Produced& produced) {
  std::vector<compose::TemplateConstraints> limits;
  if (options.limit) {
    limits.push_back(*options.limit);
  }
  if (options.format.kind == "diz") {
    limits.push_back(compose::findExportTarget("file-id-diz")->constraints);
  }
  for (const compose::TemplateConstraints& limit : limits) {
    for (const auto& warning : compose::checkConstraints(art, limit)) {
      produced.warnings.push_back(warning.message);
      produced.limitBroken = true;
    }
  }
}

int render(CliOptions& options, Streams& streams, fonts::FontCache& figFonts) {
  if (!options.controlFiles.empty()) {
    Result<CharTranslation> read = readControlFiles(options.controlFiles, options.fontFolder);
    if (!read) {
      return fail(streams, read.error().message);
    }
    options.translation = std::move(read).value();
  }
  // Read already (but not drawn) when the text must take the whole-input road after all.
  std::optional<std::string> streamedInput;
  if (drawsLineByLine(options)) {
    Result<Streamed> streamed = options.output ? streamIntoFile(streams, options, figFonts)
                                               : streamText(streams, options, figFonts);
    if (!streamed) {
      return fail(streams, streamed.error().message);
    }
    for (const std::string& warning : streamed->warnings) {
      streams.err << "Warning: " << warning << "\n";
    }
    if (!streamed->text) {
      return 0;
    }
    streamedInput = std::move(streamed->text);
  }
  const bool composed = options.templateId || options.compositionFile;
  std::string text;
  if (!composed) {
    if (streamedInput) {
      text = std::move(*streamedInput);
    } else {
      Result<std::string> read = readText(streams, options);
      if (!read) {
        return fail(streams, read.error().message);
      }
      text = std::move(read).value();
    }
    // What the streamed road handed on was mapped as it was read.
    if (!streamedInput && !options.translation.empty()) {
      text = options.translation.apply(text);
    }
    if (options.paragraph) {
      text = joinParagraphs(text);
    }
    if (!options.greets) {
      std::vector<std::string> fontWarnings;
      Result<std::string> font =
          prepareFont(options.generation.font, figFonts, options.fontFolder, &fontWarnings);
      if (!font) {
        return fail(streams, font.error().message);
      }
      for (const std::string& warning : fontWarnings) {
        streams.err << "Warning: " << warning << "\n";
      }
      options.generation.font = *font;
      if (std::optional<std::string> tooLarge = pictureTooLarge(options, text, figFonts)) {
        return fail(streams, *tooLarge);
      }
    } else {
      text = sanitizeUtf8(text);
    }
  }
  const Justify justify = chosenJustify(options, figFonts);
  // A plain figure's lines move one by one as figlet's do; anything else moves as one block.
  const bool eachLine = !composed && !options.greets && options.transforms.empty() &&
                        options.filters.empty() && isPlainFigure(options.generation);
  Result<Produced> produced = produceArt(
      options, text, figFonts,
      eachLine ? figureJustify(justify, options.generation.width) : fonts::FigureJustify{});
  if (!produced) {
    return fail(streams, produced.error().message);
  }
  std::string art = applyTransforms(std::move(produced.value().art), options.transforms);
  art = applyFilters(std::move(art), options.filters);
  if (!eachLine) {
    art = justifyArt(std::move(art), justify, options.generation.width);
  }
  checkLimits(options, art, produced.value());
  for (const std::string& warning : produced->warnings) {
    streams.err << "Warning: " << warning << "\n";
  }
  if (Result<void> written = writeArt(streams, options, std::move(art)); !written) {
    return fail(streams, written.error().message);
  }
  return options.strict && produced->limitBroken ? kLimitBroken : 0;
}

int runCommand(const std::vector<std::string>& args, Streams& streams, fonts::FontCache& figFonts) {
  Result<CliOptions> parsed = parseArguments(args);
  if (!parsed) {
    return fail(streams, parsed.error().message);
  }
  CliOptions options = std::move(parsed).value();
  if (options.terminalWidth) {
    options.generation.width = streams.terminalWidth.value_or(80);
  }
  if (options.help) {
    streams.out << usageText();
    return 0;
  }
  if (options.version) {
    streams.out << "quillon-cli " << QUILLON_VERSION << "\n";
    return 0;
  }
  if (options.infoCode) {
    streams.out << infoText(options, *options.infoCode);
    return 0;
  }
  if (std::optional<std::string> list = listing(options)) {
    if (list->empty() && options.listFonts) {
      return fail(streams, "No font matches '" + joinWords(options.words) +
                               "'. Run quillon-cli --list-fonts for every font id.");
    }
    streams.out << *list;
    return 0;
  }
  if (options.fontInfo) {
    std::vector<std::string> fontWarnings;
    Result<std::string> font =
        prepareFont(*options.fontInfo, figFonts, options.fontFolder, &fontWarnings);
    if (!font) {
      return fail(streams, font.error().message);
    }
    for (const std::string& warning : fontWarnings) {
      streams.err << "Warning: " << warning << "\n";
    }
    streams.out << fontInfo(*font, figFonts);
    return 0;
  }
  if (options.wall) {
    streams.out << fontWall(joinWords(options.words), figFonts);
    return 0;
  }
  return render(options, streams, figFonts);
}

}  // namespace

int runCli(const std::vector<std::string>& args, Streams streams) {
  // The run's fonts: each is read and parsed once, on first use, and kept until the run ends.
  fonts::FontCache figFonts;
  int status = runCommand(args, streams, figFonts);
  streams.out.flush();
  if (!streams.out) {
    const int error = errorOf(streams.writeError);
    // A reader that went away wants no more output and no complaint, as with other tools.
    if (error == EPIPE) {
      return kUsageError;
    }
    status = fail(streams,
                  "Cannot write to standard output: " + systemReason(error ? error : EIO) + ".");
  }
  return status;
}

}  // namespace quillon::cli
