/*
 * Gives CharTranslation control files written as strings and checks either the UTF-8 text it then
 * makes or the message it refuses them with. The cases sit in tables, and each one builds a new
 * CharTranslation, because add() gathers stages and encoding rules from file to file and would
 * carry them into the next case. SCOPED_TRACE names the case, since the cases of a table fail on
 * the same lines.
 */
#include "cli/control_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::cli {
namespace {

// Control files written from figlet's file format, each with what it makes of one text.
TEST(ControlFile, TranslatesAsFigletsCommandsSay) {
  // The stage rules in numbers: with "t a b" and "t b c" in one stage, "ab" becomes "bc", since a
  // character is translated once per stage. With "f" between them the second stage sees "bb" and
  // makes "cc". In "t a-c X" the target counts up with the range, so a, b and c become X, Y and Z
  // while d stays.
  const struct {
    const char* what;
    const char* file;
    const char* text;
    // UTF-8 bytes. A literal is split where a hexadecimal digit follows an escape: "\x84b" would
    // be read as one escape, not as a byte and a "b".
    const char* expected;
  } cases[] = {
      {"a range", "flc2a\nt a-z A-Z\n", "Hello, world", "HELLO, WORLD"},
      {"a range onto its first character", "flc2a\nt a-c X\n", "abcd", "XYZd"},
      {"the first translation wins", "flc2a\nt a b\nt a c\n", "ab", "bb"},
      {"no chain within a stage", "flc2a\nt a b\nt b c\n", "ab", "bc"},
      {"f starts a stage on the last one's result", "flc2a\nt a b\nf\nt b c\n", "ab", "cc"},
      {"decimal, hexadecimal and octal codes", "flc2a\nt \\65 z\nt \\0x42 y\nt \\0103 x\n", "ABCD",
       "zyxD"},
      {"an escaped blank", "flc2a\nt \\  _\n", "a b", "a_b"},
      {"lines of two codes", "flc2a\n0x61\t0x0104\t# A WITH OGONEK\n", "ab",
       "\xC4\x84"
       "b"},
      {"ranges of codes without a command", "flc2a\n\\0x03B1-\\0x03B3 \\0x0391-\\0x0393\n",
       "\xCE\xB1\xCE\xB3", "\xCE\x91\xCE\x93"},
      {"no signature, comments, blank lines and u", "# comment\n\nu\nt x y\r\n", "x", "y"},
      // figlet's negative codes name characters of its own; as code points they are none.
      {"negative codes", "flc2a\nt \\-252-\\-250 \\-255-\\-253\nt a \\-1\n", "abc", "bc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharTranslation translation;
    // ASSERT ends the test here, so that apply() is not judged on a file that was only partly
    // taken in.
    ASSERT_TRUE(translation.add(c.file, "x.flc").ok());
    EXPECT_EQ(translation.apply(c.text), c.expected);
  }
}

// A file's lines form a stage of their own even without "f": a becomes b in the first and then c
// in the second. The opposite order would give "bc".
TEST(ControlFile, FilesApplyInTheOrderGiven) {
  CharTranslation translation;
  ASSERT_TRUE(translation.add("flc2a\nt a b\n", "one.flc").ok());
  ASSERT_TRUE(translation.add("flc2a\nt b c\n", "two.flc").ok());
  EXPECT_EQ(translation.apply("ab"), "cc");
}

// The encodings' own rules are input_encoding_test's; here what the lines choose.
TEST(ControlFile, EncodingLinesChooseHowTheInputIsRead) {
  const struct {
    const char* what;
    std::vector<const char*> files;
    const char* text;
    const char* expected;
  } cases[] = {
      {"g lines, then codes of their sets mapped to Unicode",
       {"flc2a\ng 0 94 J\ng 1 94 I\ng L 0\ng R 1\n0x4A0041 0x61\n0x490031 0x30A2\n"},
       "A\xB1",
       "a\xE3\x82\xA2"},
      {"a set's code left unmapped is drawn by nothing", {"flc2a\ng 0 94 J\n"}, "AB", ""},
      {"no space needed, and a half set by g",
       {"flc2a\ng0 94 J\ngR 0\nt \\0x4A0041 x\n"},
       "A\xC1",
       "xx"},
      // figlet would take the blank after "96" for the final character.
      {"a 96 set by a g line, read by the right half", {"g 1 96 M\n0x4D00C1 0x78\n"}, "\xC1", "x"},
      {"a 94x94 set by a g line, read by the left half",
       {"g 3 94x94 B\ng L 3\n0x423021 0x79\n"},
       "0!",
       "y"},
      {"HZ, then translations of its codes",
       {"flc2a\nh\nt \\0x3021 \\0x554A\n"},
       "a~{0!~}b",
       "a\xE5\x95\x8A"
       "b"},
      {"Shift-JIS", {"j\n"}, "\x81\x40", "\xE8\x85\x80"},
      {"DBCS", {"b\n"}, "\x81\x40", "\xE8\x85\x80"},
      {"the last encoding named wins, in one file", {"flc2a\nh\nu\n"}, "~~\xC3\xA9", "~~\xC3\xA9"},
      // "g 0 94 B" is ASCII, as ESC ( B is; figlet gives a g line's "B" codes of their own
      // (0x420041 for "A"), which no file maps.
      {"the last encoding named wins, over files",
       {"h\n", "u\n", "g 0 94 B\n"},
       "A\xC1",
       "A\xC3\x81"},
      {"g lines of files before add up",
       {"g 0 94 J\n", "g 1 94 I\n0x490041 0x41\n"},
       "\x0E"
       "A",
       "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharTranslation translation;
    // One translation takes the files in order, so a later file adds to or replaces the encoding
    // chosen before it.
    for (const char* file : c.files) {
      ASSERT_TRUE(translation.add(file, "x.flc").ok());
    }
    EXPECT_EQ(translation.apply(c.text), c.expected);
  }
}

TEST(ControlFile, BadLinesAreNamed) {
  const struct {
    const char* file;
    // Looked for anywhere in the error, so a short piece is enough once one case has pinned the
    // full text. The line number counts the signature, comments and blank lines too.
    const char* message;
  } cases[] = {
      {"flc2a\nt a\n",
       "The control file 'x.flc', line 2: 't' needs a character and what it becomes."},
      {"flc2a\nt z-a A\n", "line 2: 't' needs a character and what it becomes."},
      {"flc2a\nt \\0x110000 a\n", "line 2: 't' needs"},
      {"flc2a\n# ok\nxyz\n", "line 3: not a command of a control file."},
      // Only ISO 2022 reads codes beyond Unicode's, and only after the g lines that choose it.
      {"flc2a\nt \\0x4A0041 a\ng 0 94 J\n", "line 2: 't' needs"},
      {"flc2a\ng 4 94 J\n",
       "The control file 'x.flc', line 2: 'g' needs a G set (0 to 3), 94, 96 or 94x94 and the "
       "set's final character (\"g 1 94 I\"), or L or R and the G set that half reads (\"g R "
       "1\")."},
      {"flc2a\ng 0 95 J\n", "line 2: 'g' needs"},
      {"flc2a\ng 0 94\n", "line 2: 'g' needs"},
      {"flc2a\ng 1 94 JK\n", "line 2: 'g' needs"},
      {"flc2a\ng 0 94 \x01\n", "line 2: 'g' needs"},
      {"flc2a\ng L 4\n", "line 2: 'g' needs"},
      {"flc2a\ng R\n", "line 2: 'g' needs"},
      {"flc2a\ng X 0\n", "line 2: 'g' needs"},
      {"flc2a\n\ng\n", "line 3: 'g' needs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CharTranslation translation;
    const Result<void> added = translation.add(c.file, "x.flc");
    // The next line reads the error, which exists only if add() failed.
    ASSERT_FALSE(added.ok());
    EXPECT_NE(added.error().message.find(c.message), std::string::npos) << added.error().message;
  }
}

}  // namespace
}  // namespace quillon::cli
