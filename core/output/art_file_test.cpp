/*
 * Gives readArtFile short byte strings and compares the text, encoding, width or error it returns.
 * The table holds files without a SAUCE record, the next test builds files with one through
 * appendSauce, and the last tries both sides of the size limit.
 */
#include "core/output/art_file.h"

#include <gtest/gtest.h>

#include "core/output/sauce.h"

namespace quillon::output {
namespace {

// In the cursor case ░ lands in column 2 of the second row and leaves the cursor at 3; one row up
// and five columns right is column 8, so "!" follows the two blocks after six spaces.
TEST(ArtFiles, OpenAsTheirEncodingAndKindSay) {
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    const char* art;
    const char* encoding;
  } cases[] = {
      {"CP437 with CR LF", "logo.nfo", "\xC9\xCD\xBB\r\n\xC8\xCD\xBC\r\n", "╔═╗\n╚═╝", "CP437"},
      {"CP437 control bytes as pictures", "a.diz", "\x03 \xB0\xB1\xB2\xDB", "♥ ░▒▓█", "CP437"},
      {"UTF-8 with trailing spaces kept", "note.txt", "\xEF\xBB\xBFH\xC3\xA9  \n\xE2\x96\x88\n",
       "Hé  \n█", "UTF-8"},
      {"a lone CR ends a line", "old.asc", "a\rb", "a\nb", "UTF-8"},
      {"nothing after a DOS end of file", "x.txt", "art\x1Agarbage", "art", "UTF-8"},
      {"colours go, cursor moves apply", "logo.ans",
       "\x1B[0;1;31m\xDB\xDB\x1B[0m\r\n\x1B[2C\xB0\x1B[1A\x1B[5C!\r\n\r\n", "██      !\n  ░",
       "CP437"},
      {"a position and a clear", "screen.ans", "junk\x1B[2J\x1B[2;3HX\x1B[1;1Hab\x1B[s\x1B[u\x1B[K",
       "ab\n  X", "UTF-8"},
      {"an escape in a text file is played too", "x.txt", "\x1B[1mBold\x1B[0m", "Bold", "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<OpenedArt> opened = readArtFile(c.name, c.bytes);
    // Stops the test on a failure, because the lines below read the opened value.
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(opened->art, c.art);
    EXPECT_EQ(opened->encoding, c.encoding);
  }
}

TEST(ArtFiles, TheSauceRecordIsStrippedAndGivesTheWidth) {
  SauceRecord record;
  record.title = "Logo";
  record.width = 4;
  record.fileType = SauceFileTypeAnsi;
  record.comments = {"made for a test"};
  const std::string file = appendSauce("\x1B[1m\xDB\xDB\xDB\xDB\xDB\xDB", record);
  Result<OpenedArt> ansi = readArtFile("wide.ans", file);
  ASSERT_TRUE(ansi);
  EXPECT_EQ(ansi->width, 4);
  EXPECT_EQ(ansi->art, "████\n██");  // wrapped at the record's four columns
  // Bytes that would also read as UTF-8 are CP437 in a file with a record.
  Result<OpenedArt> nfo = readArtFile("logo.nfo", appendSauce("\xDB\xB2 x", record));
  ASSERT_TRUE(nfo);
  EXPECT_EQ(nfo->art, "█▓ x");
  // Without a record the same two bytes are one valid UTF-8 character, so the text comes back byte
  // for byte.
  EXPECT_EQ(readArtFile("logo.nfo", "\xDB\xB2 x")->art, "\xDB\xB2 x");
}

TEST(ArtFiles, AFileTooLargeIsRefused) {
  Result<OpenedArt> huge = readArtFile("big.txt", std::string(ArtFileMaxBytes + 1, 'x'));
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().message, "The file is larger than 1 MiB, more than an art file holds.");
  // A file of exactly the limit still opens; the one refused above is a single byte longer.
  EXPECT_TRUE(readArtFile("big.txt", std::string(ArtFileMaxBytes, 'x')));
  EXPECT_EQ(readArtFile("empty.txt", "")->art, "");
}

}  // namespace
}  // namespace quillon::output
