#include "cli/app.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/font_choice.h"
#include "cli/listings.h"
#include "cli/options.h"
#include "cli/streamed_text.h"
#include "cli/terminal_color.h"
#include "core/common/utf8.h"
#include "core/compose/composition_json.h"
#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/fonts/pack/builtin_fonts.h"
#include "core/generate/greets.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "core/generate/transforms.h"
#include "core/output/ansi_export.h"
#include "core/output/export_files.h"
#include "core/output/html_export.h"
#include "core/output/raster/png_raster.h"

namespace quillon::cli {

namespace {

constexpr int kUsageError = 2;

struct Produced {
  std::string art;
  std::vector<std::string> warnings;
};

std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i ? " " : "") + words[i];
  }
  return text;
}

std::string readAll(std::istream& in) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dropFinalLineEnd(text);
  return text;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  if (!in || !(bytes << in.rdbuf())) {
    return std::nullopt;
  }
  return bytes.str();
}

int fail(Streams& streams, const std::string& message) {
  streams.err << "quillon-cli: " << message << "\n";
  return kUsageError;
}

std::string applyTransforms(std::string art, const std::vector<std::string>& transforms) {
  for (const std::string& transform : transforms) {
    if (transform == "mirror-h") {
      art = generate::mirrorHorizontal(art);
    } else if (transform == "mirror-v") {
      art = generate::mirrorVertical(art);
    } else {
      art = generate::makeSymmetric(art);
    }
  }
  return art;
}

// Colour depth for the rainbow: forced by --color-depth, else what COLORTERM promises.
int colorDepth(const CliOptions& options, const Streams& streams) {
  if (options.colorDepth) {
    return *options.colorDepth;
  }
  const std::string term = streams.colorTerm.value_or("");
  return term == "truecolor" || term == "24bit" ? 24 : 8;
}

bool wantsColor(const CliOptions& options, const Streams& streams) {
  if (!generate::isOn(options.generation.effects.rainbow) || options.format.kind != "txt") {
    return false;
  }
  switch (options.color) {
    case ColorWhen::Always:
      return true;
    case ColorWhen::Never:
      return false;
    case ColorWhen::Auto:
      return streams.outIsTerminal && !streams.noColor;
  }
  return false;
}

// The composition of --template or --composition with the --segment texts laid in.
Result<compose::Composition> loadComposition(const CliOptions& options) {
  compose::SegmentIdCounter ids;
  compose::Composition composition;
  if (options.templateId) {
    composition = compose::templateComposition(*compose::findTemplate(*options.templateId), ids);
  } else {
    std::optional<std::string> json = readFile(*options.compositionFile);
    if (!json) {
      return Error{"Cannot read the composition file '" + *options.compositionFile +
                   "'. Check the path and that the file is readable."};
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
    if (static_cast<std::size_t>(replacement.number) > count) {
      return Error{"There is no segment " + std::to_string(replacement.number) +
                   ": the composition has " + std::to_string(count) + " segment" +
                   (count == 1 ? "" : "s") + "."};
    }
    composition.segments[replacement.number - 1].text = sanitizeUtf8(replacement.text);
  }
  return composition;
}

Result<Produced> produceComposition(const CliOptions& options) {
  Result<compose::Composition> composition = loadComposition(options);
  if (!composition) {
    return composition.error();
  }
  for (const compose::Segment& segment : composition->segments) {
    if (Result<std::string> font = prepareFont(segment.font); !font) {
      return font.error();
    }
  }
  Result<std::string> art = compose::renderComposition(*composition, fonts::readBuiltinFont);
  if (!art) {
    return art.error();
  }
  Produced produced{std::move(art).value(), {}};
  if (options.templateId) {
    const auto& constraints = compose::findTemplate(*options.templateId)->constraints;
    if (constraints) {
      for (const auto& warning : compose::checkConstraints(produced.art, *constraints)) {
        produced.warnings.push_back(warning.message);
      }
    }
  }
  return produced;
}

Result<Produced> produceArt(CliOptions& options, const std::string& text) {
  if (options.templateId || options.compositionFile) {
    return produceComposition(options);
  }
  if (options.greets) {
    Result<std::string> greets =
        generate::buildGreets(text, *options.greets, options.generation.width);
    if (!greets) {
      return greets.error();
    }
    return Produced{std::move(greets).value(), {}};
  }
  Result<std::string> font = prepareFont(options.generation.font);
  if (!font) {
    return font.error();
  }
  options.generation.font = *font;
  generate::SimpleArt result = generate::generateWithFallback(
      text, options.generation, generate::pipelineRenderer(fonts::readBuiltinFont));
  Produced produced{std::move(result.art), {}};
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
  if (kind == "png") {
    const std::string facePath(output::DebianMonospaceFacePath);
    std::optional<std::string> face = readFile(facePath);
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
  return output::buildText(std::move(art));
}

int writeArt(Streams& streams, const CliOptions& options, std::string art) {
  Result<std::string> body = formatArt(options, std::move(art));
  if (!body) {
    return fail(streams, body.error().message);
  }
  if (options.output) {
    std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
    file << *body;
    file.close();
    if (!file) {
      return fail(streams, "Cannot write '" + *options.output +
                               "'. Check that its folder exists and is writable.");
    }
    return 0;
  }
  if (wantsColor(options, streams)) {
    streams.out << colorizeRainbow(*body, generate::rainbowStyleOf(options.generation.effects),
                                   colorDepth(options, streams))
                << "\n";
  } else {
    streams.out << *body << "\n";
  }
  return 0;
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
  if (options.listMotifs) {
    return motifList();
  }
  return std::nullopt;
}

}  // namespace

int runCli(const std::vector<std::string>& args, Streams streams) {
  Result<CliOptions> parsed = parseArguments(args);
  if (!parsed) {
    return fail(streams, parsed.error().message);
  }
  CliOptions options = std::move(parsed).value();
  if (options.help) {
    streams.out << usageText();
    return 0;
  }
  if (options.version) {
    streams.out << "quillon-cli " << QUILLON_VERSION << "\n";
    return 0;
  }
  if (std::optional<std::string> list = listing(options)) {
    streams.out << *list;
    return 0;
  }
  if (options.fontInfo) {
    Result<std::string> font = prepareFont(*options.fontInfo);
    if (!font) {
      return fail(streams, font.error().message);
    }
    streams.out << fontInfo(*font);
    return 0;
  }
  if (options.wall) {
    streams.out << fontWall(joinWords(options.words));
    return 0;
  }

  std::optional<std::string> input;
  if (drawsLineByLine(options)) {
    Result<Streamed> streamed = streamText(streams, options);
    if (!streamed) {
      return fail(streams, streamed.error().message);
    }
    if (!streamed->text) {
      for (const std::string& warning : streamed->warnings) {
        streams.err << "Warning: " << warning << "\n";
      }
      return 0;
    }
    input = std::move(streamed->text);
  }
  const bool composed = options.templateId || options.compositionFile;
  const std::string text = composed
                               ? std::string()
                               : sanitizeUtf8(input                   ? *input
                                              : options.words.empty() ? readAll(streams.in)
                                                                      : joinWords(options.words));
  Result<Produced> produced = produceArt(options, text);
  if (!produced) {
    return fail(streams, produced.error().message);
  }
  std::string art = applyTransforms(std::move(produced.value().art), options.transforms);
  if (options.limit) {
    for (const auto& warning : compose::checkConstraints(art, *options.limit)) {
      produced.value().warnings.push_back(warning.message);
    }
  }
  for (const std::string& warning : produced->warnings) {
    streams.err << "Warning: " << warning << "\n";
  }
  return writeArt(streams, options, std::move(art));
}

}  // namespace quillon::cli
