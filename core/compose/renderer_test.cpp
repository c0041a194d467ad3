/*
 * Checks how a composition becomes text: each segment rendered alone, its lines aligned to the
 * widest line, a separator set between blocks, then the outer padding and frame put around the
 * stack. The RenderComposition tests use EchoRenderer in place of the figure engine, so the
 * expected art can be read straight off the segment texts. The RenderCompositionWithFonts tests
 * pass a font cache and a font source instead, and compare the result with generateArt's own
 * output or with tiny fonts made for the test. The remaining tests call the separator, alignment
 * and font-listing helpers directly.
 */
#include "core/compose/renderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/common/art_text.h"
#include "core/compose/testing/printers.h"
#include "core/fonts/testing/font_fixtures.h"
#include "core/generate/pipeline.h"
#include "pack/builtin_fonts.h"

namespace quillon::compose {
namespace {

using generate::GenerationOptions;

// A renderer whose art is the segment's text itself, so that block widths are plain to see. It
// remembers what it was asked and fails for the font "Broken".
struct EchoRenderer {
  // Entry i of `texts` and entry i of `options` come from the same call. Both are recorded before
  // the font is checked, so a failing call is in them too.
  std::vector<std::string> texts;
  std::vector<GenerationOptions> options;

  // The callable captures `this`, so the EchoRenderer has to stay in place for as long as the
  // callable is used; the calls are then read back from that same object.
  generate::ArtRenderer bind() {
    return [this](std::string_view text, const GenerationOptions& o) -> Result<std::string> {
      texts.emplace_back(text);
      options.push_back(o);
      if (o.font == "Broken") {
        return Error{"Font is not loaded: Broken"};
      }
      return std::string(text);
    };
  }
};

// Sets nothing on a segment but its text. Fonts, borders and outer settings keep their defaults
// until a test assigns them.
Composition stackOf(std::vector<std::string> texts,
                    std::string separator,
                    std::string alignment = "left") {
  Composition c;
  for (std::string& text : texts) {
    Segment s;
    s.text = std::move(text);
    c.segments.push_back(std::move(s));
  }
  c.separator = std::move(separator);
  c.alignment = std::move(alignment);
  return c;
}

// A failed render is reported here and comes back as empty text, so the caller's comparison still
// runs. The error message is streamed only when the expectation fails, so error() is not called on
// a success.
std::string render(const Composition& c) {
  EchoRenderer echo;
  Result<std::string> art = renderComposition(c, echo.bind());
  EXPECT_TRUE(art.ok()) << art.error().message;
  return art ? *art : "";
}

TEST(RenderComposition, StacksTwoBlocksTenAndSixWideCentred) {
  // The first block is 10 wide, so "abcdef" has 4 columns to spare, 2 on each side, and the rule
  // is 10 characters long.
  Composition c = stackOf({"0123456789\n9876543210", "abcdef"}, "single", "center");
  EXPECT_EQ(render(c), "0123456789\n9876543210\n──────────\n  abcdef  ");
}

TEST(RenderComposition, PutsEachSeparatorStyleBetweenBlocks) {
  struct Case {
    const char* separator;
    const char* expected;
  } const cases[] = {
      {"none", "abcd\nxy  \nz   "},
      {"single", "abcd\n────\nxy  \n────\nz   "},
      {"double", "abcd\n════\nxy  \n════\nz   "},
      {"dashed", "abcd\n╌╌╌╌\nxy  \n╌╌╌╌\nz   "},
      {"dotted", "abcd\n····\nxy  \n····\nz   "},
      {"shade", "abcd\n░░░░\nxy  \n░░░░\nz   "},
      {"blank", "abcd\n\nxy  \n\nz   "},
      {"wavy", "abcd\nxy  \nz   "},
      {"", "abcd\nxy  \nz   "},
  };
  // "abcd" makes the stack 4 wide, so each rule has 4 characters. "blank" still adds a line, an
  // empty one, while "none" and an unknown id such as "wavy" add no line at all.
  for (const Case& c : cases) {
    EXPECT_EQ(render(stackOf({"abcd", "xy", "z"}, c.separator)), c.expected) << c.separator;
  }
}

TEST(RenderComposition, AlignsEveryLineByItselfToTheWidestLine) {
  struct Case {
    const char* alignment;
    const char* expected;
  } const cases[] = {
      {"left", "abcdefg\nab     \nabcd   \n───────\nabcdefg"},
      {"center", "abcdefg\n  ab   \n abcd  \n───────\nabcdefg"},  // an odd space goes right
      {"right", "abcdefg\n     ab\n   abcd\n───────\nabcdefg"},
      {"Center", "abcdefg\nab     \nabcd   \n───────\nabcdefg"},  // unknown values align left
  };
  // The stack is 7 wide. Centred, "ab" has 5 columns to spare and gets 2 left and 3 right; "abcd"
  // has 3 and gets 1 left and 2 right. Moving the block as a whole would leave both at column 0,
  // under the 7-wide first line.
  for (const Case& c : cases) {
    EXPECT_EQ(render(stackOf({"abcdefg\nab\nabcd", "abcdefg"}, "single", c.alignment)), c.expected)
        << c.alignment;
  }
}

// Counted in bytes, the first text would be the wider one, 6 against 5, and the padding would go
// to the wrong line. Counted in characters, the stack is 5 wide and "░▒" gets 3 spaces on its
// left.
TEST(RenderComposition, CountsWidthInCharactersWithTrailingSpaces) {
  // "░▒" is two characters (six bytes); "ab   " is five with its trailing spaces.
  EXPECT_EQ(render(stackOf({"░▒", "ab   "}, "double", "right")), "   ░▒\n═════\nab   ");
}

TEST(RenderComposition, GivesABlankSegmentOneLineOfSpacesWithoutRenderingIt) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    const char* separator;
    const char* expected;
  } const cases[] = {
      {"blank after the only text", {"abc", ""}, "single", "abc\n───\n   "},
      {"white space of every kind",
       {" \t\r\n", "abc", "\u00A0\u3000\uFEFF\u2028"},
       "none",
       "   \nabc\n   "},
      {"the blank separator stays empty", {"abc", " ", "de"}, "blank", "abc\n\n   \n\nde "},
      {"nothing but blanks", {"", "  "}, "single", "\n\n"},
  };
  // Blank segments add nothing to the width. When every segment is blank the stack is 0 wide, and
  // its two empty lines with an empty rule between them join to two line breaks.
  for (const Case& c : cases) {
    EchoRenderer echo;
    Result<std::string> art = renderComposition(stackOf(c.texts, c.separator), echo.bind());
    ASSERT_TRUE(art.ok()) << c.what;
    EXPECT_EQ(*art, c.expected) << c.what;
    // Looks for ASCII blanks that reached the renderer. The Unicode blanks are covered by the
    // expected art, because echoing them would not give three plain spaces.
    for (const std::string& text : echo.texts) {
      EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << c.what;
    }
  }
}

TEST(RenderComposition, PassesTextsUntrimmedWithTheSegmentsStyleAtWidth200) {
  Composition c;
  // The values are positional: id, text, font, border, shadow, padding, border title and custom
  // border characters. A field added in the middle of Segment would shift them.
  c.segments.push_back(Segment{"seg-1", "  GROUP ", "Bloody", "double", true, 2, "T", "123456"});
  c.segments.push_back(Segment{"seg-2", "a\nb", "Small", "none", false, 0, {}, {}});
  EchoRenderer echo;
  ASSERT_TRUE(renderComposition(c, echo.bind()).ok());

  // Has to stop the test on a mismatch, since the checks below index `options` and need both calls
  // to have been recorded.
  ASSERT_EQ(echo.texts, (std::vector<std::string>{"  GROUP ", "a\nb"}));
  GenerationOptions first;
  first.font = "Bloody";
  first.border = "double";
  first.shadow = true;
  first.padding = 2;
  first.borderTitle = "T";
  first.customBorderChars = "123456";
  first.width = 200;
  EXPECT_EQ(echo.options[0], first);
  // Sets just the font and the width, so the second segment's "none" border, missing shadow, zero
  // padding and absent texts must equal the defaults of GenerationOptions.
  GenerationOptions second;
  second.font = "Small";
  second.width = 200;
  EXPECT_EQ(echo.options[1], second);
  EXPECT_EQ(segmentOptions(c.segments[1]), second);
}

TEST(RenderComposition, PadsAndFramesTheWholeStack) {
  struct Case {
    const char* what;
    Composition composition;
    const char* expected;
  } cases[] = {
      {"padding 2 turns the blank separator into spaces", stackOf({"ab", "c"}, "blank", "center"),
       "      \n      \n  ab  \n      \n  c   \n      \n      "},
      {"padding 1 inside a single frame", stackOf({"ab", "c"}, "none", "center"),
       "┌──────┐\n│      │\n│  ab  │\n│  c   │\n│      │\n└──────┘"},
      {"title in the outer frame", stackOf({"AB"}, "none"), "▄ T ▄▄\n█ AB █\n▀▀▀▀▀▀"},
      {"custom outer frame", stackOf({"AB"}, "none"), "1----2\n| AB |\n3----4"},
      {"the pipe frame keeps its natural width", stackOf({"X"}, "none"),
       "┌───────┐\n│██ X ██│\n└───────┘"},
  };
  // stackOf has no parameters for the outer settings, so they are filled in by position, which is
  // why `cases` is not const. Reordering the table means renumbering these lines.
  cases[0].composition.outerPadding = 2;
  // The inside of the frame is 6 wide: 2 columns of art, 1 of padding on each side, and 1 more on
  // each side that the frame itself adds, as the unpadded "| AB |" below also shows.
  cases[1].composition.outerPadding = 1;
  cases[1].composition.outerBorder = "single";
  cases[2].composition.outerBorder = "nfo";
  cases[2].composition.outerBorderTitle = "T";
  cases[3].composition.outerBorder = "custom";
  // The characters stand for the top left, top right, bottom left and bottom right corners, then
  // the horizontal and the vertical edge.
  cases[3].composition.outerCustomBorderChars = "1234-|";
  cases[4].composition.outerBorder = "pipe";
  for (const Case& c : cases) {
    EXPECT_EQ(render(c.composition), c.expected) << c.what;
  }
}

TEST(RenderComposition, EmptySegmentListGivesEmptyTextEvenWithAFrame) {
  Composition c;
  // Both outer settings are on, so either one applied to the empty stack would leave characters in
  // the result.
  c.outerBorder = "double";
  c.outerPadding = 3;
  EXPECT_EQ(render(c), "");
}

TEST(RenderComposition, StopsAtTheFirstFailingSegment) {
  Composition c = stackOf({"one", "two", "three"}, "single");
  c.segments[1].font = "Broken";
  EchoRenderer echo;
  Result<std::string> art = renderComposition(c, echo.bind());
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "Font is not loaded: Broken");
  // "two" is listed because EchoRenderer records a text before failing; "three" is missing because
  // no segment after the failure is asked for.
  EXPECT_EQ(echo.texts, (std::vector<std::string>{"one", "two"}));
}

TEST(RenderComposition, RefusesAnOuterPaddingPastTheLimitBeforeRendering) {
  Composition c = stackOf({"one"}, "none");
  c.outerPadding = 101;
  EchoRenderer echo;
  Result<std::string> art = renderComposition(c, echo.bind());
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "The outer padding must be from 0 to 100.");
  EXPECT_TRUE(echo.texts.empty());
  // 100 is the last padding accepted. It is tried after the check for an empty log, as this render
  // adds to the same `echo`.
  c.outerPadding = 100;
  EXPECT_TRUE(renderComposition(c, echo.bind()).ok());
}

TEST(SeparatorLine, IsTheWidthOfTheStackOrNothing) {
  EXPECT_EQ(separatorLine("double", 3), U"═══");
  EXPECT_EQ(separatorLine("dotted", 2), U"\u00B7\u00B7");
  // Empty text and nullopt mean different things: the first is a line without characters, the
  // second is no line at all.
  EXPECT_EQ(separatorLine("blank", 3), U"");
  EXPECT_EQ(separatorLine("single", 0), U"");
  EXPECT_EQ(separatorLine("none", 3), std::nullopt);
  EXPECT_EQ(separatorLine("Single", 3), std::nullopt);
  // Six characters against a width of 4: a line that is already too wide comes back whole, neither
  // cut nor padded.
  EXPECT_EQ(alignLine(U"abcdef", 4, "right"), U"abcdef");

  std::string labels;
  // Joining the table into one string checks the order, ids and labels together, so an added,
  // moved or renamed style fails here.
  for (const SeparatorStyle& style : SeparatorStyles) {
    labels.append(style.id).append("=").append(style.label).append(";");
  }
  EXPECT_EQ(labels,
            "none=None;single=─── Single;double=═══ Double;dashed=╌╌╌ Dashed;"
            "dotted=··· Dotted;shade=░░░ Shade;blank=Blank Line;");
}

TEST(FontsToReadFor, NamesEachFontTheRenderWouldReadOnce) {
  fonts::FontCache figFonts;
  Composition c = stackOf({"a", " ", "b", "c"}, "single");
  c.segments[0].font = "Small";
  c.segments[1].font = "Bloody";  // blank: never rendered
  c.segments[2].font = "No Such Font";
  c.segments[3].font = "Small";
  // The fonts come in order of first use, and "Small" is listed once for two segments. The unknown
  // name puts "Standard" in the list rather than itself.
  EXPECT_EQ(fontsToReadFor(c, figFonts), (std::vector<std::string>{"Small", "Standard"}));
  // Once "Standard" is loaded into the cache, the unknown font needs nothing read.
  Composition standard = stackOf({"a"}, "none");
  standard.segments[0].font = "Standard";
  // Rendering with the same `figFonts` is what loads "Standard" there; a separate cache would
  // leave the next result unchanged.
  ASSERT_TRUE(renderComposition(standard, figFonts, fonts::readBuiltinFont).ok());
  EXPECT_EQ(fontsToReadFor(c, figFonts), (std::vector<std::string>{"Small"}));
}

// The real pipeline with the built-in fonts, in a cache of its own.
Result<std::string> renderBuiltin(const Composition& c) {
  fonts::FontCache figFonts;
  return renderComposition(c, figFonts, fonts::readBuiltinFont);
}

// `options` through the pipeline alone, likewise.
std::string generated(std::string_view text, const generate::PartialGenerationOptions& options) {
  fonts::FontCache figFonts;
  Result<std::string> art = generate::generateArt(text, options, figFonts, fonts::readBuiltinFont);
  EXPECT_TRUE(art.ok()) << art.error().message;
  return art.ok() ? *art : std::string();
}

TEST(RenderCompositionWithFonts, WrapsSegmentsAt200ColumnsNot80) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTU";
  Composition c = stackOf({text}, "single");
  c.segments[0].font = "Standard";
  Result<std::string> art = renderBuiltin(c);
  ASSERT_TRUE(art.ok()) << art.error().message;

  generate::PartialGenerationOptions wide;
  wide.font = "Standard";
  wide.width = 200;
  // A single segment has no neighbour to be separated from or aligned with, so the composition
  // must equal the pipeline's own output.
  EXPECT_EQ(*art, generated(text, wide));
  Lines lines = toLines(*art);
  EXPECT_EQ(lines.size(), 6u);  // one row of figures: at 80 columns it would take two
  EXPECT_GT(longestLine(lines), 80u);
}

TEST(RenderCompositionWithFonts, PadsThenShadowsThenFramesEachSegmentAlone) {
  Composition c = stackOf({"Hi", "Yo"}, "none", "center");
  c.segments[0] = Segment{"seg-1", "Hi", "Standard", "single", true, 1, {}, {}};
  c.segments[1].font = "Standard";
  Result<std::string> art = renderBuiltin(c);
  ASSERT_TRUE(art.ok()) << art.error().message;

  generate::PartialGenerationOptions first;
  first.font = "Standard";
  first.border = "single";
  first.shadow = true;
  first.padding = 1;
  first.width = 200;
  generate::PartialGenerationOptions second;
  second.font = "Standard";
  Lines framed = toLines(generated("Hi", first));
  Lines plain = toLines(generated("Yo", second));
  // Takes the framed "Hi" as the wider part. Other texts or fonts that make "Yo" wider would need
  // the larger of the two widths here.
  std::size_t width = longestLine(framed);
  Lines expected;
  for (const auto& line : framed) {
    expected.push_back(alignLine(line, width, "center"));
  }
  for (const auto& line : plain) {
    expected.push_back(alignLine(line, width, "center"));
  }
  EXPECT_EQ(*art, fromLines(expected));
  // The frame's corner stands in column 0, so the padding and the shadow lie inside the frame and
  // not around it.
  EXPECT_EQ(expected.front().substr(0, 2), U"┌─");
}

TEST(RenderCompositionWithFonts, FailsWithTheEnginesErrorForAnUnknownFont) {
  Composition c = stackOf({"Hi"}, "single");
  c.segments[0].font = "No Such Font";
  Result<std::string> art = renderBuiltin(c);
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "Font is not loaded: No Such Font");
}

TEST(RenderCompositionWithFonts, DrawsEachSegmentInItsFontFromTheCacheItIsGiven) {
  // Two one-row fonts served under the names of built-in fonts.
  const std::map<std::string, std::string, std::less<>> served = {
      {"Standard", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'H', {"s"}}})},
      {"Small", fonts::testing::makeFontText("flf2a$ 1 1 2 -1 0", 1, {{U'H', {"SM"}}})},
  };
  const fonts::FontSource source = [&served](std::string_view id) -> std::optional<std::string> {
    // The map's std::less<> lets find take the string_view as it is, without building a
    // std::string for the lookup.
    auto it = served.find(id);
    return it == served.end() ? std::nullopt : std::optional(it->second);
  };
  Composition c = stackOf({"H", "HH", "H"}, "none");
  c.segments[0].font = "Standard";
  c.segments[1].font = "Small";
  c.segments[2].font = "Small";
  fonts::FontCache figFonts;
  // "H" is "s" in one font and "SM" in the other, so the art shows which font drew it. "HH" gives
  // 4 columns, and the other two lines are padded to 4.
  EXPECT_EQ(*renderComposition(c, figFonts, source), "s   \nSMSM\nSM  ");
  // Loaded into that cache, the fonts are not read again: the pack's fonts do not replace them.
  EXPECT_EQ(*renderComposition(c, figFonts, fonts::readBuiltinFont), "s   \nSMSM\nSM  ");
  // A cache of the pack draws the built-in fonts of those names.
  Result<std::string> builtin = renderBuiltin(c);
  ASSERT_TRUE(builtin.ok()) << builtin.error().message;
  // The built-in "Standard" is 6 rows high and "Small" 5, while the served fonts would give 3 rows
  // in total.
  EXPECT_EQ(toLines(*builtin).size(), 6u + 5u + 5u);
}

}  // namespace
}  // namespace quillon::compose
