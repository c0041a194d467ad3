#include "cli/streamed_text.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "cli/text_input.h"
#include "core/common/text.h"
#include "core/common/utf8.h"
#include "core/fonts/figure_stream.h"
#include "core/fonts/figure_widths.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "core/generate/effects.h"
#include "core/generate/pipeline.h"
#include "core/generate/simple_rules.h"
#include "pack/builtin_fonts.h"

namespace quillon::cli {

namespace {

// One LF-ended piece of the input at a time, decoded (invalid bytes become U+FFFD as the
// sanitised whole text would have them).
class PieceReader {
 public:
  explicit PieceReader(std::istream& in) : in_(in) {}

  // False at the end of the input. `ended`: whether an LF ended the piece.
  bool next(std::string& bytes, bool& ended) {
    if (!std::getline(in_, bytes)) {
      return false;
    }
    ended = !in_.eof();
    return true;
  }

  // Whether reading on would wait for more input to arrive.
  bool wouldWait() { return in_.rdbuf()->in_avail() <= 0; }

 private:
  std::istream& in_;
};

bool hasAsciiDigit(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

// Whether the font leaves out the digits of one line: the rule the whole text is judged by,
// judged line by line so that no line needs to be held.
class DigitsCheck {
 public:
  DigitsCheck(const generate::GenerationOptions& options, fonts::FontCache& figFonts)
      : options_(options),
        render_(generate::pipelineRenderer(figFonts, fonts::readBuiltinFont)),
        warning_(generate::digitsWarning(options.font)) {}

  void addLine(std::string_view line) {
    if (!hasAsciiDigit(line)) {
      return;
    }
    const generate::SimpleArt art = generate::generateWithFallback(line, options_, render_);
    if (art.warning == warning_) {
      dropped_ = true;
    } else if (!art.art.empty()) {
      drawn_ = true;
    }
  }

  std::optional<std::string> warning() const {
    return dropped_ && !drawn_ ? std::optional(warning_) : std::nullopt;
  }

 private:
  const generate::GenerationOptions& options_;
  generate::ArtRenderer render_;
  std::string warning_;
  bool dropped_ = false;
  bool drawn_ = false;
};

// The longest first row among the figure lines of the input still to be read, which is then
// read again from where it was.
std::optional<std::size_t> measureRest(std::istream& in,
                                       const fonts::FontRecord& font,
                                       const fonts::FontOptions& effective) {
  const std::istream::pos_type start = in.tellg();
  fonts::FigureWidths widths(font, effective);
  PieceReader reader(in);
  std::string bytes;
  std::u32string piece;
  bool ended = false;
  while (reader.next(bytes, ended)) {
    piece = decodeUtf8(bytes);
    fonts::splitInputLines(piece, ended, [&](std::u32string& line) { widths.addLine(line); });
  }
  in.clear();
  in.seekg(start);
  return widths.widest();
}

}  // namespace

bool drawsLineByLine(const CliOptions& options) {
  const generate::GenerationOptions& g = options.generation;
  return options.words.empty() && !options.templateId && !options.compositionFile &&
         !options.greets && options.transforms.empty() && !options.limit && !options.output &&
         options.justify == Justify::Auto && !options.paragraph && !options.direction &&
         options.filters.empty() && options.format.kind == "txt" && g.padding <= 0 && !g.shadow &&
         g.border == "none" && !generate::changesCharacters(g.effects) &&
         !generate::isOn(g.effects.rainbow);
}

void dropFinalLineEnd(std::string& text) {
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
  }
}

namespace {

// Standard input failed, as its stream or the descriptor under it says.
std::optional<Error> readFailure(Streams& streams) {
  const int error = streams.readError ? streams.readError() : 0;
  if (!streams.in.bad() && error == 0) {
    return std::nullopt;
  }
  return Error{"Cannot read standard input: " + systemReason(error ? error : EIO) + "."};
}

// The whole input, for a font that reads right to left: its lines are justified against the
// whole art's width, so nothing can be shown before the end.
Result<Streamed> readWhole(Streams& streams) {
  PieceReader reader(streams.in);
  std::string text;
  std::string bytes;
  bool ended = false;
  while (reader.next(bytes, ended)) {
    text += bytes;
    if (ended) {
      text += '\n';
    }
  }
  if (std::optional<Error> failure = readFailure(streams)) {
    return *failure;
  }
  dropFinalLineEnd(text);
  return Streamed{std::move(text), {}};
}

Result<Streamed> drawLines(Streams& streams, const CliOptions& options, fonts::FontCache& figFonts);

}  // namespace

Result<Streamed> streamText(Streams& streams,
                            const CliOptions& options,
                            fonts::FontCache& figFonts) {
  try {
    return drawLines(streams, options, figFonts);
  } catch (const std::ios_base::failure&) {
    return readFailure(streams).value_or(
        Error{"Cannot read standard input: " + systemReason(EIO) + "."});
  }
}

namespace {

Result<Streamed> drawLines(Streams& streams,
                           const CliOptions& options,
                           fonts::FontCache& figFonts) {
  std::vector<std::string> fontWarnings;
  Result<std::string> id =
      prepareFont(options.generation.font, figFonts, options.fontFolder, &fontWarnings);
  if (!id) {
    return id.error();
  }
  Result<const fonts::FontRecord*> found = figFonts.resolve(*id);
  if (!found) {
    return found.error();
  }
  const fonts::FontRecord& font = **found;
  if (font.options.printDirection == 1) {
    return readWhole(streams);
  }
  generate::GenerationOptions generation = options.generation;
  generation.font = *id;
  const fonts::FontOptions effective = fonts::effectiveOptions(
      font.options, {generation.horizontalLayout, generation.verticalLayout, generation.width});

  std::istream& in = streams.in;
  // A file is measured first and read again. A pipe cannot be: its rows wait until the input
  // ends or pauses, or until this much art is held, and are then padded as wide as the art is.
  const bool seekable = in.tellg() != std::istream::pos_type(-1);
  fonts::FigureStream figures(font, effective,
                              seekable ? measureRest(in, font, effective) : std::nullopt);
  constexpr std::size_t kHeldArt = std::size_t{1} << 21;
  if (!seekable) {
    figures.hold();
  }
  DigitsCheck digits(generation, figFonts);
  LeftOutTally leftOut;
  PieceReader reader(in);
  // Until a visible character is drawn nothing is written: a blank text or blank art takes
  // the whole-input road, so the text read so far is kept for it.
  std::optional<std::string> held = std::string();
  std::string out;
  std::string bytes;
  std::u32string piece;
  bool ended = false;
  // Written in large pieces: a write per line would cost more than drawing it.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  auto write = [&](bool now) {
    if (held && !isBlankText(out)) {
      held.reset();
    }
    if (!held && (now || out.size() >= kPiece)) {
      streams.out.write(out.data(), static_cast<std::streamsize>(out.size()));
      out.clear();
    }
  };
  while (reader.next(bytes, ended)) {
    if (held) {
      *held += bytes;
      if (ended) {
        *held += '\n';
      }
    }
    digits.addLine(bytes);
    piece = decodeUtf8(bytes);
    leftOut.add(bytes, piece);
    fonts::splitInputLines(piece, ended, [&](std::u32string& line) { figures.addLine(line, out); });
    if (reader.wouldWait()) {
      // Shown now rather than when the next line comes; should they still be blank, the
      // whole-input road draws the text again from the start anyway.
      figures.release(out);
      if (figures.holding()) {
        figures.writeHeld(out);
      }
      write(true);
      streams.out.flush();
    } else {
      if (figures.holding() && figures.heldBytes() >= kHeldArt) {
        figures.writeHeld(out);
      }
      write(false);
    }
  }
  if (std::optional<Error> failure = readFailure(streams)) {
    return *failure;
  }
  figures.release(out);
  if (figures.holding()) {
    figures.writeHeld(out);
  }
  write(true);
  if (held) {
    dropFinalLineEnd(*held);
    return Streamed{std::move(held), {}};
  }
  // A text drawn after all by the whole-input road reads its font again and warns then.
  Streamed streamed;
  streamed.warnings = std::move(fontWarnings);
  for (std::string& warning : leftOut.warnings(font, *id)) {
    streamed.warnings.push_back(std::move(warning));
  }
  if (std::optional<std::string> warning = digits.warning()) {
    streamed.warnings.push_back(*warning);
  }
  return streamed;
}

}  // namespace

}  // namespace quillon::cli
