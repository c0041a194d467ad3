/*
 * Pins the greets layouts character by character and checks the centring and blank-input helpers
 * they go with. A table of inputs, styles and widths is run through the builder and compared with
 * whole expected blocks, so a change of a single space shows up. The other tests cover input
 * without names, unknown styles, widths too small for any layout, and the style list offered to
 * the user.
 */
#include "core/generate/greets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quillon::generate {
namespace {

// Commas, a run of commas, a line feed and a name with a space inside.
constexpr std::string_view kThreeNames = "Alpha, Beta Crew,,\nGamma";
// The first six names joined with ", " are exactly 40 characters, so at width 40 they share a line
// and its closing comma lands in column 41.
constexpr std::string_view kGreek = "Alpha, Beta, Gamma, Delta, Epsilon, Zeta, Eta, Theta, Iota";

// One row of the layout table; `what` is printed when the row fails.
struct GreetsCase {
  const char* what;
  std::string_view input;
  const char* style;
  int width;
  const char* expected;
};

const GreetsCase kGreetsCases[] = {
    {"dots centres the joined names", kThreeNames, "dots", 40,
     "────────────────────────────────────────\n"
     "GREETINGS GO OUT TO:\n"
     "\n"
     "       Alpha · Beta Crew · Gamma        \n"
     "\n"
     "────────────────────────────────────────"},
    {"dots breaks between words and cuts an over-long word", "Supercalifragilistic, Ab", "dots", 10,
     "──────────\n"
     "GREETINGS GO OUT TO:\n"
     "\n"
     "Supercalif\n"
     "   · Ab   \n"
     "\n"
     "──────────"},
    {"commas splits at runs of commas and line feeds", kThreeNames, "commas", 40,
     ">>> GREETZ <<<\n"
     "Alpha, Beta Crew, Gamma"},
    {"commas lets the trailing comma pass the width", kGreek, "commas", 40,
     ">>> GREETZ <<<\n"
     "Alpha, Beta, Gamma, Delta, Epsilon, Zeta,\n"
     "Eta, Theta, Iota"},
    {"commas keeps an over-long name whole", "Ab, Supercalifragilistic, Cd", "commas", 10,
     ">>> GREETZ <<<\n"
     "Ab,\n"
     "Supercalifragilistic,\n"
     "Cd"},
    {"lined is exactly the width", kThreeNames, "lined", 40,
     "╔══════════════════════════════════════╗\n"
     "║              GREETINGS               ║\n"
     "╠══════════════════════════════════════╣\n"
     "║                Alpha                 ║\n"
     "║              Beta Crew               ║\n"
     "║                Gamma                 ║\n"
     "╚══════════════════════════════════════╝"},
    {"lined cuts a long name", "Supercalifragilistic", "lined", 12,
     "╔══════════╗\n"
     "║GREETINGS ║\n"
     "╠══════════╣\n"
     "║Supercalif║\n"
     "╚══════════╝"},
    {"boxed fills two columns", kThreeNames, "boxed", 40,
     "┌───────────────────┬───────────────────┐\n"
     "│           G R E E T I N G S           │\n"
     "├───────────────────┼───────────────────┤\n"
     "│ Alpha             │ Beta Crew         │\n"
     "│ Gamma             │                   │\n"
     "└───────────────────┴───────────────────┘"},
    {"boxed lets a long name widen its row", "Alpha, Supercrew", "boxed", 20,
     "┌─────────┬─────────┐\n"
     "│ G R E E T I N G S │\n"
     "├─────────┼─────────┤\n"
     "│ Alpha   │ Supercrew │\n"
     "└─────────┴─────────┘"},
};

TEST(BuildGreets, LaysOutEveryStyleExactly) {
  for (const GreetsCase& c : kGreetsCases) {
    const Result<std::string> art = buildGreets(c.input, c.style, c.width);
    // Stops here on an error, before *art is read; the remaining rows are then not run.
    ASSERT_TRUE(art.ok()) << c.what;
    EXPECT_EQ(*art, c.expected) << c.what;
  }
}

TEST(BuildGreets, NoNamesGiveTheEmptyArtInEveryStyle) {
  for (const char* style : {"dots", "commas", "lined", "boxed"}) {
    // Every piece between the separators trims to nothing, so no layout is called and not even a
    // heading or frame appears.
    const Result<std::string> art = buildGreets(" ,, ,\n , ", style, 80);
    ASSERT_TRUE(art.ok()) << style;
    EXPECT_EQ(*art, "") << style;
  }
}

TEST(BuildGreets, EveryOfferedStyleBuildsUnderItsCapitalisedLabel) {
  for (const auto& [style, label] : GreetsStyleChoices) {
    SCOPED_TRACE(std::string(style));
    EXPECT_TRUE(buildGreets("Alpha, Beta", style, 40).ok());
    // Asserted rather than expected, so that the comparisons by position below run only on texts
    // of equal length.
    ASSERT_EQ(label.size(), style.size());
    // The cast is needed because std::toupper is undefined for negative values, which a plain char
    // can hold.
    EXPECT_EQ(label[0], std::toupper(static_cast<unsigned char>(style[0])));
    EXPECT_EQ(label.substr(1), style.substr(1));
  }
}

TEST(BuildGreets, UnknownStyleIsAnError) {
  const Result<std::string> art = buildGreets("Alpha", "wavy", 80);
  ASSERT_FALSE(art.ok());
  EXPECT_EQ(art.error().message, "Unknown greets style: wavy");
}

// Widths far below what the layouts need must still give an art, not a crash.
TEST(BuildGreets, DegenerateWidthsStillGiveAnArt) {
  for (const char* style : {"dots", "commas", "lined", "boxed"}) {
    // At -3, 0 and 1 the inner width of "lined" is negative and has to be clamped; at 4 it is 2,
    // so the heading and names are cut.
    for (int width : {-3, 0, 1, 4}) {
      EXPECT_TRUE(buildGreets(kThreeNames, style, width).ok()) << style << " " << width;
    }
  }
  // The inner width is 0 - 2, which counts as 0: rules and texts vanish, and only the corners and
  // sides of the five lines remain.
  EXPECT_EQ(*buildGreets("Ab", "lined", 0), "╔╗\n║║\n╠╣\n║║\n╚╝");
}

struct CenterCase {
  std::u32string_view s;
  int n;
  std::u32string_view expected;
};

TEST(CenterText, PadsWithTheOddSpaceRightOrCuts) {
  // In the first row 3 spaces are spare: 3 / 2 = 1 goes left and the other 2 go right.
  const CenterCase cases[] = {
      {U"AB", 5, U" AB  "}, {U"AB", 2, U"AB"}, {U"ABCDEF", 3, U"ABC"},
      {U"", 2, U"  "},      {U"X", -1, U""},
  };
  for (const CenterCase& c : cases) {
    EXPECT_EQ(centerText(c.s, c.n), c.expected) << c.n;
  }
  // The dot is two bytes in UTF-8 but one character. Counting bytes would leave one space on each
  // side instead of one and two.
  EXPECT_EQ(centerText(std::string_view("·"), 4), " ·  ");
}

TEST(Greets, OnlyWhiteSpaceIsABlankInput) {
  for (const char* blank : {"", " ", "\t\n\r", "\u00a0\u3000\ufeff"}) {
    EXPECT_TRUE(isBlankGreetsInput(blank)) << blank;
  }
  // Only white space makes an input blank, so separators without any name do not.
  for (const char* names : {"a", " ,", ",,,", " x "}) {
    EXPECT_FALSE(isBlankGreetsInput(names)) << names;
  }
}

}  // namespace
}  // namespace quillon::generate
