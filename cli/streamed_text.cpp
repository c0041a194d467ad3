#include "cli/streamed_text.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "cli/art_layout.h"
#include "cli/art_writer.h"
#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "cli/paragraph_lines.h"
#include "cli/piece_runs.h"
#include "cli/right_to_left.h"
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
  // `translation`: the input's encoding and what -C's control files map each character to.
  PieceReader(std::istream& in, const CharTranslation& translation)
      : in_(in), translation_(translation), decoder_(translation.decoder()) {}

  // False at the end of the input. `ended`: whether an LF ended the piece.
  bool next(std::string& bytes, bool& ended) {
    if (!std::getline(in_, bytes)) {
      return false;
    }
    ended = !in_.eof();
    if (translation_.readsUtf8()) {
      if (!translation_.empty()) {
        bytes = translation_.apply(bytes);
      }
      return true;
    }
    // In another encoding an LF can be a character's second byte, or HZ's "~" joins the lines:
    // the piece then runs on into the next line.
    std::string piece;
    while (true) {
      if (ended) {
        bytes += '\n';
      }
      piece += translation_.apply(bytes, decoder_);
      if (!piece.empty() && piece.back() == '\n') {
        piece.pop_back();
        break;
      }
      if (!ended || !std::getline(in_, bytes)) {
        ended = false;
        break;
      }
      ended = !in_.eof();
    }
    bytes = std::move(piece);
    return true;
  }

  // Whether reading on would wait for more input to arrive.
  bool wouldWait() { return in_.rdbuf()->in_avail() <= 0; }

 private:
  std::istream& in_;
  const CharTranslation& translation_;
  InputDecoder decoder_;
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

// The pieces -R draws of one line, one at a time (`pieces` is the caller's buffer).
template <typename Each>
void eachReversedPiece(std::u32string_view line,
                       const fonts::FontRecord& font,
                       const fonts::RenderOptions& render,
                       std::u32string& pieces,
                       Each&& each) {
  pieces = reverseWrappedLines(line, font, render);
  std::u32string piece;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(pieces.find(U'\n', start), pieces.size());
    piece.assign(pieces, start, end - start);
    each(piece);
    if (end == pieces.size()) {
      return;
    }
    start = end + 1;
  }
}

// Hands the input's lines to the figure stream: joined into paragraphs for -p, each wrapped
// piece reversed for -R.
class LineDrawer {
 public:
  LineDrawer(fonts::FigureStream& figures,
             std::string& out,
             const fonts::FontRecord& font,
             std::optional<fonts::RenderOptions> reversed,
             bool paragraph)
      : figures_(figures),
        out_(out),
        font_(font),
        reversed_(std::move(reversed)),
        paragraph_(paragraph) {}

  // One piece of input: its bytes, the same decoded, and whether an LF ended it.
  void add(std::string_view bytes, std::u32string& piece, bool ended) {
    if (paragraph_) {
      paragraphs_.add(bytes, ended, [this](std::string_view text, bool e) { drawJoined(text, e); });
    } else {
      fonts::splitInputLines(piece, ended, [this](std::u32string& line) { draw(line); });
    }
  }

  // At a pause: whether the rows held for the next line's join may be let out. In paragraph
  // mode only once an empty line has ended a paragraph; until then its last line is still open,
  // and its join with the rows above is kept.
  bool mayRelease() {
    return !paragraph_ || paragraphs_.passEmptyLine(
                              [this](std::string_view text, bool e) { drawJoined(text, e); });
  }

  void finish() {
    paragraphs_.finish([this](std::string_view text, bool e) { drawJoined(text, e); });
  }

 private:
  void draw(std::u32string& line) {
    if (!reversed_) {
      figures_.addLine(line, out_);
      return;
    }
    eachReversedPiece(line, font_, *reversed_, pieces_,
                      [this](std::u32string& each) { figures_.addLine(each, out_); });
  }

  void drawJoined(std::string_view text, bool ended) {
    joined_ = decodeUtf8(text);
    fonts::splitInputLines(joined_, ended, [this](std::u32string& line) { draw(line); });
  }

  fonts::FigureStream& figures_;
  std::string& out_;
  const fonts::FontRecord& font_;
  std::optional<fonts::RenderOptions> reversed_;
  bool paragraph_;
  ParagraphLines paragraphs_;
  std::u32string joined_;
  std::u32string pieces_;
};

// How the input's lines become figure lines: joined into paragraphs, each piece reversed for
// -R, each figure line moved for -c and -r, each character mapped by -C's control files.
struct LineRules {
  bool paragraph;
  std::optional<fonts::RenderOptions> reversed;
  fonts::FigureJustify justify;
  const CharTranslation& translation;
};

// The longest first row among the figure lines of the input still to be read, which is then
// read again from where it was.
std::optional<std::size_t> measureRest(std::istream& in,
                                       const fonts::FontRecord& font,
                                       const fonts::FontOptions& effective,
                                       const LineRules& rules) {
  const bool paragraph = rules.paragraph;
  const std::optional<fonts::RenderOptions>& reversed = rules.reversed;
  const fonts::FigureJustify justify = rules.justify;
  const CharTranslation& translation = rules.translation;
  const std::istream::pos_type start = in.tellg();
  fonts::FigureWidths widths(font, effective, justify);
  PieceReader reader(in, translation);
  std::string bytes;
  std::u32string piece;
  std::u32string pieces;
  bool ended = false;
  auto measure = [&](std::u32string& line) {
    if (!reversed) {
      widths.addLine(line);
      return;
    }
    eachReversedPiece(line, font, *reversed, pieces,
                      [&](std::u32string& each) { widths.addLine(each); });
  };
  ParagraphLines paragraphs;
  auto measureJoined = [&](std::string_view text, bool lineEnded) {
    piece = decodeUtf8(text);
    fonts::splitInputLines(piece, lineEnded, measure);
  };
  while (reader.next(bytes, ended)) {
    if (paragraph) {
      paragraphs.add(bytes, ended, measureJoined);
    } else {
      piece = decodeUtf8(bytes);
      fonts::splitInputLines(piece, ended, measure);
    }
  }
  paragraphs.finish(measureJoined);
  in.clear();
  in.seekg(start);
  return widths.widest();
}

}  // namespace

bool drawsLineByLine(const CliOptions& options) {
  const generate::GenerationOptions& g = options.generation;
  return options.words.empty() && !options.templateId && !options.compositionFile &&
         !options.greets && options.transforms.empty() && !options.limit &&
         options.filters.empty() &&
         (options.format.kind == "txt" || options.format.kind == "html") && g.padding <= 0 &&
         !g.shadow && g.border == "none" && !generate::changesCharacters(g.effects) &&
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
Result<Streamed> readWhole(Streams& streams, const CharTranslation& translation) {
  PieceReader reader(streams.in, translation);
  std::string text;
  std::string bytes;
  bool ended = false;
  // As much as the whole-input road holds for any other option.
  constexpr std::size_t kMostWholeInput = std::size_t{1} << 20;
  while (reader.next(bytes, ended)) {
    text += bytes;
    if (ended) {
      text += '\n';
    }
    if (text.size() > kMostWholeInput) {
      return Error{
          "Standard input is larger than 1 MB, the most that is held whole for a font "
          "that reads right to left."};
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

// From a pipe, rows wait at most until this much art is held.
constexpr std::size_t kHeldArt = std::size_t{1} << 21;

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
    return readWhole(streams, options.translation);
  }
  generate::GenerationOptions generation = options.generation;
  generation.font = *id;
  const fonts::FontOptions effective = fonts::effectiveOptions(
      font.options, {generation.horizontalLayout, generation.verticalLayout, generation.width});

  // -R on a font that reads left to right: each line wrapped as read, each piece reversed.
  const std::optional<fonts::RenderOptions> reversedRender =
      options.direction == 1
          ? std::optional(fonts::RenderOptions{generation.horizontalLayout,
                                               generation.verticalLayout, generation.width})
          : std::nullopt;
  std::istream& in = streams.in;
  // Right to left is justified right unless told otherwise, as the whole-input road does; each
  // figure line moves on its own as it is stacked.
  const Justify justify =
      options.justify == Justify::Auto && options.direction == 1 ? Justify::Right : options.justify;
  const fonts::FigureJustify moved = figureJustify(justify, generation.width);
  // A file is measured first and read again. A pipe cannot be: its rows wait until the input
  // ends or pauses, or until this much art is held, and are then padded as wide as the art is.
  const bool seekable = in.tellg() != std::istream::pos_type(-1);
  fonts::FigureStream figures(
      font, effective,
      seekable ? measureRest(in, font, effective,
                             {options.paragraph, reversedRender, moved, options.translation})
               : std::nullopt,
      moved);
  if (!seekable) {
    figures.hold();
  }
  DigitsCheck digits(generation, figFonts);
  LeftOutTally leftOut;
  PieceReader reader(in, options.translation);
  // Until a visible character is drawn nothing is written: a blank text or blank art takes
  // the whole-input road, so the text read so far is kept for it, as runs, since a long blank
  // input repeats one line over and over.
  ArtWriter writer(streams.out, options.format.kind == "html");
  std::string& out = writer.rows();
  PieceRuns held;
  bool heldBlank = true;
  std::string bytes;
  std::u32string piece;
  bool ended = false;
  auto write = [&](bool now) {
    writer.write(now);
    if (writer.shown() && !held.empty()) {
      held = PieceRuns();
    }
  };
  // Once a write has failed the output is incomplete whatever follows, and reading on would only
  // wait for input that can no longer be shown: the caller reports the write's error.
  auto writeFailed = [&] {
    return !streams.out || (streams.writeError && streams.writeError() != 0);
  };
  // A long line's art leaves while the line is drawn, not all at its end.
  figures.afterEachRow([&] {
    if (figures.holding() && figures.heldBytes() >= kHeldArt) {
      figures.writeHeld(out);
    }
    write(false);
  });
  LineDrawer lines(figures, out, font, reversedRender, options.paragraph);
  while (reader.next(bytes, ended)) {
    if (!writer.shown()) {
      held.add(ended ? bytes + '\n' : bytes);
      heldBlank = heldBlank && isBlankText(bytes);
    }
    digits.addLine(bytes);
    piece = decodeUtf8(bytes);
    leftOut.add(bytes, piece);
    lines.add(bytes, piece, ended);
    if (reader.wouldWait()) {
      // Shown now rather than when the next line comes; should they still be blank, the
      // whole-input road draws the text again from the start anyway. In paragraph mode a
      // paragraph's rows are let out once a blank line has ended it; until then its last line
      // is still open, and its join with the rows above is kept.
      if (lines.mayRelease()) {
        figures.release(out);
      }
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
    if (writeFailed()) {
      return Streamed();
    }
  }
  if (std::optional<Error> failure = readFailure(streams)) {
    return *failure;
  }
  lines.finish();
  figures.release(out);
  if (figures.holding()) {
    figures.writeHeld(out);
  }
  write(true);
  writer.finish();
  Streamed streamed;
  streamed.warnings = leftOut.warnings(font, *id);
  if (!writer.shown() && heldBlank) {
    // A blank text draws the empty art whatever its length: the whole-input road is given the
    // empty text, and what the font lacked among the blanks is still said.
    streamed.text = std::string();
    return streamed;
  }
  if (!writer.shown()) {
    std::string text = held.joined();
    const bool finalBreak = !text.empty() && text.back() == '\n';
    dropFinalLineEnd(text);
    // In paragraph mode the last line's break is a space like the others, as in figlet.
    if (options.paragraph && finalBreak && !text.empty() && text.back() != '\n') {
      text += ' ';
    }
    return Streamed{std::move(text), {}};
  }
  // A text drawn after all by the whole-input road (above) reads its font again and warns then.
  streamed.warnings.insert(streamed.warnings.begin(), fontWarnings.begin(), fontWarnings.end());
  if (std::optional<std::string> warning = digits.warning()) {
    streamed.warnings.push_back(*warning);
  }
  return streamed;
}

}  // namespace

}  // namespace quillon::cli
