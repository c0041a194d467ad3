/*
 * Takes one command line from its arguments to written output and an exit status. runCommand
 * answers the requests that need no rendering first, such as help, listings and font information,
 * and hands the rest to render. There the text is gathered, its font prepared, the art produced,
 * then transformed, filtered, justified and checked against limits before writeArt formats it. One
 * font cache, made in runCli, is passed down the whole way, and prepareFont has to fill it before
 * produceArt looks the font up. Errors come up as Result values, and fail turns them into a
 * message and a status.
 */
#include "cli/app.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "cli/art_layout.h"
#include "cli/atomic_file.h"
#include "cli/flag_table.h"
#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "cli/justified_render.h"
#include "cli/listings.h"
#include "cli/options.h"
#include "cli/right_to_left.h"
#include "cli/scene_output.h"
#include "cli/streamed_file.h"
#include "cli/streamed_text.h"
#include "cli/terminal_color.h"
#include "cli/text_input.h"
#include "cli/toilet_colours.h"
#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/compose/composition_json.h"
#include "core/compose/renderer.h"
#include "core/compose/targets.h"
#include "core/compose/templates.h"
#include "core/fonts/catalogue.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "core/generate/greets.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "core/generate/transforms.h"
#include "core/output/ansi_export.h"
#include "core/output/export_files.h"
#include "core/output/html_export.h"
#include "core/output/raster/png_raster.h"
#include "core/output/svg_export.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

// Not only for bad arguments: fail returns it for unreadable input, an unusable font or a failed
// write as well.
constexpr int kUsageError = 2;

// PNGs are drawn with the monospace face Debian installs with fonts-dejavu-core.
constexpr std::string_view kMonospaceFacePath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Warnings are carried here instead of being printed at once, so that render can add those of its
// own limit checks and print them together before the art goes out.
struct Produced {
  std::string art;
  std::vector<std::string> warnings;
  bool limitBroken = false;  // a template's limit, --limit or the format's own
};

// Differs from kUsageError because the art has been written in full: with --strict it says only
// that a limit was passed.
constexpr int kLimitBroken = 3;

// Empty words keep their separator: "a", "" and "b" give two spaces between a and b. No words give
// an empty text.
std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i ? " " : "") + words[i];
  }
  return text;
}

// The error hooks of Streams may be left unset, which counts as 0. Callers that need a reason to
// print put EIO in place of 0.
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
    // The size is tested before a read, so the text can end up to one chunk (65536 bytes) past
    // `most`; the caller recognises input that is too long by a size above the limit. The count is
    // tested and not the stream's state, because the last, short read marks the stream as failed
    // and still delivers bytes.
    while (text.size() <= most && streams.in.read(chunk, sizeof chunk).gcount() > 0) {
      text.append(chunk, static_cast<std::size_t>(streams.in.gcount()));
    }
  } catch (const std::ios_base::failure&) {
    // A stream set to throw reports a failed read this way. The part already read is dropped, so a
    // cut-off text is never drawn.
    return std::nullopt;
  }
  // Reaching the end of input sets the end and fail states but not bad, so it must not be taken
  // for an error here.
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
  // A carriage return goes only together with its line feed: "ab\r\n" becomes "ab", while "ab\r"
  // is left alone. Just one break is removed, so "ab\n\n" becomes "ab\n".
  if (!text.empty() && text.back() == '\r') {
    text.pop_back();
  }
  return true;
}

// Returns the status as well as printing, so that a caller can leave with `return fail(...)`.
int fail(Streams& streams, const std::string& message) {
  streams.err << "quillon-cli: " << message << "\n";
  return kUsageError;
}

// Each transform works on the result of the one before, so the order in which they were given
// matters.
std::string applyTransforms(std::string art, const std::vector<std::string>& transforms) {
  for (const std::string& transform : transforms) {
    art = generate::applyTransform(transform, art);
  }
  return art;
}

// Colour depth for the rainbow: forced by --color-depth, else what COLORTERM promises.
int colorDepth(const CliOptions& options, const Streams& streams) {
  if (options.colorDepth) {
    return *options.colorDepth;
  }
  const std::string term = streams.colorTerm.value_or("");
  // The match is exact, so any other value, and a variable that is not set, gives 8.
  return term == "truecolor" || term == "24bit" ? 24 : 8;
}

// Decides only for txt art bound for standard output: writeArt asks after its --output branch has
// returned, so it adds no colour codes to a file.
bool wantsColor(const CliOptions& options, const Streams& streams) {
  const bool colours = generate::isOn(options.generation.effects.rainbow) || options.toiletColours;
  if (!colours || options.format.kind != "txt") {
    return false;
  }
  switch (options.color) {
    case ColorWhen::Always:
      return true;
    case ColorWhen::Never:
      return false;
    // noColor overrides both the terminal and a named colour filter here; ColorWhen::Always is the
    // one setting that passes it by.
    case ColorWhen::Auto:
      // A colour filter asked for by name colours a pipe too, as toilet's does.
      return (streams.outIsTerminal || options.colourFilter) && !streams.noColor;
  }
  return false;
}

// The composition of --template or --composition with the --segment texts laid in.
Result<compose::Composition> loadComposition(const CliOptions& options) {
  compose::SegmentIdCounter ids;
  compose::Composition composition;
  if (options.templateId) {
    // The id must already be known to name a template, since the lookup's result is dereferenced
    // directly. produceComposition relies on the same when it reads the constraints.
    composition = compose::templateComposition(*compose::findTemplate(*options.templateId), ids);
  } else {
    Result<std::string> json = readInputFile(*options.compositionFile, "composition file");
    if (!json) {
      return json.error();
    }
    // Tested before the parse, so that a blank file gets a message of its own and not a complaint
    // about JSON syntax.
    if (json->find_first_not_of(" \t\r\n") == std::string::npos) {
      return Error{"The composition file '" + *options.compositionFile +
                   "' is empty: it holds no composition."};
    }
    Result<compose::Composition> parsed = compose::compositionFromJson(*json, ids);
    if (!parsed) {
      return Error{"The composition file '" + *options.compositionFile +
                   "' is not valid: " + parsed.error().message};
    }
    composition = std::move(parsed).value();
  }
  for (const SegmentText& replacement : options.segmentTexts) {
    const std::size_t count = composition.segments.size();
    // Segments are numbered from 1: with three segments, number 3 is accepted and changes index 2,
    // while number 4 is refused.
    if (static_cast<std::size_t>(replacement.number) > count) {
      return Error{"There is no segment " + std::to_string(replacement.number) +
                   ": the composition has " + std::to_string(count) + " segment" +
                   (count == 1 ? "" : "s") + "."};
    }
    composition.segments[replacement.number - 1].text = sanitizeUtf8(replacement.text);
  }
  return composition;
}

// Makes the font of each segment ready in the cache before anything is rendered, so one font that
// cannot be prepared ends the run with no art. The name prepareFont returns replaces the segment's
// own, and the renderer then asks for the font by that name.
Result<Produced> produceComposition(const CliOptions& options, fonts::FontCache& figFonts) {
  Result<compose::Composition> composition = loadComposition(options);
  if (!composition) {
    return composition.error();
  }
  // A font file named in a composition file is found beside it, wherever it is run from.
  std::filesystem::path home;
  std::vector<std::string> fontWarnings;
  if (options.compositionFile) {
    // A bare file name such as "art.json" has an empty parent path. The font names are then passed
    // on as they stand.
    home = std::filesystem::path(*options.compositionFile).parent_path();
  }
  for (compose::Segment& segment : composition.value().segments) {
    if (segment.font == generate::PlainTextFont) {
      continue;  // the text itself; there is no font file to read
    }
    std::string font = segment.font;
    // Names the program has a font for are ruled out first, because they look like relative paths
    // too. Any other relative name is joined to the folder: "my.flf" named in "sets/a.json"
    // becomes "sets/my.flf".
    if (!fonts::hasFontAsset(font) && std::filesystem::path(font).is_relative() && !home.empty()) {
      font = (home / font).string();
    }
    Result<std::string> prepared = prepareFont(font, figFonts, options.fontFolder, &fontWarnings);
    if (!prepared) {
      return prepared.error();
    }
    segment.font = *prepared;
  }
  Result<std::string> art =
      compose::renderComposition(*composition, figFonts, fonts::readBuiltinFont);
  if (!art) {
    return art.error();
  }
  Produced produced{std::move(art).value(), std::move(fontWarnings)};
  if (options.templateId) {
    // A template's own limits are measured on the art as composed, before render applies
    // transforms, filters and justification. The limits of --limit and of the diz format are
    // measured after those steps.
    const auto& constraints = compose::findTemplate(*options.templateId)->constraints;
    if (constraints) {
      for (const auto& warning : compose::checkConstraints(produced.art, *constraints)) {
        produced.warnings.push_back(warning.message);
        produced.limitBroken = true;
      }
    }
  }
  return produced;
}

// `moved`: how a plain figure's lines are justified as they are stacked.
Result<Produced> produceArt(const CliOptions& options,
                            const std::string& text,
                            fonts::FontCache& figFonts,
                            fonts::FigureJustify moved) {
  // Compositions leave first: they bring their own texts and fonts, so `text` and `moved` play no
  // part in them.
  if (options.templateId || options.compositionFile) {
    return produceComposition(options, figFonts);
  }
  // Greets are built without a font record, which is why render prepares no font for them. They
  // must leave before the lookup below, which would fail.
  if (options.greets) {
    Result<std::string> greets =
        generate::buildGreets(text, *options.greets, options.generation.width);
    if (!greets) {
      return greets.error();
    }
    return Produced{std::move(greets).value(), {}};
  }
  // The font was made ready when the text was read.
  const std::string& font = options.generation.font;
  const fonts::FontRecord* record = figFonts.findFont(font);
  if (!record) {
    return Error{"The font '" + font + "' could not be loaded."};
  }
  // Sanitized before decoding, so that the warnings and the reversal both work on code points of
  // valid text.
  const std::u32string decoded = decodeUtf8(sanitizeUtf8(text));
  Produced produced;
  produced.warnings = leftOutWarnings(text, decoded, *record, font);
  std::string laidOut = sanitizeUtf8(text);
  // Reverses only when the direction asked for differs from the font's own, where any
  // printDirection but 1 counts as 0. Direction 1 with a left-to-right font reverses the text, and
  // direction 1 with a right-to-left font leaves it alone. The reversal is given the figure's
  // layouts and width because they decide where lines wrap.
  if (options.direction && *options.direction != (record->options.printDirection == 1 ? 1 : 0)) {
    laidOut = encodeUtf8(
        reverseWrappedLines(decoded, *record,
                            {options.generation.horizontalLayout, options.generation.verticalLayout,
                             options.generation.width}));
  }
  // There is no error branch: trouble comes back as a warning beside the art.
  generate::SimpleArt result = generate::generateWithFallback(laidOut, options.generation,
                                                              justifiedRenderer(figFonts, moved));
  produced.art = std::move(result.art);
  if (result.warning) {
    produced.warnings.push_back(*result.warning);
  }
  return produced;
}

// The file body of the chosen format; PNG reads the monospace face it draws with.
Result<std::string> formatArt(const CliOptions& options, std::string&& art) {
  const std::string& kind = options.format.kind;
  if (kind == "html") {
    return output::buildHtml(art);
  }
  if (kind == "ansi") {
    return output::buildAnsi(art, options.format.ansiTheme);
  }
  if (kind == "svg") {
    output::SvgOptions svg{options.format.zoom, std::nullopt};
    // Colour is not part of the art's characters, so the rainbow has to reach the exporter as a
    // style. Left unset, the drawing has none. The PNG branch does the same.
    if (generate::isOn(options.generation.effects.rainbow)) {
      svg.rainbowStyle = generate::rainbowStyleOf(options.generation.effects);
    }
    return output::buildSvg(art, svg);
  }
  if (kind == "png") {
    const std::string facePath(kMonospaceFacePath);
    Result<std::string> face = readInputFile(facePath, "monospace face");
    if (!face) {
      return Error{"Cannot read the monospace face '" + facePath +
                   "' the image is drawn with. Install the package fonts-dejavu-core."};
    }
    output::RasterOptions raster;
    raster.zoom = options.format.zoom;
    if (generate::isOn(options.generation.effects.rainbow)) {
      raster.rainbowStyle = generate::rainbowStyleOf(options.generation.effects);
    }
    return output::renderArtPng(art, *face, raster);
  }
  // Any kind not named above ends here as text; writeArt has already sent the scene formats
  // another way.
  return output::buildText(std::move(art));
}

// A scene file goes out byte for byte: a line feed after its SAUCE record would hide the record.
int writeSceneFile(Streams& streams, const CliOptions& options, const std::string& art) {
  Result<output::SceneFile> file = buildSceneOutput(options, art);
  if (!file) {
    return fail(streams, file.error().message);
  }
  // Only a warning: the file is still written and the status stays 0.
  if (const std::string report = output::describeCp437Report(file->report); !report.empty()) {
    streams.err << "Warning: " << report << "\n";
  }
  if (options.output) {
    if (std::optional<std::string> error = writeFileReplacing(*options.output, file->bytes)) {
      return fail(streams, *error);
    }
    return 0;
  }
  streams.out << file->bytes;
  return 0;
}

// The whole body is built before anything is written, so a format that fails leaves an existing
// output file untouched.
int writeArt(Streams& streams, const CliOptions& options, std::string art) {
  if (isSceneFormat(options.format.kind)) {
    return writeSceneFile(streams, options, art);
  }
  Result<std::string> body = formatArt(options, std::move(art));
  if (!body) {
    return fail(streams, body.error().message);
  }
  // A file gets the body exactly as it was built. The branches for standard output add a line
  // feed, except after an SVG.
  if (options.output) {
    if (std::optional<std::string> error = writeFileReplacing(*options.output, *body)) {
      return fail(streams, *error);
    }
    return 0;
  }
  if (options.format.kind == "svg") {
    streams.out << *body;  // a whole document, its own last line end included
  } else if (wantsColor(options, streams) && options.toiletColours) {
    // With toilet's colours and the rainbow both asked for, toilet's win, as wantsColor is true
    // for either.
    streams.out << toiletColours(*body, *options.toiletColours) << "\n";
  } else if (wantsColor(options, streams)) {
    streams.out << colorizeRainbow(*body, generate::rainbowStyleOf(options.generation.effects),
                                   colorDepth(options, streams))
                << "\n";
  } else {
    streams.out << *body << "\n";
  }
  return 0;
}

// The first flag set, in this order, decides and later ones are ignored. No value means that no
// listing was asked for; an empty text is different, and for fonts it means that the search words
// matched nothing.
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
      // Version 2.3.4 gives 2 * 10000 + 3 * 100 + 4 = 20304. A part missing from the version
      // string stays 0, so 1.2 gives 10200.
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
      // An unknown code prints nothing, and the run still ends with status 0.
      return "";
  }
}

// Copies just the rainbow fields into default settings and compares the whole: any other effect
// that is not at its default makes the two differ.
bool onlyColourEffects(const generate::EffectSettings& effects) {
  generate::EffectSettings colourOnly;
  colourOnly.rainbow = effects.rainbow;
  colourOnly.rainbowStyle = effects.rainbowStyle;
  return effects == colourOnly;
}

// A picture is refused when it passes the raster's size limits (drawArt's: 16384 pixels a side,
// 2^26 in all). A long text is first laid out in part: more lines never make the art smaller, so
// when the first lines are already too large a picture, the rest is not laid out at all.
std::optional<std::string> pictureTooLarge(const CliOptions& options,
                                           const std::string& text,
                                           const fonts::FontCache& figFonts) {
  constexpr std::size_t kFirstLines = 16384;
  constexpr double kMostPixelsASide = 16384;
  constexpr double kMostPixels = 67108864;
  // Judges only figures whose size follows from the lines of the text. Templates, greets and
  // effects beyond colour are left to the full render.
  if (options.format.kind != "png" || options.templateId || options.compositionFile ||
      options.greets || !onlyColourEffects(options.generation.effects)) {
    return std::nullopt;
  }
  std::size_t end = 0;
  std::size_t lines = 1;
  // Stops at the break that ends the last of the first lines, or runs to the end of a shorter
  // text. `lines` is compared before it is raised: if kFirstLines were 2, "a\nb\nc" would stop at
  // offset 3 and leave "a\nb" to be laid out.
  for (; end < text.size(); ++end) {
    if (text[end] == '\n' && lines++ == kFirstLines) {
      break;
    }
  }
  if (end == text.size()) {
    return std::nullopt;  // all of it is laid out anyway
  }
  // Counted again over the whole text, because the loop stopped early and the message names the
  // full number.
  lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  Result<const fonts::FontRecord*> font = figFonts.resolve(options.generation.font);
  Result<std::string> face = readInputFile(std::string(kMonospaceFacePath), "monospace face");
  if (!font || !face) {
    return std::nullopt;  // the full render says what is wrong
  }
  const fonts::RenderOptions render{options.generation.horizontalLayout,
                                    options.generation.verticalLayout, options.generation.width};
  const std::string first = fonts::renderText(**font, sanitizeUtf8(text.substr(0, end)), render);
  Result<output::CellSize> cells = output::measureCells(*face, options.format.zoom);
  if (!cells) {
    return std::nullopt;
  }
  const Lines art = toLines(first);
  // Padding lies on both sides, so a padding of 2 adds 4 cells to the width and 4 to the height.
  // With cells 9.6 pixels wide, 80 columns then come to 84 * 9.6 = 806.4, rounded down to 806.
  const double margin = 2.0 * options.generation.padding;
  const double width = std::floor((static_cast<double>(longestLine(art)) + margin) * cells->width);
  const double height = std::floor((static_cast<double>(art.size()) + margin) * cells->height);
  // Both sides and the area have to fit: 10000 x 10000 passes on each side but has 100000000
  // pixels, more than the 67108864 allowed.
  if (width <= kMostPixelsASide && height <= kMostPixelsASide && width * height <= kMostPixels) {
    return std::nullopt;
  }
  return "Picture too large: at least " + std::to_string(static_cast<long long>(width)) + " x " +
         std::to_string(static_cast<long long>(height)) +
         " pixels (at most 16384 a side and 67108864 in all). The first " +
         std::to_string(kFirstLines) + " of the text's " + std::to_string(lines) +
         " lines already make " + std::to_string(art.size()) +
         " rows of art; use a shorter text, a smaller zoom or --format txt.";
}

// Takes the options by reference because it completes them on the way: the character translation
// and the prepared font name are stored there for the steps that follow.
int render(CliOptions& options, Streams& streams, fonts::FontCache& figFonts) {
  // The control files have to be read before any text, since the streamed road maps its input
  // while reading it.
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
    // No text handed back means that the streamed road has written everything. Otherwise the text
    // must be carried on from here, as standard input cannot be read a second time.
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
    } else if (options.words.empty()) {
      // For a picture the cap is so high that all input is read, and pictureTooLarge judges it
      // later. For other formats readAll stops soon after 1 MB, and the size test below refuses
      // what went over.
      std::optional<std::string> input =
          readAll(streams, options.format.kind == "png" ? std::string::npos - 1 : kMostWholeInput);
      if (!input) {
        const int error = errorOf(streams.readError);
        return fail(streams,
                    "Cannot read standard input: " + systemReason(error ? error : EIO) + ".");
      }
      // A picture has limits of its own, which name the size the text would draw.
      if (input->size() > kMostWholeInput && options.format.kind != "png") {
        return fail(streams, std::string("Standard input is larger than 1 MB, the most that is "
                                         "held whole for these options. Plain text art (and "
                                         "the options that keep to it) streams any length; see "
                                         "quillon-cli --help."));
      }
      text = std::move(*input);
      const bool finalBreak = dropFinalBreak(text);
      // In paragraph mode the last line's break is a space like the others, as in figlet.
      if (options.paragraph && finalBreak && !text.empty() && text.back() != '\n') {
        // "a\n" becomes "a " here. "a\n\n" still ends in a break once the final one is dropped, so
        // it gets no space.
        text += ' ';
      }
    } else {
      text = joinWords(options.words);
    }
    // What the streamed road handed on was mapped as it was read.
    if (!streamedInput && !options.translation.empty()) {
      text = options.translation.apply(text);
    }
    if (options.paragraph) {
      // Runs after the translation, so it sees the line breaks that the mapping leaves.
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
      // Has to be stored before the steps below: pictureTooLarge, the choice of justification and
      // produceArt all look the font up by this name.
      options.generation.font = *font;
      if (std::optional<std::string> tooLarge = pictureTooLarge(options, text, figFonts)) {
        return fail(streams, *tooLarge);
      }
    } else {
      // produceArt sanitizes the text of a figure itself but hands greets on as they are, so
      // theirs is cleaned up here.
      text = sanitizeUtf8(text);
    }
  }
  // A side asked for outright is kept. Left to Auto, direction 1 means right for any art. A figure
  // with no direction given follows its font, and with direction 0 it goes left even in a
  // right-to-left font. Compositions and greets otherwise stay Auto, which justifyArt receives.
  Justify justify = options.justify;
  if (justify == Justify::Auto && options.direction == 1) {
    justify = Justify::Right;
  } else if (justify == Justify::Auto && !composed && !options.greets) {
    const fonts::FontRecord* record = figFonts.findFont(options.generation.font);
    justify = record && record->options.printDirection == 1 && !options.direction ? Justify::Right
                                                                                  : Justify::Left;
  }
  // A plain figure's lines move one by one as figlet's do; anything else moves as one block.
  const bool eachLine = !composed && !options.greets && options.transforms.empty() &&
                        options.filters.empty() && isPlainFigure(options.generation);
  Result<Produced> produced = produceArt(
      options, text, figFonts,
      eachLine ? figureJustify(justify, options.generation.width) : fonts::FigureJustify{});
  if (!produced) {
    return fail(streams, produced.error().message);
  }
  // Transforms come before filters, and block justification comes last because it has to place the
  // art at the size they leave.
  std::string art = applyTransforms(std::move(produced.value().art), options.transforms);
  art = applyFilters(std::move(art), options.filters);
  if (!eachLine) {
    // Skipped for a plain figure, whose lines were already moved while they were stacked; doing
    // both would move them twice.
    art = justifyArt(std::move(art), justify, options.generation.width);
  }
  std::vector<compose::TemplateConstraints> limits;
  // The limits add up: diz art with --limit is checked against both sets and can get warnings from
  // each.
  if (options.limit) {
    limits.push_back(*options.limit);
  }
  if (options.format.kind == "diz") {
    limits.push_back(compose::findExportTarget("file-id-diz")->constraints);
  }
  for (const compose::TemplateConstraints& limit : limits) {
    for (const auto& warning : compose::checkConstraints(art, limit)) {
      produced.value().warnings.push_back(warning.message);
      produced.value().limitBroken = true;
    }
  }
  for (const std::string& warning : produced->warnings) {
    streams.err << "Warning: " << warning << "\n";
  }
  const int status = writeArt(streams, options, std::move(art));
  // A broken limit does not hold the art back; it changes the status only with --strict. A failed
  // write keeps its own status, which matters more.
  return status == 0 && options.strict && produced->limitBroken ? kLimitBroken : status;
}

int runCommand(const std::vector<std::string>& args, Streams& streams, fonts::FontCache& figFonts) {
  Result<CliOptions> parsed = parseArguments(args);
  if (!parsed) {
    return fail(streams, parsed.error().message);
  }
  CliOptions options = std::move(parsed).value();
  // Set before any request is answered, because information code 4 prints the width. An unknown
  // terminal width counts as 80.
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
    // Only a font search can come up empty for lack of a match, so it alone is turned into an
    // error.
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
  // Pushes buffered output out now, so that a late write error shows in the test below. Without it
  // a run could return 0 for output that was never delivered.
  streams.out.flush();
  if (!streams.out) {
    const int error = errorOf(streams.writeError);
    // A reader that went away wants no more output and no complaint, as with other tools.
    if (error == EPIPE) {
      // Not 0 even so, since the output was cut short; it replaces whatever status the command
      // returned.
      return kUsageError;
    }
    status = fail(streams,
                  "Cannot write to standard output: " + systemReason(error ? error : EIO) + ".");
  }
  return status;
}

}  // namespace quillon::cli
