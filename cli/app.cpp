#include "cli/app.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/font_choice.h"
#include "cli/listings.h"
#include "cli/options.h"
#include "cli/terminal_color.h"
#include "core/common/utf8.h"
#include "core/fonts/pack/builtin_fonts.h"
#include "core/generate/greets.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "core/generate/transforms.h"

namespace quillon::cli {

namespace {

constexpr int kUsageError = 2;

std::string joinWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i ? " " : "") + words[i];
  }
  return text;
}

std::string readAll(std::istream& in) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
  }
  return text;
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
  if (!generate::isOn(options.generation.effects.rainbow)) {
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

int writeArt(Streams& streams, const CliOptions& options, const std::string& art) {
  if (options.output) {
    std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
    file << art;
    file.close();
    if (!file) {
      return fail(streams, "Cannot write '" + *options.output +
                               "'. Check that its folder exists and is writable.");
    }
    return 0;
  }
  if (wantsColor(options, streams)) {
    streams.out << colorizeRainbow(art, generate::rainbowStyleOf(options.generation.effects),
                                   colorDepth(options, streams))
                << "\n";
  } else {
    streams.out << art << "\n";
  }
  return 0;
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
  if (options.listFonts || options.listBorders || options.listMoods || options.listLogos) {
    streams.out << (options.listFonts     ? fontList(joinWords(options.words))
                    : options.listBorders ? borderList()
                    : options.listMoods   ? moodList()
                                          : logoList());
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

  const std::string text =
      sanitizeUtf8(options.words.empty() ? readAll(streams.in) : joinWords(options.words));
  if (options.greets) {
    Result<std::string> greets =
        generate::buildGreets(text, *options.greets, options.generation.width);
    if (!greets) {
      return fail(streams, greets.error().message);
    }
    return writeArt(streams, options, applyTransforms(*greets, options.transforms));
  }

  Result<std::string> font = prepareFont(options.generation.font);
  if (!font) {
    return fail(streams, font.error().message);
  }
  options.generation.font = *font;
  const generate::SimpleArt result = generate::generateWithFallback(
      text, options.generation, generate::pipelineRenderer(fonts::readBuiltinFont));
  if (result.warning) {
    streams.err << "Warning: " << *result.warning << "\n";
  }
  return writeArt(streams, options, applyTransforms(result.art, options.transforms));
}

}  // namespace quillon::cli
