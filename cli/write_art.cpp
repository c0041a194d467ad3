#include "cli/write_art.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "cli/atomic_file.h"
#include "cli/input_file.h"
#include "cli/scene_output.h"
#include "cli/terminal_color.h"
#include "cli/toilet_colours.h"
#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/fonts/layout.h"
#include "core/generate/rainbow.h"
#include "core/output/ansi_export.h"
#include "core/output/export_files.h"
#include "core/output/html_export.h"
#include "core/output/raster/png_raster.h"
#include "core/output/svg_export.h"

namespace quillon::cli {

namespace {

// PNGs are drawn with the monospace face Debian installs with fonts-dejavu-core.
constexpr std::string_view kMonospaceFacePath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

Result<void> written(const std::optional<std::string>& error) {
  if (error) {
    return Error{*error};
  }
  return {};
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
  const bool colours = generate::isOn(options.generation.effects.rainbow) || options.toiletColours;
  if (!colours || options.format.kind != "txt") {
    return false;
  }
  switch (options.color) {
    case ColorWhen::Always:
      return true;
    case ColorWhen::Never:
      return false;
    case ColorWhen::Auto:
      // A colour filter asked for by name colours a pipe too, as toilet's does.
      return (streams.outIsTerminal || options.colourFilter) && !streams.noColor;
  }
  return false;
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
  return output::buildText(std::move(art));
}

// A scene file goes out byte for byte: a line feed after its SAUCE record would hide the record.
Result<void> writeSceneFile(Streams& streams, const CliOptions& options, const std::string& art) {
  Result<output::SceneFile> file = buildSceneOutput(options, art);
  if (!file) {
    return file.error();
  }
  if (const std::string report = output::describeCp437Report(file->report); !report.empty()) {
    streams.err << "Warning: " << report << "\n";
  }
  if (options.output) {
    return written(writeFileReplacing(*options.output, file->bytes));
  }
  streams.out << file->bytes;
  return {};
}

bool onlyColourEffects(const generate::EffectSettings& effects) {
  generate::EffectSettings colourOnly;
  colourOnly.rainbow = effects.rainbow;
  colourOnly.rainbowStyle = effects.rainbowStyle;
  return effects == colourOnly;
}

}  // namespace

Result<void> writeArt(Streams& streams, const CliOptions& options, std::string art) {
  if (isSceneFormat(options.format.kind)) {
    return writeSceneFile(streams, options, art);
  }
  Result<std::string> body = formatArt(options, std::move(art));
  if (!body) {
    return body.error();
  }
  if (options.output) {
    return written(writeFileReplacing(*options.output, *body));
  }
  if (options.format.kind == "svg") {
    streams.out << *body;  // a whole document, its own last line end included
  } else if (wantsColor(options, streams) && options.toiletColours) {
    streams.out << toiletColours(*body, *options.toiletColours) << "\n";
  } else if (wantsColor(options, streams)) {
    streams.out << colorizeRainbow(*body, generate::rainbowStyleOf(options.generation.effects),
                                   colorDepth(options, streams))
                << "\n";
  } else {
    streams.out << *body << "\n";
  }
  return {};
}

// A picture is refused when it passes the raster's size limits (drawArt's). A long text is first
// laid out in part: more lines never make the art smaller, so when the first lines are already too
// large a picture, the rest is not laid out at all.
std::optional<std::string> pictureTooLarge(const CliOptions& options,
                                           const std::string& text,
                                           const fonts::FontCache& figFonts) {
  constexpr std::size_t kFirstLines = 16384;
  if (options.format.kind != "png" || options.templateId || options.compositionFile ||
      options.greets || !onlyColourEffects(options.generation.effects)) {
    return std::nullopt;
  }
  std::size_t end = 0;
  std::size_t lines = 1;
  for (; end < text.size(); ++end) {
    if (text[end] == '\n' && lines++ == kFirstLines) {
      break;
    }
  }
  if (end == text.size()) {
    return std::nullopt;  // all of it is laid out anyway
  }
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
  const ArtLines art(first);
  const std::size_t rows = art.count();
  const double margin = 2.0 * options.generation.padding;
  const double width = std::floor((static_cast<double>(art.longest()) + margin) * cells->width);
  const double height = std::floor((static_cast<double>(rows) + margin) * cells->height);
  if (output::pictureFits(width, height)) {
    return std::nullopt;
  }
  return "Picture too large: at least " + output::pictureSizeText(width, height) + ". The first " +
         std::to_string(kFirstLines) + " of the text's " + std::to_string(lines) +
         " lines already make " + std::to_string(rows) +
         " rows of art; use a shorter text, a smaller zoom or --format txt.";
}

}  // namespace quillon::cli
