/*
 * Pins the bytes of the ANSI export with literal expectations. The art is hashed to a seed, the
 * seed starts a series of draws, and a character whose draw is below 0.3 takes the theme's accent
 * instead of its main colour. The hash is tested alone first, then whole files are compared with
 * strings put together from the colour helpers and constants below. The draw values quoted beside
 * the cases explain which characters carry the accent, so a change to the hash or to the draws
 * shifts the accents and breaks these cases.
 */
#include "core/output/ansi_export.h"

#include <gtest/gtest.h>

namespace quillon::output {
namespace {

const std::string Reset = "\x1b[0m";

// "48;5;n" selects a background from the terminal's 256-colour palette, "38;5;n" a foreground.
std::string bg(int colour) {
  return "\x1b[48;5;" + std::to_string(colour) + "m";
}
std::string fg(int colour) {
  return "\x1b[38;5;" + std::to_string(colour) + "m";
}

// "c64-blue" sequences, spelled out here so that the theme table is checked too.
const std::string Bg = bg(17);
const std::string Fg = fg(69);
const std::string Accent = fg(75);

// The hash starts at 0 and takes h * 31 + unit for each code unit: "abc" goes 97, then 97 * 31 +
// 98 = 3105, then 3105 * 31 + 99 = 96354.
TEST(AnsiSeed, HashesTheFirst200Utf16CodeUnits) {
  struct Case {
    const char* name;
    std::string art;
    std::int32_t seed;
  };
  const Case cases[] = {
      {"empty art", "", 0},
      {"abc", "abc", 96354},
      {"line feeds count", "a\nb", (97 * 31 + 10) * 31 + 98},
      {"wraps to a signed 32-bit integer", "ab cd", 92534976},
      {"wraps below zero", "Quillon", -1971708028},
      {"a character beyond the BMP is two surrogates", "\xF0\x9F\x98\x80", 0xD83D * 31 + 0xDE00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ansiSeed(c.art), c.seed) << c.name;
  }
}

TEST(AnsiSeed, IgnoresEverythingAfterUnit200) {
  const std::string head(200, 'x');
  EXPECT_EQ(ansiSeed(head + "a"), ansiSeed(head));
  EXPECT_EQ(ansiSeed(head + "b\nmore"), ansiSeed(head));
  // The 200th unit still counts. It is added last and unmultiplied, so "a" and "b" there give
  // seeds that differ by one.
  EXPECT_NE(ansiSeed(std::string(199, 'x') + "a"), ansiSeed(std::string(199, 'x') + "b"));
  // Only the high surrogate of a pair that starts at unit 200 is counted.
  const std::string emoji = "\xF0\x9F\x98\x80";
  // Unsigned arithmetic wraps where the signed product could overflow, which would be undefined;
  // the cast back gives the signed seed.
  std::uint32_t h = static_cast<std::uint32_t>(ansiSeed(std::string(199, 'x')));
  EXPECT_EQ(ansiSeed(std::string(199, 'x') + emoji), static_cast<std::int32_t>(31U * h + 0xD83D));
}

// Each character repeats both sequences even when the colours do not change, and one reset closes
// the run.
TEST(BuildAnsi, AbcInC64Blue) {
  // Seed 96354 draws 0.8836, 0.3195, 0.5936: none below 0.3, so no accent.
  EXPECT_EQ(buildAnsi("abc", "c64-blue").value(),
            "\x1b[48;5;17m\x1b[38;5;69ma"
            "\x1b[48;5;17m\x1b[38;5;69mb"
            "\x1b[48;5;17m\x1b[38;5;69mc"
            "\x1b[0m");
}

// A reset stands before the space or line feed that ends a run, or at the end of the art. Spaces
// and line feeds use up no draw: "a b" takes two draws for its three characters.
TEST(BuildAnsi, RunsCloseAtSpacesAndLineEnds) {
  struct Case {
    const char* name;
    std::string art;
    std::string file;
  };
  const Case cases[] = {
      {"empty art", "", ""},
      {"spaces only carry no sequences", "   ", "   "},
      {"empty lines stay empty", "\n\n", "\n\n"},
      // Draws 0.0033 and 0.6774: the first letter takes the accent.
      {"letter, space, letter", "a b", Bg + Accent + "a" + Reset + " " + Bg + Fg + "b" + Reset},
      // Draws 0.9977, 0.9932, 0.2427, one per character across the lines.
      {"lines with empty and blank ones", "ab\n\n c \n   ",
       Bg + Fg + "a" + Bg + Fg + "b" + Reset + "\n\n " + Bg + Accent + "c" + Reset + " \n   "},
      // Draws 0.3802, 0.0123, 0.3743: a tab is a character like any other.
      {"tab is not a space", "x\ty", Bg + Fg + "x" + Bg + Accent + "\t" + Bg + Fg + "y" + Reset},
      // Draws 0.78, 0.4053, 0.4758, 0.5312.
      {"block and box drawing stay UTF-8", "█▓\n╚╝",
       Bg + Fg + "█" + Bg + Fg + "▓" + Reset + "\n" + Bg + Fg + "╚" + Bg + Fg + "╝" + Reset},
      {"a final line feed of the art stays", "a\n",
       Bg + Fg + "a" + Reset + "\n"},  // seed 3017 draws 0.3287
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buildAnsi(c.art, "c64-blue").value(), c.file) << c.name;
  }
}

TEST(BuildAnsi, EveryThemeInMenuOrder) {
  struct Case {
    std::string_view id;
    std::string_view label;
    int fg, bg, accent;
  };
  const Case cases[] = {
      {"c64-blue", "C64 Blue", 69, 17, 75},         {"amiga-copper", "Amiga Copper", 208, 52, 214},
      {"matrix-green", "Matrix Green", 46, 22, 82}, {"neon-pink", "Neon Pink", 201, 53, 207},
      {"ice-blue", "Ice Blue", 117, 24, 159},
  };
  // An assertion that stops the test, because the loop reads AnsiThemes by the indices of the
  // cases.
  ASSERT_EQ(AnsiThemes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(AnsiThemes[i].id, c.id);
    EXPECT_EQ(AnsiThemes[i].label, c.label);
    // "ab cd" draws 0.4022, 0.3793, 0.2113, 0.0714 whatever the theme.
    const std::string b = bg(c.bg);
    // The first two draws are above 0.3 and give the main colour, the last two are below it and
    // give the accent.
    EXPECT_EQ(buildAnsi("ab cd", c.id).value(), b + fg(c.fg) + "a" + b + fg(c.fg) + "b" + Reset +
                                                    " " + b + fg(c.accent) + "c" + b +
                                                    fg(c.accent) + "d" + Reset)
        << c.id;
  }
}

// The draws depend on the art alone, so a second export repeats the first, and another theme
// changes only the colour numbers.
TEST(BuildAnsi, SameArtSameFile) {
  const std::string art = " _____\n|  _  |\n| |_| |\n|_____|";
  EXPECT_EQ(buildAnsi(art, "neon-pink").value(), buildAnsi(art, "neon-pink").value());
  EXPECT_NE(buildAnsi(art, "neon-pink").value(), buildAnsi(art, "ice-blue").value());
}

TEST(BuildAnsi, UnknownThemeIsAnError) {
  const Result<std::string> file = buildAnsi("abc", "sepia");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().message, "Unknown ANSI theme: sepia");
  // Theme ids are compared with case, so a capitalised id finds nothing.
  EXPECT_EQ(findAnsiTheme("C64-Blue"), nullptr);
}

TEST(BuildAnsi, InvalidUtf8IsWrittenAsReplacementCharacter) {
  const std::string file = buildAnsi("\xff", "c64-blue").value();
  // The file ends with the character and the four-byte reset, so the three bytes before that reset
  // are U+FFFD in UTF-8.
  EXPECT_EQ(file.substr(file.size() - 3 - Reset.size(), 3), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillon::output
