#include "core/fonts/layout.h"

#include <gtest/gtest.h>

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/fonts/font_cache.h"
#include "core/fonts/smushing.h"
#include "core/fonts/testing/font_fixtures.h"

namespace quillon::fonts {
namespace {

using testing::builtinFont;
using testing::makeFontText;

// Draws with a built-in font. The width comes before the layout names here but after them in the
// options, so a call that sets only a layout has to pass a width or nullopt first.
std::string render(const std::string& font,
                   std::string_view input,
                   std::optional<int> width = std::nullopt,
                   std::string hLayout = "",
                   std::string vLayout = "") {
  return renderText(builtinFont(font), input, {hLayout, vLayout, width});
}

// Small fonts made for one test, parsed into that test's own cache.
void fixture(FontCache& figFonts,
             const std::string& name,
             const std::string& header,
             int height,
             const std::map<char32_t, std::vector<std::string>>& glyphs) {
  // Parsing also stores the font in the cache under `name`, which is how `drawn` and `resolve`
  // find it later. A parse failure is recorded without stopping the test, so a lookup of that name
  // may then fail as well.
  Result<FontOptions> parsed = figFonts.parseFont(name, makeFontText(header, height, glyphs));
  EXPECT_TRUE(parsed.ok()) << parsed.error().message;
}

// `input` in the font cached under `name`.
std::string drawn(const FontCache& figFonts, std::string_view name, std::string_view input) {
  // A font that cannot be resolved records a failure and yields an empty string, so a loop over
  // cases carries on with the next one.
  Result<const FontRecord*> font = figFonts.resolve(name);
  EXPECT_TRUE(font.ok()) << font.error().message;
  return font.ok() ? renderText(**font, input) : "";
}

// Rows are joined by newlines with none after the last, and trailing blanks are kept: the sixth
// row is nothing but blanks and still spans the whole figure.
TEST(Render, HelloInStandard) {
  const std::string art = render("Standard", "Hello");
  EXPECT_EQ(art,
            "  _   _      _ _       \n"
            " | | | | ___| | | ___  \n"
            " | |_| |/ _ \\ | |/ _ \\ \n"
            " |  _  |  __/ | | (_) |\n"
            " |_| |_|\\___|_|_|\\___/ \n"
            "                       ");
}

// Layout treats only U+0020 as blank, so a no-break space counts as a visible cell and must come
// through the merge unchanged.
TEST(Render, FittingKeepsNoBreakSpacesAndTouches) {
  const Lines rows = toLines(render("Stronger Than All", "AB"));
  ASSERT_EQ(rows.size(), 9u);
  for (const auto& row : rows) {
    // Sizes count code points, not bytes: row 2 below has 18 characters, five of them no-break
    // spaces, and would take 23 bytes in UTF-8.
    EXPECT_EQ(row.size(), 18u);
  }
  EXPECT_EQ(rows[2], U"| \u00a0 . \u00a0 || \u00a0|> \u00a0\\\u00a0");  // "|" next to "|"
  bool noBreakSpace = false;
  for (const auto& row : toLines(render("Stronger Than All", "AB\nHello"))) {
    noBreakSpace = noBreakSpace || row.find(U'\u00a0') != std::u32string::npos;
  }
  EXPECT_TRUE(noBreakSpace);
}

TEST(Render, ShapesOfTheWorkedExamples) {
  struct Case {
    const char* font;
    const char* input;
    // With nullopt no width is passed at all; 0 and -5 are passed explicitly and must not wrap
    // either.
    std::optional<int> width;
    // Two six-row Standard figures sharing two rows give 6 + 6 - 2 = 10. The 27 is three nine-row
    // figures with no shared row, the empty middle line included. "\r\n" counts as one line break
    // and a lone "\r" as another, so that case matches "a\n\nb".
    std::size_t rows;
    std::size_t width0;  // length of the first row
  } cases[] = {
      {"Mini", "ab", std::nullopt, 4, 9},
      {"Standard", "Hello World", 40, 10, 36},
      {"Standard", "a\n\nb", std::nullopt, 10, 0},
      {"Stronger Than All", "a\n\nb", std::nullopt, 27, 0},
      {"Standard", "a\r\n\rb", std::nullopt, 10, 0},
      {"Standard", "Hello World, a long line that never wraps", 0, 6, 0},
      {"Standard", "Hello World, a long line that never wraps", -5, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + ": " + c.input);
    const Lines rows = toLines(render(c.font, c.input, c.width));
    EXPECT_EQ(rows.size(), c.rows);
    // Zero marks a case whose first row length is not checked.
    if (c.width0) {
      EXPECT_EQ(rows[0].size(), c.width0);
    }
  }
}

// Wrapping goes glyph by glyph and knows nothing of words. A figure is handed over before the
// glyph that would bring it to the wrap width or beyond, so with width 40 the "o" that follows the
// 36-cell "Hello W" opens the second figure.
TEST(Render, WrapBreaksInsideTheWordBeforeO) {
  const Lines wrapped = toLines(render("Standard", "Hello World", 40));
  const Lines first = toLines(render("Standard", "Hello W"));
  ASSERT_EQ(wrapped.size(), 10u);
  // The top four rows belong to "Hello W" alone; the vertical smush shares the last two.
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(wrapped[r], first[r]);
  }
  EXPECT_EQ(first[0].size(), 36u);
}

TEST(Render, EmptyAndGlyphlessInputs) {
  // An empty line still produces one figure, here six empty rows joined by five newlines.
  EXPECT_EQ(render("Standard", ""), "\n\n\n\n\n");
  // Characters without a glyph are skipped, and a line made only of them produces no figure, so
  // the result is an empty string rather than empty rows.
  EXPECT_EQ(render("Standard", "Привет"), "");
  EXPECT_EQ(render("Standard", "\xff\xfe"), "");  // invalid bytes decode to U+FFFD
  // One newline separates two empty lines, and each gives a nine-row figure: 2 x 9 = 18.
  EXPECT_EQ(toLines(render("Stronger Than All", "\n")).size(), 18u);
}

TEST(Render, FirstCharacterOfALineIsNeverMoved) {
  const std::string single = render("Standard", "W");
  // The width check is skipped for the first glyph of a line. Without that, a glyph wider than the
  // limit would first hand over an empty figure and add rows above the letter.
  EXPECT_EQ(render("Standard", "W", 3), single);
  // Every later glyph starts a new figure line at width 1: four stacked figures for "WWWW".
  EXPECT_EQ(toLines(render("Standard", "WWWW", 1, "", "full")).size(), 24u);
}

// Glyph rows longer than a block of copied cells, rows shorter than the overlap (an empty one
// too), a hard blank, and wraps at widths near and far from each glyph: the bytes these renders
// gave before the layout copied cells in blocks and skipped work far from the wrap width.
TEST(Render, LongShortAndEmptyGlyphRowsAtEveryWrap) {
  FontCache figFonts;
  // Cells are copied in blocks of eight, so the 12-cell row of "a" takes two blocks and the second
  // runs four cells past its end. The 15 turns on horizontal rules 1 to 4.
  fixture(figFonts, "Blocks", "flf2a$ 3 2 20 15 0", 3,
          {
              {U'a', {"aaaaaaaaaaaa", "a  a  ", "a"}},
              {U'b', {"b", "", " b"}},
              {U'|', {"|", "|", "|"}},
              {U'_', {"", "", "___________"}},
              {U'$', {"$$", "$", ""}},
              {U'd', {"d   ", "d   ", "d   "}},
              {U'e', {"e", "", ""}},  // slides in three cells: further than its rows are long
              {U'f', {"ffff", "ffff", "ffff"}},
          });
  const FontRecord& font = **figFonts.resolve("Blocks");
  const struct {
    const char* text;
    // Zero means no wrapping. The other widths fall below, near and above the 12 cells of the
    // widest glyph, so breaks land at different places in the same text.
    int width;
    // A glyph that opens a new figure keeps the overlap worked out against the old one. In "dedef"
    // at width 4, "e" slides 3 cells into "d", the merged width is 1 + 3 = 4, and the line breaks;
    // "e" alone then has rows of 3 cells, which stacking pads to the 4 of its neighbours. Padding
    // adds the same number of blanks to every row of a figure, judged by its first row: "b|"
    // beside a 12-cell figure gets 10 on each.
    const char* art;
  } cases[] = {
      {"ab|ba", 0, "aaaaaaaaaaaab|baaaaaaaaaaaa\na  a  |a  a  \na b| ba"},
      {"ab|ba", 4,
       "aaaaaaaaaaaa\na  a  \na\nb|          \n|          \n b|          \nb           \n          "
       " \n b           \naaaaaaaaaaaa\na  a  \na"},
      {"ab|ba", 9,
       "aaaaaaaaaaaa\na  a  \na\nb|b         \n|         \n b| b         \naaaaaaaaaaaa\na  a  "
       "\na"},
      {"ab|ba", 14,
       "aaaaaaaaaaaab\na  a  \na b\n|b           \n|           \n| b           \naaaaaaaaaaaa \na  "
       "a   \na "},
      {"a_a_|", 0, "aaaaaaaaaaaaaaaaaaaaaaaa|\na  a  a  a  |\na___________a___________|"},
      {"a_a_|", 4,
       "aaaaaaaaaaaa\na  a  \na\n            \n            \n___________            "
       "\naaaaaaaaaaaa\na  a  \na\n            \n            \n___________            \n|          "
       " \n|           \n|           "},
      {"a_a_|", 9,
       "aaaaaaaaaaaa\na  a  \na\n            \n            \n___________            "
       "\naaaaaaaaaaaa\na  a  \na\n            \n            \n___________            \n|          "
       " \n|           \n|           "},
      {"a_a_|", 14, "aaaaaaaaaaaa \na  a   \na___________ \naaaaaaaaaaaa|\na  a  |\na___________|"},
      {"b$b a", 0, "b  baaaaaaaaaaaa\n a  a  \n b ba"},
      {"b$b a", 4,
       "b           \n          \n b         \nb           \n           \n b           "
       "\naaaaaaaaaaaa\na  a  \na"},
      {"b$b a", 9, "b  b        \n         \n b b        \naaaaaaaaaaaa\na  a  \na"},
      {"b$b a", 14, "b  b        \n         \n b b        \naaaaaaaaaaaa\na  a  \na"},
      {"|_|_|aab", 0, "|aaaaaaaaaaaaaaaaaaaaaaab\n|a  a a  a  \n|_________|_________|a b"},
      {"|_|_|aab", 4,
       "|           \n|           \n|           \n            \n            \n___________          "
       " \n|           \n|           \n|           \n            \n            \n___________       "
       "    \n|           \n|           \n|           \naaaaaaaaaaaa\na  a  \na\naaaaaaaaaaaa\na  "
       "a  \na\nb           \n           \n b           "},
      {"|_|_|aab", 9,
       "|           \n|           \n|           \n            \n            \n___________          "
       " \n|           \n|           \n|           \n            \n            \n___________       "
       "    \n|           \n|           \n|           \naaaaaaaaaaaa\na  a  \na\naaaaaaaaaaaa\na  "
       "a  \na\nb           \n           \n b           "},
      {"|_|_|aab", 14,
       "|            \n|            \n|_________|            \n|aaaaaaaaaaaa\n|a  a  "
       "\n__________|a\naaaaaaaaaaaab\na  a  \na b"},
      {"dedef", 0, "dedeffff\nd d ffff\nd d ffff"},
      {"dedef", 4,
       "d   \nd   \nd   \ne   \n    \n    \nd   \nd   \nd   \ne   \n    \n    \nffff\nffff\nffff"},
      {"dedef", 9, "dedeffff\nd d ffff\nd d ffff"},
      {"dedef", 14, "dedeffff\nd d ffff\nd d ffff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(renderText(font, c.text, {"", "", c.width}), c.art)
        << "'" << c.text << "' at width " << c.width;
  }
}

TEST(Render, HardBlanksNeverShow) {
  for (const char* font : {"Standard", "Big", "B1FF", "Emboss"}) {
    SCOPED_TRACE(font);
    // The hard blank is held as a code point, so the UTF-8 art is decoded before searching for it.
    const std::u32string art = decodeUtf8(render(font, "a b $ c"));
    EXPECT_EQ(art.find(builtinFont(font).options.hardBlank), std::u32string::npos);
  }
}

TEST(Render, FontNotCachedFails) {
  FontCache figFonts;
  Result<const FontRecord*> font = figFonts.resolve("Not Cached Anywhere");
  // This has to stop the test on failure, because the next line reads an error that exists only
  // when the lookup failed.
  ASSERT_FALSE(font.ok());
  EXPECT_EQ(font.error().message, "Font is not loaded: Not Cached Anywhere");
}

TEST(Render, DrawsTheRecordItIsHandedWhateverItsName) {
  // A one-row font cached under the name of a built-in font: the render draws the record it is
  // given, never another font found by that name.
  FontCache figFonts;
  fixture(figFonts, "Standard", "flf2a$ 1 1 2 -1 0", 1, {{U'H', {"h"}}, {U'i', {"!"}}});
  const FontRecord& mine = *figFonts.findFont("Standard");
  EXPECT_EQ(renderText(mine, "Hi"), "h!");
  // "h" stays because it is the first glyph; adding "!" would make the figure 2 cells wide, which
  // reaches the limit of 1, so it moves to a second figure.
  EXPECT_EQ(renderText(mine, "Hi", {"", "", 1}), "h\n!");
  EXPECT_EQ(toLines(renderText(builtinFont("Standard"), "Hi")).size(), 6u);
}

TEST(Render, LayoutOverridesReplaceTheFontsRules) {
  const FontRecord& standard = builtinFont("Standard");
  const FittingRules font = standard.options.fittingRules;
  struct Case {
    const char* h;
    const char* v;
    // An empty or unknown layout name leaves the font's own rules in place, just as "default"
    // does. Default-constructed rules mean full width in both directions, which is why "full"
    // expects `{}`. Only controlled smushing switches individual rules on; the fitted and
    // universal layouts must clear whatever the font had set.
    FittingRules expected;
  } cases[] = {
      {"default", "", font},
      {"sideways", "nonsense", font},
      {"full", "full", {}},
      {"fitted",
       "fitted",
       {LayoutMode::Fitting, {false, false, false, false, false, false}, LayoutMode::Fitting}},
      {"controlled smushing",
       "controlled smushing",
       {LayoutMode::ControlledSmushing,
        {true, true, true, true, true, true},
        LayoutMode::ControlledSmushing,
        {true, true, true, true, true}}},
      {"universal smushing",
       "universal smushing",
       {LayoutMode::Smushing, {false, false, false, false, false, false}, LayoutMode::Smushing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    FontOptions opts = effectiveOptions(standard.options, {c.h, c.v, 40});
    EXPECT_EQ(opts.fittingRules, c.expected);
    EXPECT_EQ(opts.width, 40);
  }
  // A width of 0 is stored as -1. Layout wraps only for widths above zero, so both mean no limit.
  EXPECT_EQ(effectiveOptions(standard.options, {"", "", 0}).width, -1);
  EXPECT_EQ(standard.options.fittingRules, font);  // the cached record is never changed

  // Full width places glyphs side by side: each row is the glyphs' rows end to end.
  const Lines full = toLines(render("Standard", "Hi", std::nullopt, "full", "full"));
  const GlyphView h = *standard.glyph('H');
  const GlyphView i = *standard.glyph('i');
  for (std::size_t r = 0; r < 6; ++r) {
    std::u32string expected = std::u32string(h.row(r)) + std::u32string(i.row(r));
    // Glyph rows hold the font's raw cells, whereas a render turns hard blanks into blanks, so the
    // expected row needs the same replacement.
    std::replace(expected.begin(), expected.end(), U'$', U' ');
    EXPECT_EQ(full[r], expected);
  }
}

// The last header number sets the print direction. The characters of the line are reversed before
// any glyph is placed, so "ab" is laid out as "b" then "a", giving "BB" followed by "A".
TEST(Render, PrintDirectionOneReversesTheLine) {
  FontCache figFonts;
  fixture(figFonts, "rtl", "flf2a$ 1 1 2 -1 0 1", 1, {{U'a', {"A"}}, {U'b', {"BB"}}});
  EXPECT_EQ(drawn(figFonts, "rtl", "ab"), "BBA");
}

TEST(Render, ControlledSmushingJoinsOnlyWhereARuleDoes) {
  // One-row glyphs showing exactly the boundary characters.
  const std::map<char32_t, std::vector<std::string>> glyphs = {
      {U'/', {"/"}}, {U'\\', {"\\"}}, {U'(', {"("}}, {U')', {")"}}, {U'[', {"["}},
      {U'_', {"_"}}, {U'|', {"|"}},   {U'>', {">"}}, {U'<', {"<"}}, {U'$', {"$"}},
  };
  FontCache figFonts;
  // The layout number is a sum of bits, one per rule: 1 + 2 + 4 + 8 = 15 gives rules 1 to 4, 14
  // drops rule 1, and 16 and 32 select rules 5 and 6 alone. The universal font uses the separate,
  // last header number instead.
  fixture(figFonts, "rules 1-4", "flf2a$ 1 1 2 15 0", 1, glyphs);
  fixture(figFonts, "rules 2-4", "flf2a$ 1 1 2 14 0", 1, glyphs);
  fixture(figFonts, "rule 5", "flf2a$ 1 1 2 16 0", 1, glyphs);
  fixture(figFonts, "rule 6", "flf2a$ 1 1 2 32 0", 1, glyphs);
  fixture(figFonts, "universal", "flf2a$ 1 1 2 0 0 0 128", 1, glyphs);
  struct Case {
    const char* font;
    const char* input;
    // One-cell glyphs overlap by one cell when their characters may share it and by none
    // otherwise, so the length of the result shows the decision. "((" becomes "(" under rule 1 and
    // stays "((" without it. Under universal smushing the later glyph wins, so "/(" gives "(", but
    // a hard blank blocks the shared cell and "$/" stays two cells wide.
    const char* expected;
  } cases[] = {
      {"rules 1-4", "/\\", "/\\"},  // big X is off: the glyphs only touch
      {"rule 5", "/\\", "|"},      {"rule 5", "\\/", "Y"},
      {"rule 5", "><", "X"},       {"rule 5", "<>", "<>"},
      {"rules 1-4", "((", "("},    {"rules 2-4", "((", "(("},  // never an opposite pair
      {"rules 1-4", "()", "|"},    {"rules 1-4", "_|", "|"},
      {"rules 1-4", "|/", "/"},    {"rules 1-4", "[(", "("},
      {"rule 6", "$$", " "},       {"rules 1-4", "$$", "  "},  // hard blanks touch, then show
      {"universal", "/(", "("},    {"universal", "$/", " /"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.input);
    EXPECT_EQ(drawn(figFonts, c.font, c.input), c.expected);
  }
}

TEST(SmushingRules, HorizontalTable) {
  FittingRules all{LayoutMode::ControlledSmushing, {true, true, true, true, true, true}};
  struct Case {
    char32_t a, b;
    // Empty when no rule joins the pair. The order of the pair matters: "/" then "\" gives "|",
    // while "\" then "/" gives "Y".
    std::optional<char32_t> joined;
  } cases[] = {
      {U'x', U'x', U'x'},         {U'$', U'$', U'$'},         {U'_', U'/', U'/'},
      {U']', U'_', U']'},         {U'|', U'}', U'}'},         {U'<', U'/', U'<'},
      {U'(', U')', U'|'},         {U'}', U'{', U'|'},         {U'/', U'\\', U'|'},
      {U'\\', U'/', U'Y'},        {U'>', U'<', U'X'},         {U'x', U'y', std::nullopt},
      {U'_', U'x', std::nullopt}, {U'$', U'x', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(smushHorizontal(c.a, c.b, U'$', all), c.joined)
        << encodeUtf8(std::u32string{c.a, c.b});
  }
}

TEST(SmushingRules, VerticalTable) {
  FittingRules all{};
  // Only the vertical side is set up; the horizontal layout keeps its default, since both
  // functions are asked about an upper and a lower character.
  all.vLayout = LayoutMode::ControlledSmushing;
  all.vRules.fill(true);
  struct Case {
    char32_t upper, lower;
    bool joins;
    // Must agree with `joins`: a pair that no rule joins has no merged character. "-" and "_" give
    // "=" whichever is on top.
    std::optional<char32_t> merged;
  } cases[] = {
      {U'|', U'|', true, U'|'},          {U'x', U'x', true, U'x'}, {U'_', U'|', true, U'|'},
      {U'/', U'|', true, U'/'},          {U'-', U'_', true, U'='}, {U'_', U'-', true, U'='},
      {U'a', U'b', false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(encodeUtf8(std::u32string{c.upper, c.lower}));
    EXPECT_EQ(vertRuleJoins(c.upper, c.lower, all), c.joins);
    EXPECT_EQ(smushVertical(c.upper, c.lower, all), c.merged);
  }
}

TEST(VerticalJoin, LayoutsDecideHowFarFiguresOverlap) {
  // Two-row glyphs: "x" is ink on the lower row only, "y" ink on the upper row only.
  const std::map<char32_t, std::vector<std::string>> glyphs = {
      {U'x', {" ", "x"}}, {U'y', {"y", " "}}, {U'-', {" ", "-"}}, {U'_', {"_", " "}}};
  FontCache figFonts;
  // The -1 keeps glyphs at full width horizontally in all four fonts; only the last header number
  // differs, and it selects the vertical layout. Without it the figures are stacked with no
  // overlap.
  fixture(figFonts, "v full", "flf2a$ 2 1 2 -1 0", 2, glyphs);
  fixture(figFonts, "v fit", "flf2a$ 2 1 2 -1 0 0 8192", 2, glyphs);
  fixture(figFonts, "v smush", "flf2a$ 2 1 2 -1 0 0 16384", 2, glyphs);
  fixture(figFonts, "v rule4", "flf2a$ 2 1 2 -1 0 0 2048", 2, glyphs);
  struct Case {
    const char* font;
    const char* input;
    // The number of rows tells the overlap: two figures of two rows give 4 when stacked in full, 3
    // when one row is shared, and 2 when "y" over "x" slides together entirely. In the last case
    // the empty line keeps its two rows, each padded to the one cell of its neighbours.
    const char* expected;
  } cases[] = {
      {"v full", "x\ny", " \nx\ny\n "},
      {"v fit", "y\nx", "y\nx"},          // blank rows slide in entirely
      {"v fit", "x\nx", " \nx\nx"},       // then ink meets ink: stop
      {"v fit", "x\ny", " \nx\ny\n "},    // ink over ink at once: no overlap
      {"v smush", "x\ny", " \ny\n "},     // one row further, the lower figure wins
      {"v rule4", "-\n_", " \n=\n "},     // "-" over "_" joins to "="
      {"v rule4", "x\ny", " \nx\ny\n "},  // no rule joins x and y
      {"v fit", "x\n\ny", " \nx\ny\n "},  // the empty line slides away entirely
      {"v full", "x\n\ny", " \nx\n \n \ny\n "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.input);
    EXPECT_EQ(drawn(figFonts, c.font, c.input), c.expected);
  }
}

TEST(VerticalJoin, NarrowerFirstRowPadsTheWholeFigure) {
  const std::map<char32_t, std::vector<std::string>> glyphs = {{U'a', {"a", "a"}},
                                                               {U'w', {"www", "w"}}};
  FontCache figFonts;
  fixture(figFonts, "pad full", "flf2a$ 2 1 2 -1 0", 2, glyphs);
  // The first rows are 1 and 3 cells long, so both rows of the upper figure get 2 blanks. The
  // short second row of "w" is left alone, as only first rows are compared.
  EXPECT_EQ(drawn(figFonts, "pad full", "a\nw"), "a  \na  \nwww\nw");
  EXPECT_EQ(drawn(figFonts, "pad full", "w\na"), "www\nw\na  \na  ");
  // Padding applies to everything stacked so far. "a" first grows to 3 cells to match "w"; then
  // "ww", 6 cells wide, adds 3 more to all four rows above, so "a" ends at 6 cells and the short
  // "w" row at 1 + 3 = 4.
  EXPECT_EQ(drawn(figFonts, "pad full", "a\nw\nww"), "a     \na     \nwww   \nw   \nwwwwww\nww");
}

}  // namespace
}  // namespace quillon::fonts

namespace quillon::fonts {
namespace {

// Each figure line moves by its own first row's length, before it joins the lines above;
// the stack then pads the narrower lines on the right as it always does.
TEST(JustifiedRender, EachFigureLineMovesWithinTheWidth) {
  const std::map<char32_t, std::vector<std::string>> glyphs = {
      {U'a', {"a", "a"}}, {U'w', {"www", "w"}}, {U'x', {" ", "x"}}, {U'z', {"  y", "   "}}};
  FontCache figFonts;
  fixture(figFonts, "j full", "flf2a$ 2 1 2 -1 0", 2, glyphs);
  fixture(figFonts, "j fit", "flf2a$ 2 1 2 -1 0 0 8192", 2, glyphs);
  constexpr auto kCenter = FigureAlign::Center;
  constexpr auto kRight = FigureAlign::Right;
  struct Case {
    const char* font;
    const char* input;
    FigureJustify justify;
    int wrap;
    const char* expected;
  } cases[] = {
      {"j full", "a\nw", {kCenter, 9}, 0, "    a \n    a \n   www\n   w"},
      {"j full", "a\nw", {kRight, 9}, 0, "       a\n       a\n     www\n     w"},
      {"j full", "w\na", {kRight, 9}, 0, "     www\n     w\n       a\n       a"},
      // A line as wide as the room, or wider, stays at the left edge; the others still move.
      {"j full", "wwww\na", {kRight, 9}, 0, "wwwwwwwwwwww\nwwww\n       a    \n       a    "},
      {"j full", "a\nw", {FigureAlign::Left, 9}, 0, "a  \na  \nwww\nw"},
      {"j full", "a\nw", {kCenter, 0}, 0, "a  \na  \nwww\nw"},
      // Wrapped pieces of one input line are figure lines of their own.
      {"j full", "wwa", {kCenter, 9}, 5, "   www\n   w\n  wwwa\n  wa"},
      // The shift comes before the vertical join: unmoved, "z" slides in beside "x"; moved
      // right, its ink lands over the "x" and the lines stay apart.
      {"j fit", "x\nz", {FigureAlign::Left, 6}, 0, "  y\nx  "},
      {"j fit", "x\nz", {kRight, 6}, 0, "     \n    x\n    y\n     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " '" + c.input + "' width " +
                 std::to_string(c.justify.width));
    Result<const FontRecord*> font = figFonts.resolve(c.font);
    ASSERT_TRUE(font.ok());
    const FontOptions effective = effectiveOptions((*font)->options, {"", "", c.wrap});
    EXPECT_EQ(renderWithFont(**font, effective, decodeUtf8(c.input), c.justify), c.expected);
  }
}

}  // namespace
}  // namespace quillon::fonts
