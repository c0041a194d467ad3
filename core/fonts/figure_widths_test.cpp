#include "core/fonts/figure_widths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/fonts/font_cache.h"
#include "core/fonts/layout.h"
#include "core/fonts/line_layout.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::fonts {
namespace {

using testing::builtinFont;
using testing::makeFontText;

// The widest first row so far after each line, from the layout itself: every glyph laid.
std::vector<std::optional<std::size_t>> laidWidths(const FontRecord& font,
                                                   const FontOptions& effective,
                                                   std::vector<std::u32string> lines) {
  LineLayout layout(font, effective, static_cast<std::size_t>(effective.height), true);
  GlyphIndex glyphs(font);
  std::optional<std::size_t> widest;
  std::vector<std::optional<std::size_t>> after;
  for (std::u32string& line : lines) {
    layoutLine(layout, glyphs, effective, line, [&](LineLayout& done) {
      widest = std::max(widest.value_or(0), done.firstRowLength());
      done.skip();
    });
    after.push_back(widest);
  }
  return after;
}

std::vector<std::optional<std::size_t>> measuredWidths(const FontRecord& font,
                                                       const FontOptions& effective,
                                                       std::vector<std::u32string> lines) {
  FigureWidths widths(font, effective);
  std::vector<std::optional<std::size_t>> after;
  for (std::u32string& line : lines) {
    widths.addLine(line);
    after.push_back(widths.widest());
  }
  return after;
}

// Lines that repeat the same few words, so that places are remembered and then replayed, each
// a little longer than some before it; mixed with blanks, characters without a glyph, a
// character past ASCII and empty lines.
std::vector<std::u32string> repetitiveLines(const std::u32string& alphabet) {
  // First, one edge met at several widths: short enough for a glyph's slide to be stopped by
  // its shortest row, and long enough for the glyph to slide in further.
  std::vector<std::u32string> lines = {U"eb", U"eeeeb", U"eeeef", U"efeeeeeeee", U"d/bd/b"};
  std::uint32_t seed = 7;
  for (int n = 0; n < 160; ++n) {
    std::u32string line;
    const int length = n % 11 == 0 ? 0 : 1 + (n * 5) % 37;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1664525u + 1013904223u;
      line += alphabet[(seed >> 16) % alphabet.size()];
    }
    lines.push_back(line);
  }
  return lines;
}

// A small font whose glyphs slide far: rows of unequal length, an empty row, a glyph with no
// ink at all (which slides in as far as the shortest row), ink far from a row's end, and one
// glyph past ASCII.
constexpr const char* kFixture = "slides";
const std::map<char32_t, std::vector<std::string>> kSlidingGlyphs = {
    {U'a', {"aa", "a", ""}},         {U'b', {"   ", "   ", "   "}}, {U'c', {"c", "ccc", "  c"}},
    {U'd', {"d    ", " d", "dd  "}}, {U'/', {"  /", " / ", "/  "}}, {U'_', {"", "", "___"}},
    {U'e', {"ee", "ee", "ee"}},      {U'f', {"     f", "", ""}},
};

TEST(FigureWidths, RememberedPlacesMeasureWhatTheLayoutMeasures) {
  FontCache figFonts;
  for (const auto& [name, header] : std::map<std::string, std::string>{
           {"slides", "flf2a$ 3 2 8 0 0 0 128"},   // universal smushing
           {"slides fitted", "flf2a$ 3 2 8 0 0"},  // fitting only
           {"slides rtl", "flf2a$ 3 2 8 15 0 1"},  // controlled smushing, right to left
       }) {
    ASSERT_TRUE(figFonts
                    .parseFont(name, makeFontText(header, 3, kSlidingGlyphs, {},
                                                  "233\n\u00e9@\n'e@\ne@@\n"))
                    .ok());
  }
  const struct {
    const char* font;
    const char* horizontal;
    std::u32string alphabet;
  } cases[] = {
      {kFixture, "default", U"abcdef/_ \u00e9~"},
      {"slides fitted", "default", U"abcdef/_ b"},
      {"slides rtl", "default", U"abcdef/_ "},
      {kFixture, "full", U"abcdef/_ "},
      {"Standard", "default", U"pixel scroll demo greets WAV/\\_|"},
      {"Standard", "fitted", U"pixel scroll demo"},
      {"Slant", "default", U"slant /_ AV"},
      {"Mini", "universal smushing", U"mini_|/ x"},
      {"Future", "default", U"future ABC"},  // a TOIlet font
      {"Stronger Than All", "default", U"strong AB"},
  };
  for (const auto& c : cases) {
    const FontRecord* font = figFonts.findFont(c.font);
    const FontRecord& record = font != nullptr ? *font : builtinFont(c.font);
    const std::vector<std::u32string> lines = repetitiveLines(c.alphabet);
    for (int width : {0, 1, 6, 20, 80, 200}) {
      const FontOptions effective = effectiveOptions(record.options, {c.horizontal, "", width});
      EXPECT_EQ(measuredWidths(record, effective, lines), laidWidths(record, effective, lines))
          << c.font << " " << c.horizontal << " width " << width;
    }
  }
}

// The memo keeps remembering while places repeat, and gives up on text whose places are
// mostly new, where remembering would cost more than it saves.
TEST(EdgeMemo, GivesUpOnlyWhenPlacesSeldomRepeat) {
  const FontRecord& font = builtinFont("Standard");
  const FontOptions effective = effectiveOptions(font.options, {"", "", 0});
  GlyphIndex glyphs(font);
  const auto placeAll = [&](EdgeMemo& memo, const std::u32string& text, std::size_t perLine) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      memo.place(glyphs.find(text[i]), text[i], i % perLine == 0);
      if (i % perLine == perLine - 1) {
        memo.clear();
      }
    }
  };
  std::u32string repeated;
  std::u32string random;
  std::uint32_t seed = 5;
  for (int i = 0; i < 20000; ++i) {
    repeated += U"demo party "[i % 11];
    seed = seed * 1664525u + 1013904223u;
    random += static_cast<char32_t>(U' ' + (seed >> 16) % 95);
  }
  EdgeMemo keeps(font, effective);
  placeAll(keeps, repeated, 44);
  EXPECT_TRUE(keeps.remembering());
  EdgeMemo gives(font, effective);
  placeAll(gives, random, 50);
  EXPECT_FALSE(gives.remembering());
}

}  // namespace
}  // namespace quillon::fonts
