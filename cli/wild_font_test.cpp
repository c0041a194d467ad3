// Font files from elsewhere, and figlet's font folders: the art must be figlet's, byte for byte,
// with a warning for what the reading mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

using testing::ProcessOutput;
using testing::TempDir;

// A full-width font of height 2 whose glyphs are their character twice, the German ones only
// when asked, followed by `tail`.
std::string twoRowFont(bool german, const std::string& tail = "") {
  std::string text = "flf2a$ 2 2 4 -1 0\n";
  std::vector<int> codes;
  for (int code = 32; code < 127; ++code) {
    codes.push_back(code);
  }
  if (german) {
    // These glyphs carry no code tags and are known by position alone, so the order Ä Ö Ü ä ö ü ß
    // matters.
    codes.insert(codes.end(), {196, 214, 220, 228, 246, 252, 223});
  }
  for (int code : codes) {
    // The space is drawn with hard blanks. `@` is the end mark and cannot draw itself, and codes
    // above 126 are not ASCII, so both become "xx".
    const std::string cell = code == ' '                 ? "$$"
                             : code == '@' || code > 126 ? "xx"
                                                         : std::string(2, char(code));
    // One end mark closes a row and two close the glyph: A becomes "AA@" and "AA@@".
    text += cell + "@\n" + cell + "@@\n";
  }
  return text + tail;
}

// The same font with a line too many in the glyph of B: figlet reads on regardless.
std::string extraRowFont() {
  std::string text = twoRowFont(true);
  const std::size_t b = text.find("\nBB@\n");
  // The match is 5 bytes long, so the extra row lands between B's two rows, and each later glyph
  // is read one row out of step.
  return text.insert(b + 5, "XX@\n");
}

// The text is put between single quotes in a shell command, so it must not contain one itself.
struct FigletCase {
  const char* what;
  std::string font;  // a file's text, or the path of a font file to read
  std::string text;
  std::string warning;  // part of what quillon-cli says on its standard error
};

// This prefix also tells the two kinds of `font` apart: a value that starts with it is a path,
// anything else is written to a file first.
const std::string kWild = std::string(QUILLON_FONT_DIR) + "/../wild-fonts/";

// Runs figlet itself on the same file and text as the expected result, so figlet must be on the
// PATH.
TEST(CliWildFonts, RenderFigletsBytesAndSayWhatWasMended) {
  const FigletCase cases[] = {
      {"no German glyphs", twoRowFont(false), "Hi there!", "no glyphs for Ä Ö Ü ä ö ü ß"},
      {"a code tag of -1", twoRowFont(true, "-1 bad\nQQ@\nQQ@@\n126\nZZ@\nZZ@@\n"), "Hi ~",
       "the glyph tagged -1 was skipped"},
      {"a glyph cut short by the end", twoRowFont(false).substr(0, twoRowFont(false).size() - 5),
       "A~z", "the glyph for ~ has 1 of its 2 rows"},
      {"a glyph with a row too many", extraRowFont(), "ABC}~",
       "reading stopped at line 206, 'xx@@'"},
      {"end marks repeated", twoRowFont(true, "126\nab@@\ncd@@@\n"), "A~", ""},
      {"Latin-1 bytes, on glyphs of ASCII", twoRowFont(true, "201\n\xe9\xe9@\nxx@@\n"), "Hi",
       "its bytes were read as Latin-1"},
      {"the C64 collection", kWild + "4x4_offr.flf", "Hi", "no glyphs for Ä Ö Ü ä ö ü ß"},
      {"the C64 collection", kWild + "fairligh.flf", "Hi 42", "no glyphs for Ä Ö Ü ä ö ü ß"},
      {"a CR LF Latin-1 font", kWild + "Konto.flf", "HEIDI 42", "read as Latin-1"},
  };
  TempDir dir;
  for (const FigletCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = c.font;
    if (!c.font.starts_with(kWild)) {
      path = dir.file("font.flf", c.font);
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string args = " -f '" + path + "' '" + c.text + "'";
    const ProcessOutput figlet = testing::runShell("figlet" + args, dir.path());
    const ProcessOutput ours = testing::runShell("\"$CLI\"" + args, dir.path());
    ASSERT_EQ(figlet.status, 0) << figlet.err;
    ASSERT_EQ(ours.status, 0) << ours.err;
    EXPECT_EQ(ours.out, figlet.out);
    // An empty warning means that standard error must stay silent, not that it goes unchecked.
    if (c.warning.empty()) {
      EXPECT_EQ(ours.err, "");
    } else {
      EXPECT_NE(ours.err.find("Warning: the font file '" + path + "': "), std::string::npos)
          << ours.err;
      EXPECT_NE(ours.err.find(c.warning), std::string::npos) << ours.err;
    }
  }
}

// Tag 201 is É, so the command draws this glyph. Its Latin-1 bytes E9 and B4 must come out as the
// UTF-8 pairs C3 A9 and C2 B4.
TEST(CliWildFonts, Latin1GlyphsComeOutAsUtf8) {
  TempDir dir;
  const std::string font = dir.file("latin.flf", twoRowFont(true, "201\n\xe9\xe9@\n\xb4x@@\n"));
  const ProcessOutput ours = testing::runShell("\"$CLI\" -f latin.flf É", dir.path());
  ASSERT_EQ(ours.status, 0) << ours.err;
  EXPECT_EQ(ours.out, "\xc3\xa9\xc3\xa9\n\xc2\xb4x\n");
}

// Each message begins with the quote that closes the file name, as the check puts it straight
// after "The font file 'bad.flf".
TEST(CliWildFonts, WhatIsNoFontIsRefusedWithWhatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {"<html><body>not a font</body></html>\n",
       "' is not a FIGlet or TOIlet font: FIGlet header contains invalid values."},
      {"flf2a$ 2 2 4 -1 3\none\ntwo\nthree\n",
       "' has no glyphs: its 4 lines after the header are all comment lines (the header counts "
       "3)."},
  };
  TempDir dir;
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    dir.file("bad.flf", text);
    const ProcessOutput ours = testing::runShell("\"$CLI\" -f bad.flf Hi", dir.path());
    EXPECT_NE(ours.status, 0);
    EXPECT_EQ(ours.out, "");
    EXPECT_NE(ours.err.find("The font file 'bad.flf" + message), std::string::npos) << ours.err;
  }
}

// -f looks in -d, then the catalogue, then files, then $FIGLET_FONTDIR, then Debian's folder.
TEST(CliWildFonts, FigletsFontFoldersComeAfterTheCatalogueAndDashD) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "shared");
  std::filesystem::create_directories(dir.path() / "dashd");
  dir.file("shared/mine.flf", twoRowFont(true));
  dir.file("shared/Standard.flf", twoRowFont(true));
  // The later glyph tagged 72 redraws H as "hh", so the output shows which folder's `mine` was
  // used. Replacing the first 5 bytes turns the signature into a TOIlet one.
  dir.file("dashd/mine.tlf", twoRowFont(true, "72\nhh@\nhh@@\n").replace(0, 5, "tlf2a"));
  // The shell expands $PWD, and runShell starts it in the test's folder, so the path is absolute.
  const std::string env = "FIGLET_FONTDIR=\"$PWD/shared\" ";
  struct Case {
    std::string command;
    std::string out;
  };
  // -I2 prints the font folder in use: -d wins over the variable, and the variable over the
  // default.
  const Case cases[] = {
      {env + "\"$CLI\" -f mine Hi", "HHii\nHHii\n"},
      {env + "\"$CLI\" -f mine -d dashd Hi", "hhii\nhhii\n"},
      {env + "\"$CLI\" -I2", dir.path().string() + "/shared\n"},
      {env + "\"$CLI\" -d dashd -I2", "dashd\n"},
      {"unset FIGLET_FONTDIR; \"$CLI\" -I2", "/usr/share/figlet\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ProcessOutput ours = testing::runShell(c.command, dir.path());
    ASSERT_EQ(ours.status, 0) << ours.err;
    EXPECT_EQ(ours.out, c.out);
  }
  // The catalogue's own font wins over a file of the same name in the folder.
  const ProcessOutput standard = testing::runShell(env + "\"$CLI\" -f Standard Hi", dir.path());
  const ProcessOutput builtin = testing::runShell("\"$CLI\" -f Standard Hi", dir.path());
  EXPECT_EQ(standard.out, builtin.out);
  // Equal outputs could also mean that both runs failed alike; this piece of the H shows that the
  // real Standard font was drawn.
  EXPECT_NE(standard.out.find("| |_| |"), std::string::npos);
}

// The test folder holds no font, so both programs must find `term` in a font folder on the
// machine, and figlet must be installed.
TEST(CliWildFonts, DebiansFontsAreFoundByName) {
  TempDir dir;
  const ProcessOutput ours = testing::runShell("\"$CLI\" -f term Hello", dir.path());
  const ProcessOutput figlet = testing::runShell("figlet -f term Hello", dir.path());
  ASSERT_EQ(ours.status, 0) << ours.err;
  EXPECT_EQ(ours.out, figlet.out);
}

}  // namespace
}  // namespace quillon::cli
