#include "core/fonts/figure_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/common/utf8.h"
#include "core/fonts/figure_widths.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::fonts {
namespace {

using testing::builtinFont;

// The input cut at LFs as a reader does, each piece split into lines as the stream expects.
std::vector<std::u32string> inputLines(std::string_view input) {
  std::vector<std::u32string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t lf = input.find('\n', from);
    const bool ended = lf != std::string_view::npos;
    std::u32string piece = decodeUtf8(input.substr(from, ended ? lf - from : input.npos));
    splitInputLines(piece, ended, [&](std::u32string& line) { lines.push_back(line); });
    if (!ended) {
      return lines;
    }
    from = lf + 1;
  }
}

struct Streamed {
  std::string text;
  bool any = false;
};

// `releaseEvery`: after how many lines the held rows are let out (0: never before the end).
Streamed stream(const FontRecord& font,
                const FontOptions& effective,
                std::string_view input,
                bool measured,
                std::size_t releaseEvery = 0,
                FigureJustify justify = {}) {
  std::vector<std::u32string> lines = inputLines(input);
  std::optional<std::size_t> widest;
  if (measured) {
    FigureWidths widths(font, effective, justify);
    for (std::u32string line : lines) {
      widths.addLine(line);
    }
    widest = widths.widest();
  }
  FigureStream figures(font, effective, widest, justify);
  Streamed out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    figures.addLine(lines[i], out.text);
    if (releaseEvery > 0 && (i + 1) % releaseEvery == 0) {
      figures.release(out.text);
    }
  }
  figures.release(out.text);
  out.any = figures.any();
  return out;
}

std::string whole(const FontRecord& font,
                  const FontOptions& effective,
                  std::string_view input,
                  FigureJustify justify = {}) {
  return renderWithFont(font, effective, decodeUtf8(input), justify);
}

// Lines of growing and shrinking length, so that later lines widen the art above them.
std::string longInput() {
  std::string text;
  for (int line = 0; line < 240; ++line) {
    text += std::string(static_cast<std::size_t>((line * 7) % 23), "ab c1"[line % 5]);
    text += line % 17 == 0 ? "\n\n" : line % 29 == 0 ? "\r\n" : "\n";
  }
  return text;
}

TEST(FigureStream, MeasuredStreamGivesTheWholeRendersBytes) {
  const std::vector<std::string> inputs = {
      "",
      "\n",
      "Hello",
      "Hello\nWorld wide web\n",
      "a\n\nb",
      "\n\nlead and trail\n\n",
      "short\na much longer line than the first\nmid",
      "CR\rLF\r\nmixed\r",
      "Ünïcödé and \xF0\x9F\x98\x80 and bad \xC3",
      longInput(),
  };
  const struct {
    const char* font;
    const char* vertical;
  } fonts[] = {
      {"Standard", "default"},           // vertical controlled smushing
      {"Standard", "full"},              // no vertical join at all
      {"Mini", "universal smushing"},    //
      {"Stronger Than All", "default"},  // vertical full width, U+00A0 cells
      {"Future", "default"},             // a TOIlet font
      {"Future", "universal smushing"},  //
      {"Slant", "fitted"},               //
  };
  for (const auto& font : fonts) {
    const FontRecord& record = builtinFont(font.font);
    for (int width : {0, 1, 20, 80}) {
      const FontOptions effective =
          effectiveOptions(record.options, {"default", font.vertical, width});
      for (const std::string& input : inputs) {
        const std::string expected = whole(record, effective, input);
        const Streamed streamed = stream(record, effective, input, true);
        EXPECT_EQ(streamed.text, streamed.any ? expected + "\n" : expected)
            << font.font << " " << font.vertical << " width " << width << " input '" << input
            << "'";
      }
    }
  }
}

// Each figure line moved on its own: the measured stream counts the shifts into the widest
// line, so its rows still come out as the whole render's.
TEST(FigureStream, JustifiedStreamGivesTheWholeRendersBytes) {
  const std::vector<std::string> inputs = {"Hello\nHi\n", "a\n\nwide wide wide",
                                           "short\na much longer line than the first\nmid",
                                           longInput()};
  for (const char* font : {"Standard", "Slant", "Future"}) {
    const FontRecord& record = builtinFont(font);
    for (const FigureJustify justify :
         {FigureJustify{FigureAlign::Center, 80}, FigureJustify{FigureAlign::Right, 80},
          FigureJustify{FigureAlign::Right, 30}}) {
      for (int width : {0, 30, 80}) {
        const FontOptions effective = effectiveOptions(record.options, {"", "", width});
        for (const std::string& input : inputs) {
          const std::string expected = whole(record, effective, input, justify);
          EXPECT_EQ(stream(record, effective, input, true, 0, justify).text, expected + "\n")
              << font << " width " << width << " justified in " << justify.width << " input '"
              << input << "'";
        }
      }
    }
  }
}

// Random printable text meets ever new letter pairs: the memo of places gives up on it partway
// (see the EdgeMemo test) and the stream lays each glyph out itself from there on.
TEST(FigureStream, TextThatOutrunsTheMemoStillGivesTheWholeRendersBytes) {
  std::string input;
  std::uint32_t seed = 11;
  for (int line = 0; line < 400; ++line) {
    for (int i = 0; i < 50; ++i) {
      seed = seed * 1664525u + 1013904223u;
      input += static_cast<char>(' ' + (seed >> 16) % 95);
    }
    input += '\n';
  }
  for (const char* font : {"Standard", "Slant"}) {
    const FontRecord& record = builtinFont(font);
    for (int width : {0, 80}) {
      const FontOptions effective = effectiveOptions(record.options, {"", "", width});
      EXPECT_EQ(stream(record, effective, input, true).text, whole(record, effective, input) + "\n")
          << font << " width " << width;
    }
  }
}

// Hard blanks show as blanks wherever they end up: in every glyph that has them, however the
// later glyphs slide over them, and where a join draws the font's hard blank character itself.
// The stream looks for them only where glyphs showing them were laid.
TEST(FigureStream, HardBlanksShowAsBlanksWhereverTheyLand) {
  FontCache figFonts;
  const std::map<char32_t, std::vector<std::string>> glyphs = {
      {U'h', {"h$", "$h"}}, {U'i', {"i", "i"}},   {U' ', {"$$$", "$ $"}},
      {U'[', {"a[", "a["}}, {U']', {"]b", "]b"}}, {U'b', {"    ", "    "}},
  };
  const auto fixture = [&](const std::string& name, const std::string& header,
                           const std::map<char32_t, std::vector<std::string>>& drawn) {
    ASSERT_TRUE(figFonts.parseFont(name, testing::makeFontText(header, 2, drawn)).ok());
  };
  fixture("full", "flf2a$ 2 1 4 -1 0", glyphs);
  fixture("universal", "flf2a$ 2 1 4 0 0 0 128", glyphs);
  // A hard blank that rule 4 draws from an opposite pair ("|" here) shows as a blank too.
  fixture("pipe", "flf2a| 2 1 4 8 0",
          {{U'[', {"a[", "a["}}, {U']', {"]b", "]b"}}, {U'h', {"h|", "|h"}}});
  const struct {
    const char* font;
    const char* input;
    const char* expected;
  } cases[] = {
      {"full", "hih", "h ih \n hi h"},
      {"full", "h i h", "h    i   h \n h   i    h"},
      {"universal", "hbbh", "h h \n h h"},  // blank glyphs slide back over the hard blanks
      {"universal", "ih ih", "ih    ih \ni h   i h"},
      {"pipe", "[]", "a b\na b"},
      {"pipe", "h[]h", "h a bh \n ha b h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " '" + c.input + "'");
    const FontRecord& record = **figFonts.resolve(c.font);
    const FontOptions effective = effectiveOptions(record.options, {"", "", 0});
    EXPECT_EQ(whole(record, effective, c.input), c.expected);
    EXPECT_EQ(stream(record, effective, c.input, true).text, std::string(c.expected) + "\n");
  }
}

// Unmeasured, a row leaves padded as wide as the art was then: only trailing blanks differ.
TEST(FigureStream, UnmeasuredStreamDiffersOnlyInTrailingBlanks) {
  const FontRecord& record = builtinFont("Standard");
  const FontOptions effective = effectiveOptions(record.options, {"", "", 80});
  const std::string input = longInput();
  const auto trimmedRows = [](std::string_view text) {
    std::vector<std::string> rows;
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t lf = std::min(text.find('\n', from), text.size());
      const std::string_view row = text.substr(from, lf - from);
      rows.emplace_back(row.substr(0, row.find_last_not_of(' ') + 1));
      from = lf + 1;
    }
    return rows;
  };
  const std::string expected = whole(record, effective, input) + "\n";
  const Streamed streamed = stream(record, effective, input, false);
  EXPECT_NE(streamed.text, expected);
  EXPECT_EQ(trimmedRows(streamed.text), trimmedRows(expected));
}

// Letting the held rows out early only skips joins; without vertical joins it changes nothing.
TEST(FigureStream, ReleasedRowsShowAtOnceAndSkipOnlyTheJoin) {
  const FontRecord& record = builtinFont("Standard");
  const FontOptions joined = effectiveOptions(record.options, {"", "", 0});
  std::string out;
  FigureStream figures(record, joined);
  std::u32string line = U"Hi";
  figures.addLine(line, out);
  EXPECT_EQ(out, "");  // all six rows may still join the next line
  figures.release(out);
  EXPECT_EQ(out, whole(record, joined, "Hi") + "\n");

  const FontOptions unjoined = effectiveOptions(record.options, {"", "full", 0});
  const std::string input = "one\ntwo\n\nthree";
  EXPECT_EQ(stream(record, unjoined, input, true, 1).text, whole(record, unjoined, input) + "\n");
  EXPECT_NE(stream(record, joined, input, true, 1).text, whole(record, joined, input) + "\n");
}

}  // namespace
}  // namespace quillon::fonts
