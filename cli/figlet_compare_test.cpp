// figlet's options, checked against figlet itself: first the case without the option must agree
// (a font and a text both render the same), then the option must give the same bytes.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/testing/run_process.h"
#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

using testing::ProcessOutput;
using testing::TempDir;

// Single quotes keep the shell from expanding anything in the word. A quote inside it closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// The program is not quoted here, so that "$CLI" can be passed in and expanded by the shell.
std::string command(const std::string& program, const std::vector<std::string>& args) {
  std::string line = program;
  for (const std::string& arg : args) {
    line += " " + quoted(arg);
  }
  return line;
}

// Arguments of both programs without the option and with it; ours are figlet's unless given.
struct Comparison {
  const char* what;
  std::vector<std::string> without;
  std::vector<std::string> with;
  // An empty list means the same arguments as figlet's, so a row cannot ask for our program to run
  // with no arguments at all.
  std::vector<std::string> oursWithout = {};
  std::vector<std::string> oursWith = {};
  const char* input = "";  // standard input, when there is no text
};

void expectSame(const std::vector<std::string>& figletArgs,
                const std::vector<std::string>& ourArgs,
                const std::string& input,
                const TempDir& dir,
                const std::string& peer = "figlet") {
  const ProcessOutput figlet = testing::runShell(command(peer, figletArgs), dir.path(), input);
  const ProcessOutput ours = testing::runShell(command("\"$CLI\"", ourArgs), dir.path(), input);
  ASSERT_EQ(figlet.status, 0) << figlet.err;
  ASSERT_EQ(ours.status, 0) << ours.err;
  EXPECT_EQ(ours.out, figlet.out) << peer << command("", figletArgs);
}

void expectSameAsFiglet(const Comparison& c, const TempDir& dir) {
  SCOPED_TRACE(c.what);
  // If this pair already differs, the font or the text is to blame and not the option under test.
  expectSame(c.without, c.oursWithout.empty() ? c.without : c.oursWithout, c.input, dir);
  expectSame(c.with, c.oursWith.empty() ? c.with : c.oursWith, c.input, dir);
}

// A zip archive holding the file `source` under `name`, as figlet's zipped fonts are made.
void writeZip(const std::string& archive, const std::string& name, const std::string& source) {
  // The ASSERT macros return from the function they are in, which is why this one returns void; a
  // failure is recorded, but the calling test carries on.
  const std::string text = testing::fileText(source);
  zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION),
            ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size())), ZIP_OK);
  // The entry has to be closed before the archive, since closing the archive writes the directory
  // that lists its entries.
  ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

TEST(CliFiglet, OptionsGiveFigletsBytes) {
  TempDir dir;
  const std::string fonts = QUILLON_FONT_DIR;
  // Fonts and texts both programs render alike: each line starts and ends as figlet's do.
  const std::vector<std::string> hi = {"-d", fonts, "-f", "Slant", "Hi there"};
  const std::vector<std::string> hello = {"-d", fonts, "-f", "Doom", "Hello"};
  auto plus = [](const std::vector<std::string>& option, std::vector<std::string> args) {
    args.insert(args.begin(), option.begin(), option.end());
    return args;
  };
  const std::vector<Comparison> cases = {
      {"centred", hi, plus({"-c", "-w", "60"}, hi)},
      {"right-justified", hi, plus({"-r", "-w", "60"}, hi)},
      {"kerning", hello, plus({"-k"}, hello)},
      {"full width", hello, plus({"-W"}, hello)},
      {"bundled flags", hello, {"-kcw70", "-d", fonts, "-fDoom", "Hello"}},
      {"a figlet font name", {"-d", fonts, "-f", "Slant", "Quillon"}, {"-f", "slant", "Quillon"}},
      {"a font folder",
       {"-d", fonts, "-f", "Doom", "Quillon"},
       {"-d", fonts, "-f", "Doom", "Quillon"},
       {"-f", "Doom", "Quillon"}},
      // Read right to left and then wrapped: the first figure line holds the first letters.
      {"right to left, wrapped",
       {"-d", fonts, "-f", "Bubble", "-r", "-w", "16", "abcdefghijkl"},
       {"-d", fonts, "-f", "Bubble", "-R", "-w", "16", "abcdefghijkl"}},
      {"paragraphs",
       {"-d", fonts, "-f", "3-D"},
       {"-p", "-d", fonts, "-f", "3-D"},
       {},
       {},
       "ab\nab\n"},
  };
  for (const Comparison& c : cases) {
    expectSameAsFiglet(c, dir);
  }
}

// Everything after a row's last visible cell dropped: the engine pads a narrower figure line to
// the width of the widest, figlet leaves it as it is.
std::string withoutTrailingBlanks(const std::string& art) {
  std::string out;
  std::size_t from = 0;
  while (from < art.size()) {
    const std::size_t end = std::min(art.find('\n', from), art.size());
    const std::size_t last = art.find_last_not_of(' ', end == from ? std::string::npos : end - 1);
    const std::size_t keep = last == std::string::npos || last < from ? from : last + 1;
    out.append(art, from, keep - from);
    out += art.substr(end, 1);
    from = end + 1;
  }
  return out;
}

// -c and -r move each figure line on its own, so that a short line is centred or ends at the
// right edge as figlet's does, not where the widest line puts it. Right-justified lines all end
// at the same column, which leaves the engine nothing to pad: the bytes are figlet's. Centred
// ones are figlet's up to the blanks the engine pads a narrower line with.
TEST(CliFiglet, JustifyMovesEachFigureLine) {
  TempDir dir;
  const std::string fonts = QUILLON_FONT_DIR;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* input;
    bool padded;  // the engine pads narrower lines: compared without the trailing blanks
  };
  const std::vector<Case> cases = {
      {"right, lines of a file", {"-r", "-w", "60"}, "Hi there\nab\nQuillon\n", false},
      {"right, a long word wrapped", {"-r", "-w", "50", "Quillonquillon"}, "", false},
      {"right, an empty line", {"-r", "-w", "40"}, "ab\n\nHi\n", false},
      {"centred, lines of a file", {"-c", "-w", "60"}, "Hi there\nab\nQuillon\n", true},
      {"centred, odd width", {"-c", "-w", "61"}, "Hi there\nab\nx\n", true},
      {"centred, a long word wrapped", {"-c", "-w", "50", "Quillonquillon"}, "", true},
  };
  // From a file (measured first), from a pipe (padded as the art grows) and into --output.
  const std::vector<std::pair<const char*, const char*>> roads = {
      {"", ""}, {"cat | ", ""}, {"", " --output out.txt && cat out.txt && echo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"-d", fonts, "-f", "Doom"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessOutput figlet = testing::runShell(command("figlet", args), dir.path(), c.input);
    ASSERT_EQ(figlet.status, 0) << figlet.err;
    for (const auto& [before, after] : roads) {
      SCOPED_TRACE(std::string(before) + "quillon-cli" + after);
      const ProcessOutput ours = testing::runShell(
          std::string(before) + command("\"$CLI\"", args) + after, dir.path(), c.input);
      ASSERT_EQ(ours.status, 0) << ours.err;
      if (c.padded) {
        EXPECT_NE(ours.out, figlet.out);
        EXPECT_EQ(withoutTrailingBlanks(ours.out), withoutTrailingBlanks(figlet.out));
      } else {
        EXPECT_EQ(ours.out, figlet.out);
      }
    }
  }
}

// -C reads figlet's control files: our own small ones and those Debian's figlet ships, on
// texts whose characters the font draws, given as words and on standard input (streamed).
TEST(CliFiglet, ControlFilesMapAsFigletDoes) {
  TempDir dir;
  dir.file("range.flc", "flc2a\nt a-c X\n");
  dir.file("stages.flc", "flc2a\nt a b\nt a c\nf\nt b Q\n");
  dir.file("codes.flc",
           "flc2a\n# codes in three bases\nt \\65 z\nt \\0x42 y\nt \\0103 x\n"
           "t \\  _\n0x64 0x65\n");
  dir.file("bare.flc", "t o 0\n");  // no signature; named without its suffix
  const std::string fonts = QUILLON_FONT_DIR;
  const std::string shipped = "/usr/share/figlet/";
  const std::vector<std::vector<std::string>> controls = {
      {"-C", "range.flc"},
      {"-C", "stages.flc"},
      {"-C", "codes.flc"},
      {"-C", "bare"},
      {"-C", "range.flc", "-C", "stages.flc"},       // applied in order
      {"-C", "range.flc", "-N", "-C", "codes.flc"},  // -N forgets those before it
      {"-C", shipped + "upper.flc"},
      {"-C", shipped + "646-de.flc"},
      {"-C", shipped + "8859-2.flc"},
      {"-C", shipped + "koi8r.flc"},
  };
  for (const std::vector<std::string>& control : controls) {
    for (const bool words : {true, false}) {
      std::vector<std::string> args = {"-d", fonts, "-f", "Slant"};
      args.insert(args.end(), control.begin(), control.end());
      if (words) {
        args.push_back("abc ABC do{|}");
      }
      SCOPED_TRACE(command("", args));
      expectSame(args, args, words ? "" : "abc ABC do{|}\n", dir);
    }
  }
}

// A one-row font that draws each ASCII character as itself and each of `codes` as its code in
// hexadecimal ("<30A2>"), so that the art shows which character each byte was read as.
void writeCodeFont(const std::filesystem::path& path, const std::vector<char32_t>& codes) {
  std::ofstream font(path, std::ios::binary);
  font << "flf2a$ 1 1 12 -1 0\n";
  for (int code = 32; code < 127 + 7; ++code) {
    const char c = code == 32 ? '$' : code >= 127 ? '?' : static_cast<char>(code);
    const char end = c == '@' ? '#' : '@';
    font << c << end << end << '\n';
  }
  char label[32];
  for (const char32_t code : codes) {
    std::snprintf(label, sizeof label, "0x%X x\n<%X>@@\n", static_cast<unsigned>(code),
                  static_cast<unsigned>(code));
    font << label;
  }
}

// -C's encodings read the input's bytes as figlet does: figlet's own jis0201.flc and hz.flc, and
// files of our own whose translations make each G set's characters ones the font labels.
TEST(CliFiglet, ControlFileEncodingsReadAsFigletDoes) {
  TempDir dir;
  std::vector<char32_t> codes = {0xE9, 0xA5, 0x203E, 0x3021, 0x4142, 0x8140, 0x889F, 0xE040};
  for (char32_t code = 0x30A1; code <= 0x30FC; ++code) {
    codes.push_back(code);  // katakana, as jis0201.flc maps them
  }
  for (const auto& [from, last] : {std::pair{U'\uE121', U'\uE17E'},
                                   {U'\uE221', U'\uE27E'},
                                   {U'\uE3A0', U'\uE3FF'},
                                   {U'\uE421', U'\uE47E'}}) {
    for (char32_t code = from; code <= last; ++code) {
      codes.push_back(code);
    }
  }
  writeCodeFont(dir.path() / "codes.flf", codes);
  // G2 the 94 set I, G1 the 94x94 set B (its row 0x30); ESC designations bring the 94 set J and
  // the 96 set M. figlet takes the blank after a g line's "96" for the set's final character
  // ("g 1 96 M" designates the set " "), so 96 sets are compared as ESC designates them.
  dir.file("sets.flc",
           "flc2a\ng 2 94 I\ng 1 94x94 B\n"
           "t \\0x490021-\\0x49007E \\0xE121-\\0xE17E\n"
           "t \\0x4A0021-\\0x4A007E \\0xE221-\\0xE27E\n"
           "t \\0x4D00A0-\\0x4D00FF \\0xE3A0-\\0xE3FF\n"
           "t \\0x423021-\\0x42307E \\0xE421-\\0xE47E\n");
  dir.file("right2.flc", "flc2a\ng R 2\n");
  // G0 the 94 set I, G2 J read by the left half, G3 the 94x94 set B.
  dir.file("left2.flc",
           "flc2a\ng 3 94x94 B\ng 2 94 J\ng 0 94 I\ng L 2\n"
           "t \\0x490021-\\0x49007E \\0xE121-\\0xE17E\n"
           "t \\0x4A0021-\\0x4A007E \\0xE221-\\0xE27E\n"
           "t \\0x423021-\\0x42307E \\0xE421-\\0xE47E\n");
  dir.file("sjis.flc", "flc2a\nj\n");
  dir.file("dbcs.flc", "flc2a\nb\n");
  const std::string shipped = "/usr/share/figlet/";
  const struct {
    const char* what;
    std::vector<std::string> control;
    std::string text;
  } cases[] = {
      {"JIS Roman and katakana", {"-C", shipped + "jis0201.flc"}, "Hi \xB1\xB2\xB3 \\~"},
      {"SO and SI",
       {"-C", shipped + "jis0201.flc"},
       "Hi \x0E"
       "123\x0F ab"},
      {"ESC ( I and ESC ( J", {"-C", shipped + "jis0201.flc"}, "Hi\x1B(I123\x1B(J ab"},
      {"HZ's GB pairs, found by name in figlet's folder", {"-C", "hz"}, "A~{0!AB"},
      {"HZ's ~~ and joined lines", {"-C", shipped + "hz.flc"}, "x~~y~\nz"},
      {"single shifts into G2 and G3",
       {"-C", "sets.flc"},
       "a\x1BN1b\x8E"
       "2\x1B/M\x1BO\xC1\x8F\xE1"},
      {"SO into a 94x94 set",
       {"-C", "sets.flc"},
       "\x0E"
       "0!0\"\x0F a"},
      {"locking shifts",
       {"-C", "sets.flc"},
       "\x1B/M\x1Bn12\x1Bo\xC1\x0F"
       "3\x1B|\xC1\x1B}\xB1"},
      {"ESC designations",
       {"-C", "sets.flc"},
       "\x1B(I1\x1B(B1\x1B$B0!\x1B(Bx\x1B-M\xC1\x1B)J\x0E"
       "A"},
      {"g L, and the 94 and 94x94 sets of G0, G2 and G3",
       {"-C", "left2.flc"},
       "1\x0F"
       "1\x8F"
       "0!\x1Bn2"},
      {"g R from a second file", {"-C", "sets.flc", "-C", "right2.flc"}, "x\xB1\xB2"},
      {"utf8 after an encoding reads UTF-8 again",
       {"-C", shipped + "jis0201.flc", "-C", "utf8"},
       "\xC3\xA9"},
      {"Shift-JIS", {"-C", "sjis.flc"}, "A\x81\x40\x88\x9F\xE0\x40"},
      {"DBCS", {"-C", "dbcs.flc"}, "A\x81\x40\x88\x9F\xE0\x40"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-w", "500", "-f", "codes.flf"};
    args.insert(args.end(), c.control.begin(), c.control.end());
    SCOPED_TRACE(std::string(c.what) + ":" + command("", args));
    expectSame(args, args, c.text + "\n", dir);  // a file: measured, then read again
    std::vector<std::string> words = args;
    words.push_back(c.text);
    expectSame(words, words, "", dir);
    const ProcessOutput figlet =
        testing::runShell(command("figlet", args), dir.path(), c.text + "\n");
    const ProcessOutput piped =
        testing::runShell("cat | " + command("\"$CLI\"", args), dir.path(), c.text + "\n");
    EXPECT_EQ(piped.out, figlet.out);
  }
  // A name alone is looked for in $FIGLET_FONTDIR as figlet looks there.
  std::filesystem::create_directory(dir.path() / "figlet");
  dir.file("figlet/upper-x.flc", "flc2a\nt a-z A-Z\n");
  const ProcessOutput found =
      testing::runShell("FIGLET_FONTDIR=figlet \"$CLI\" -f codes.flf -C upper-x ab", dir.path());
  EXPECT_EQ(found.out, "AB\n") << found.err;
  // figlet passes over a line it cannot read; here it is refused by its number.
  dir.file("bad.flc", "flc2a\ng 0 94 J\ng 4 94 I\n");
  const ProcessOutput bad = testing::runShell("\"$CLI\" -C bad.flc x", dir.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("The control file 'bad.flc', line 3: 'g' needs a G set"),
            std::string::npos)
      << bad.err;
}

// toilet's options against toilet itself, on its own fonts (which we read by their paths):
// first the font and text alone, then with the option.
TEST(CliToilet, OptionsGiveToiletsBytes) {
  TempDir dir;
  const std::string fonts = "/usr/share/figlet/";
  struct Case {
    const char* what;
    std::vector<std::string> toilet;
    std::vector<std::string> ours;
  };
  const std::vector<Case> cases = {
      {"a font alone", {"-f", "mono9", "Hi"}, {"-f", fonts + "mono9.tlf", "Hi"}},
      {"flipped",
       {"-f", "mono9", "-F", "flip", "Hi"},
       {"-f", fonts + "mono9.tlf", "-F", "flip", "Hi"}},
      {"box-drawing letters",
       {"-f", "future", "Hi there"},
       {"-f", fonts + "future.tlf", "Hi there"}},
      // The turning filters turn the characters too: / and \, ( and ), ▀ and ▄, ┏ and ┗.
      {"flipped box drawing",
       {"-f", "future", "-F", "flip", "Hi there"},
       {"-f", fonts + "future.tlf", "-F", "flip", "Hi there"}},
      {"flopped",
       {"-f", "mini", "-F", "crop:flop", "ab/("},
       {"-f", fonts + "mini.flf", "-F", "crop:flop", "ab/("}},
      {"flopped blocks",
       {"-f", "mono9", "-F", "crop:flop", "ab/("},
       {"-f", fonts + "mono9.tlf", "-F", "crop:flop", "ab/("}},
      {"half turned",
       {"-f", "future", "-F", "crop:180", "ab/(Hi"},
       {"-f", fonts + "future.tlf", "-F", "crop:180", "ab/(Hi"}},
      {"flopped and flipped",
       {"-f", "mini", "-F", "crop:flop:flip", "ab/("},
       {"-f", fonts + "mini.flf", "-F", "crop:flop:flip", "ab/("}},
      {"cropped to a rectangle",
       {"-f", "mini", "-F", "crop", "ab/("},
       {"-f", fonts + "mini.flf", "-F", "crop", "ab/("}},
      // toilet's colour filters, into a pipe as asked for by name.
      {"metal",
       {"-f", "mono9", "-F", "metal", "Hi"},
       {"-f", fonts + "mono9.tlf", "-F", "metal", "Hi"}},
      {"--metal",
       {"-f", "future", "--metal", "Hi there"},
       {"-f", fonts + "future.tlf", "--metal", "Hi there"}},
      {"gay",
       {"-f", "future", "-F", "gay", "Hi there"},
       {"-f", fonts + "future.tlf", "-F", "gay", "Hi there"}},
      {"--gay on blocks",
       {"-f", "smblock", "--gay", "Quillon"},
       {"-f", fonts + "smblock.tlf", "--gay", "Quillon"}},
      {"cropped, then coloured",
       {"-f", "mini", "-F", "crop:gay", "ab/("},
       {"-f", fonts + "mini.flf", "-F", "crop:gay", "ab/("}},
      {"flipped, then metal",
       {"-f", "future", "-F", "flip:metal", "Hi"},
       {"-f", fonts + "future.tlf", "-F", "flip:metal", "Hi"}},
      {"UTF-8 export",
       {"-f", "smblock", "-E", "utf8", "Hi"},
       {"-f", fonts + "smblock.tlf", "-E", "utf8", "Hi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectSame(c.toilet, c.ours, "", dir, "toilet");
  }
  // A colour filter asked for by name colours a pipe, as toilet's does; NO_COLOR and
  // --color never keep it plain.
  for (const char* filter : {"-F gay", "--gay", "-F metal", "--metal"}) {
    SCOPED_TRACE(filter);
    const ProcessOutput toilet =
        testing::runShell(std::string("toilet -f mono9 ") + filter + " Hi | cat", dir.path());
    const ProcessOutput ours =
        testing::runShell(std::string("\"$CLI\" -f Mini ") + filter + " Hi | cat", dir.path());
    EXPECT_NE(toilet.out.find("\x1b["), std::string::npos);
    EXPECT_NE(ours.out.find("\x1b["), std::string::npos);
    for (const char* plain : {"NO_COLOR=1 \"$CLI\" -f Mini ", "\"$CLI\" --color never -f Mini "}) {
      const ProcessOutput kept =
          testing::runShell(std::string(plain) + filter + " Hi | cat", dir.path());
      EXPECT_EQ(kept.out.find("\x1b["), std::string::npos) << plain;
    }
  }
  EXPECT_EQ(testing::runShell("\"$CLI\" -f Mini -e rainbow Hi | cat", dir.path()).out.find("\x1b["),
            std::string::npos);
}

// A font whose every ASCII character is drawn as itself, one cell wide, on `rows` rows (the
// lower rows in capitals), so that the turned art shows which cells toilet turns together.
void writeCellFont(const std::filesystem::path& path, int rows) {
  std::ofstream font(path, std::ios::binary);
  font << "flf2a\x01 " << rows << ' ' << rows << " 4 -1 0\n";
  // toilet wants the seven German letters after ASCII; they are blank here.
  for (int code = 32; code < 127 + 7; ++code) {
    for (int row = 0; row < rows; ++row) {
      const char c = code >= 127 ? ' '
                     : row == 0  ? static_cast<char>(code)
                                 : static_cast<char>(std::toupper(code));
      const char end = c == '@' ? '#' : '@';
      font << (c == ' ' ? '\x01' : c) << end << (row == rows - 1 ? std::string(1, end) : "")
           << '\n';
    }
  }
}

TEST(CliToilet, QuarterTurnsGiveToiletsBytes) {
  TempDir dir;
  writeCellFont(dir.path() / "cells.flf", 1);
  writeCellFont(dir.path() / "tall.flf", 2);
  const std::string fonts = "/usr/share/figlet/";
  // Every pair toilet turns, at even and odd columns, and single cells left at the end.
  const std::string pairs =
      "|| -- /\\ \\/ |/ \\| /| |\\ _| |_ (_ _) __ ..:''-.,-_,`-' ( ) { } < > v V";
  struct Case {
    const char* what;
    std::vector<std::string> toilet;
    std::vector<std::string> ours;
  };
  std::vector<Case> cases;
  for (const std::string turn : {"left", "right"}) {
    const std::vector<Case> each = {
        {"one cell", {"-f", "cells", "-F", turn, "a"}, {"-f", "cells.flf", "-F", turn, "a"}},
        {"one pair", {"-f", "cells", "-F", turn, "ab"}, {"-f", "cells.flf", "-F", turn, "ab"}},
        {"odd width",
         {"-f", "cells", "-F", turn, "abcde"},
         {"-f", "cells.flf", "-F", turn, "abcde"}},
        {"two rows, odd", {"-f", "tall", "-F", turn, "abc"}, {"-f", "tall.flf", "-F", turn, "abc"}},
        {"two rows, even",
         {"-f", "tall", "-F", turn, "abcd"},
         {"-f", "tall.flf", "-F", turn, "abcd"}},
        {"turned pairs",
         {"-f", "cells", "-F", turn, pairs},
         {"-f", "cells.flf", "-F", turn, pairs}},
        {"turned pairs, shifted",
         {"-f", "cells", "-F", turn, "x" + pairs},
         {"-f", "cells.flf", "-F", turn, "x" + pairs}},
        // mini's art starts a column further left in toilet; cropped, the two agree.
        {"a font with ( ) / \\ _",
         {"-f", "mini", "-F", "crop:" + turn, "ab/(Hi"},
         {"-f", fonts + "mini.flf", "-F", "crop:" + turn, "ab/(Hi"}},
        {"blocks",
         {"-f", "mono9", "-F", turn, "Hi"},
         {"-f", fonts + "mono9.tlf", "-F", turn, "Hi"}},
        {"box drawing",
         {"-f", "future", "-F", turn, "Hi there"},
         {"-f", fonts + "future.tlf", "-F", turn, "Hi there"}},
        {"turned twice",
         {"-f", "mini", "-F", "crop:" + turn + ":" + turn, "Quillon"},
         {"-f", fonts + "mini.flf", "-F", "crop:" + turn + ":" + turn, "Quillon"}},
        {"then flipped",
         {"-f", "smblock", "-F", turn + ":flip", "Hi"},
         {"-f", fonts + "smblock.tlf", "-F", turn + ":flip", "Hi"}},
    };
    cases.insert(cases.end(), each.begin(), each.end());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // toilet finds the fixtures in the test's folder, and its own fonts by name.
    std::vector<std::string> toilet = {"-w", "1000"};
    if (c.ours[1].find('/') == std::string::npos) {
      toilet.insert(toilet.end(), {"-d", dir.path().string()});
    }
    toilet.insert(toilet.end(), c.toilet.begin(), c.toilet.end());
    std::vector<std::string> ours = {"-w", "1000"};
    ours.insert(ours.end(), c.ours.begin(), c.ours.end());
    expectSame(toilet, ours, "", dir, "toilet");
  }
}

TEST(CliFiglet, ZippedFontGivesTheSameArt) {
  TempDir dir;
  const std::string fonts = QUILLON_FONT_DIR;
  std::filesystem::create_directory(dir.path() / "zipped");
  writeZip((dir.path() / "zipped" / "Slant.flf").string(), "Slant.flf", fonts + "/Slant.flf");
  const std::string zipped = (dir.path() / "zipped").string();
  // The first list reads the plain folder and the second the zipped one, so both programs must
  // unpack the font to agree.
  expectSameAsFiglet({"zipped against unzipped",
                      {"-d", fonts, "-f", "Slant", "Zip me"},
                      {"-d", zipped, "-f", "Slant", "Zip me"}},
                     dir);
  // Here the zipped font is named as a file instead of being found through -d, and the result is
  // compared with our own art from the unzipped file.
  const ProcessOutput unpacked =
      testing::runShell("\"$CLI\" -f zipped/Slant.flf 'Zip me'", dir.path());
  const ProcessOutput plain =
      testing::runShell(command("\"$CLI\"", {"-f", fonts + "/Slant.flf", "Zip me"}), dir.path());
  EXPECT_EQ(unpacked.status, 0) << unpacked.err;
  EXPECT_EQ(unpacked.out, plain.out);
}

}  // namespace
}  // namespace quillon::cli
