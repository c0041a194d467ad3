#include "core/output/dos_ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::output {
namespace {

const std::string Reset = "\x1b[0m";
// c64-blue in VGA colours: bright blue (1;34) on blue (44), bright cyan (1;36) accents.
const std::string Fg = "\x1b[0;1;34;44m";
const std::string Accent = "\x1b[0;1;36;44m";

std::string sauce(std::uint16_t width, std::uint16_t lines, std::uint32_t size, bool ice = false) {
  return "\x1A" + encodeSauceRecord({.title = "T",
                                     .date = "20270103",
                                     .fileSize = size,
                                     .fileType = SauceFileTypeAnsi,
                                     .width = width,
                                     .lines = lines,
                                     .iceColours = ice,
                                     .letterSpacing = SauceLetterSpacing::EightPixel,
                                     .aspectRatio = SauceAspectRatio::Square});
}

const ReleaseInfo Release{.title = "T", .date = "20270103"};

TEST(NearestColor, XtermValuesAndTheOneRuleForEveryTheme) {
  EXPECT_EQ(xtermColor(69), (Rgb{95, 135, 255}));
  EXPECT_EQ(xtermColor(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(xtermColor(231), (Rgb{255, 255, 255}));
  EXPECT_EQ(xtermColor(244), (Rgb{128, 128, 128}));
  EXPECT_EQ(xtermColor(9), (Rgb{255, 0, 0}));
  struct Case {
    std::string_view theme;
    PaletteTheme vga;
  };
  const Case cases[] = {
      {"c64-blue", {12, 4, 14}},      // light blue on blue, light cyan
      {"amiga-copper", {3, 1, 11}},   // brown on red, yellow
      {"matrix-green", {10, 2, 11}},  // light green on green, yellow (green is taken)
      {"neon-pink", {13, 8, 7}},      // light magenta on dark grey (iCE), light grey
      {"ice-blue", {14, 6, 15}},      // light cyan on cyan, white
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vgaThemeFor(*findAnsiTheme(c.theme)), c.vga) << c.theme;
  }
}

TEST(DosAnsi, ColoursRunsWithTheSixteenVgaColours) {
  struct Case {
    const char* name;
    std::string art;
    std::string body;
    std::uint16_t lines;
  };
  const Case cases[] = {
      // The draws of "abc" are 0.88, 0.32, 0.59: no accent, one code for the run.
      {"one run", "abc", Fg + "abc" + Reset, 1},
      // "ab cd": c and d draw below 0.3.
      {"a space closes a run", "ab cd", Fg + "ab" + Reset + " " + Accent + "cd" + Reset, 1},
      {"a code only where the colour changes", "Hi!\n:)",
       Accent + "Hi!" + Reset + "\r\n" + Accent + ":" + Fg + ")" + Reset, 2},
      {"spaces and empty lines carry nothing", "  \n\nx", "  \r\n\r\n" + Accent + "x" + Reset, 3},
      {"CP437 bytes", "╔═╗", Fg + "\xC9\xCD\xBB" + Reset, 1},
  };
  for (const Case& c : cases) {
    const SceneFile file = buildDosAnsi(c.art, *findAnsiTheme("c64-blue"), Release);
    EXPECT_EQ(file.bytes, c.body + sauce(80, c.lines, c.body.size())) << c.name;
  }
}

// The same seeded draws as the 256-colour export: the accent lands on the same characters.
TEST(DosAnsi, ShowsTheSameAccentPatternAsTheAnsiExport) {
  const std::string art = "Quillon ░▒▓\n  ascii art\n╔══════╗";
  const AnsiTheme& theme = *findAnsiTheme("amiga-copper");
  const std::string ansi = buildAnsi(art, theme);
  const std::string dos = buildDosAnsi(art, theme, Release).bytes;
  const std::string ansiAccent = "\x1b[38;5;214m";
  const std::string dosAccent = "\x1b[0;1;33;41m";
  const std::string dosFg = "\x1b[0;33;41m";
  std::string fromAnsi;  // "A" or "f" per coloured character
  for (std::size_t at = ansi.find("\x1b[48;5;52m"); at != std::string::npos;
       at = ansi.find("\x1b[48;5;52m", at + 1)) {
    fromAnsi += ansi.compare(at + 10, ansiAccent.size(), ansiAccent) == 0 ? 'A' : 'f';
  }
  std::string fromDos;
  char colour = '?';
  for (std::size_t i = 0; i < dos.size() && dos[i] != '\x1A';) {
    if (dos.compare(i, dosAccent.size(), dosAccent) == 0) {
      colour = 'A';
      i += dosAccent.size();
    } else if (dos.compare(i, dosFg.size(), dosFg) == 0) {
      colour = 'f';
      i += dosFg.size();
    } else if (dos.compare(i, Reset.size(), Reset) == 0) {
      colour = '?';
      i += Reset.size();
    } else {
      if (dos[i] != ' ' && dos[i] != '\r' && dos[i] != '\n') {
        fromDos += colour;
      }
      ++i;
    }
  }
  EXPECT_EQ(fromDos, fromAnsi);
  EXPECT_NE(fromDos.find('A'), std::string::npos);
  EXPECT_NE(fromDos.find('f'), std::string::npos);
}

TEST(DosAnsi, ALineAsWideAsTheScreenEndsWithoutALineEnd) {
  const std::string full(80, ' ');
  const std::string art = full + "\n" + std::string(79, ' ') + "\n" + full + "\nx";
  const std::string body = full + std::string(79, ' ') + "\r\n" + full + Accent + "x" + Reset;
  EXPECT_EQ(buildDosAnsi(art, *findAnsiTheme("c64-blue"), Release).bytes,
            body + sauce(80, 4, body.size()));
  // A wider art names its width, and its widest lines wrap there.
  const std::string wide(90, ' ');
  EXPECT_EQ(buildDosAnsi(wide + "\n" + wide, *findAnsiTheme("c64-blue"), Release).bytes,
            wide + wide + sauce(90, 2, 180));
}

TEST(DosAnsi, LeavesTheRecordOutWhenToldTo) {
  EXPECT_EQ(buildDosAnsi("abc", *findAnsiTheme("c64-blue"), Release, false).bytes,
            Fg + "abc" + Reset);
}

TEST(DosAnsi, ABrightBackgroundIsWrittenWithTheIceFlag) {
  // Light magenta on dark grey, the accent light grey.
  const std::string body = "\x1b[0;1;5;35;40ma\x1b[0;5;37;40mb" + Reset;
  EXPECT_EQ(buildDosAnsi("ab", *findAnsiTheme("neon-pink"), Release).bytes,
            body + sauce(80, 1, body.size(), true));
}

TEST(DosAnsi, ReportsSubstitutionsAndNeverWritesControls) {
  const SceneFile file = buildDosAnsi("╭╮\x1a\t", *findAnsiTheme("c64-blue"), Release);
  EXPECT_EQ(file.bytes.substr(0, file.bytes.find('\x1A')),
            Accent + "\xDA" + Fg + "\xBF" + Accent + "? " + Reset);
  EXPECT_EQ(file.report.substitutedCount(), 3U);
  EXPECT_EQ(file.report.missingCount(), 1U);
}

}  // namespace
}  // namespace quillon::output
