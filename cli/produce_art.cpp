/*
 * Turns the parsed options into finished art and the warnings that go with it. A composition is
 * loaded, has its texts replaced and its fonts prepared, and is then rendered; greets are built
 * from the text directly; other text is drawn in a single font, reordered first if its direction
 * differs from the font's. The FontCache is shared by preparation and rendering, so fonts must be
 * prepared before anything is drawn. Failures come back as errors, while lesser problems travel as
 * warnings beside the art.
 */
#include "cli/produce_art.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "cli/justified_render.h"
#include "cli/right_to_left.h"
#include "cli/text_input.h"
#include "core/common/utf8.h"
#include "core/compose/composition_json.h"
#include "core/compose/renderer.h"
#include "core/compose/templates.h"
#include "core/fonts/catalogue.h"
#include "core/generate/greets.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

// The composition of --template or --composition with the --segment texts laid in.
Result<compose::Composition> loadComposition(const CliOptions& options) {
  compose::SegmentIdCounter ids;
  compose::Composition composition;
  if (options.templateId) {
    composition = compose::templateComposition(*compose::findTemplate(*options.templateId), ids);
  } else {
    Result<std::string> json = readInputFile(*options.compositionFile, "composition file");
    if (!json) {
      return json.error();
    }
    // A file of nothing but white space gets its own message here, before the JSON parser can
    // report it as a syntax problem.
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
    // Numbers count from 1: with three segments, 3 is accepted and lands on index 2, while 4 is
    // refused.
    if (static_cast<std::size_t>(replacement.number) > count) {
      return Error{"There is no segment " + std::to_string(replacement.number) +
                   ": the composition has " + std::to_string(count) + " segment" +
                   (count == 1 ? "" : "s") + "."};
    }
    composition.segments[replacement.number - 1].text = sanitizeUtf8(replacement.text);
  }
  return composition;
}

Result<Produced> produceComposition(const CliOptions& options, fonts::FontCache& figFonts) {
  Result<compose::Composition> composition = loadComposition(options);
  if (!composition) {
    return composition.error();
  }
  // A font file named in a composition file is found beside it, wherever it is run from.
  std::filesystem::path home;
  std::vector<std::string> fontWarnings;
  if (options.compositionFile) {
    home = std::filesystem::path(*options.compositionFile).parent_path();
  }
  for (compose::Segment& segment : composition.value().segments) {
    if (segment.font == generate::PlainTextFont) {
      continue;  // the text itself; there is no font file to read
    }
    std::string font = segment.font;
    // A built-in font wins over a file of the same name. Otherwise "x.flf" named in "art/c.json"
    // becomes "art/x.flf". The name is left as it is when it is absolute, or when there is no
    // folder to add, as with a template or a plain "c.json".
    if (!fonts::hasFontAsset(font) && std::filesystem::path(font).is_relative() && !home.empty()) {
      font = (home / font).string();
    }
    Result<std::string> prepared = prepareFont(font, figFonts, options.fontFolder, &fontWarnings);
    if (!prepared) {
      return prepared.error();
    }
    // The renderer looks fonts up by the segment's name, so it must be the one that prepareFont
    // answered with.
    segment.font = *prepared;
  }
  Result<std::string> art =
      compose::renderComposition(*composition, figFonts, fonts::readBuiltinFont);
  if (!art) {
    return art.error();
  }
  Produced produced{std::move(art).value(), std::move(fontWarnings)};
  if (options.templateId) {
    // A broken constraint does not withhold the art: each one adds a warning, and limitBroken
    // records it for the caller. Composition files skip this check.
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

}  // namespace

// The order of the branches is the precedence: a composition wins over greets, and both win over
// plain text. Compositions use neither `text` nor `moved`, and greets ignore `moved` and the
// chosen font.
Result<Produced> produceArt(const CliOptions& options,
                            const std::string& text,
                            fonts::FontCache& figFonts,
                            fonts::FigureJustify moved) {
  if (options.templateId || options.compositionFile) {
    return produceComposition(options, figFonts);
  }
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
  const std::u32string decoded = decodeUtf8(sanitizeUtf8(text));
  Produced produced;
  produced.warnings = leftOutWarnings(text, decoded, *record, font);
  std::string laidOut = sanitizeUtf8(text);
  // Only a direction that differs from the font's own needs reversing. Asking for 1 with a font
  // whose print direction is 1 changes nothing, while asking for 0 with it does. The layouts and
  // width go along because the reversal works on wrapped lines.
  if (options.direction && *options.direction != (record->options.printDirection == 1 ? 1 : 0)) {
    laidOut = encodeUtf8(
        reverseWrappedLines(decoded, *record,
                            {options.generation.horizontalLayout, options.generation.verticalLayout,
                             options.generation.width}));
  }
  generate::SimpleArt result = generate::generateWithFallback(laidOut, options.generation,
                                                              justifiedRenderer(figFonts, moved));
  produced.art = std::move(result.art);
  // This warning follows those about left-out characters, which were gathered before drawing.
  if (result.warning) {
    produced.warnings.push_back(*result.warning);
  }
  return produced;
}

}  // namespace quillon::cli
