#include "cli/control_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::cli {
namespace {

// Control files written from figlet's file format, each with what it makes of one text.
TEST(ControlFile, TranslatesAsFigletsCommandsSay) {
  const struct {
    const char* what;
    const char* file;
    const char* text;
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
    ASSERT_TRUE(translation.add(c.file, "x.flc").ok());
    EXPECT_EQ(translation.apply(c.text), c.expected);
  }
}

TEST(ControlFile, FilesApplyInTheOrderGiven) {
  CharTranslation translation;
  ASSERT_TRUE(translation.add("flc2a\nt a b\n", "one.flc").ok());
  ASSERT_TRUE(translation.add("flc2a\nt b c\n", "two.flc").ok());
  EXPECT_EQ(translation.apply("ab"), "cc");
}

TEST(ControlFile, BadLinesAreNamed) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"flc2a\nt a\n",
       "The control file 'x.flc', line 2: 't' needs a character and what it becomes."},
      {"flc2a\nt z-a A\n", "line 2: 't' needs a character and what it becomes."},
      {"flc2a\nt \\0x110000 a\n", "line 2: 't' needs"},
      {"flc2a\n# ok\nxyz\n", "line 3: not a command of a control file."},
      {"flc2a\nh\n",
       "line 2: 'h' switches to an input encoding other than UTF-8, which is the only one read "
       "here."},
      {"flc2a\ng 0 94 J\n", "line 2: 'g' switches"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CharTranslation translation;
    const Result<void> added = translation.add(c.file, "x.flc");
    ASSERT_FALSE(added.ok());
    EXPECT_NE(added.error().message.find(c.message), std::string::npos) << added.error().message;
  }
}

}  // namespace
}  // namespace quillon::cli
