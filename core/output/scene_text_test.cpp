/*
 * Checks the exact bytes the three builders return, with and without a record, and the report of
 * characters that CP437 lacks. The expected record is built from literal fields and does not go
 * through sauceFor, so a wrong field there shows up as a byte difference. Its byte layout comes
 * from encodeSauceRecord and is not tested here.
 */
#include "core/output/scene_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::output {
namespace {

const ReleaseInfo Release{"Logo", "Ann", "Quill", "20270103"};

// The record these files must carry, spelled out field by field.
std::string record(std::uint16_t width, std::uint16_t lines, std::uint32_t size) {
  // The 0x1A in front is the DOS end-of-file character, which stands between the text and the
  // record.
  return "\x1A" + encodeSauceRecord({.title = "Logo",
                                     .author = "Ann",
                                     .group = "Quill",
                                     .date = "20270103",
                                     .fileSize = size,
                                     .dataType = SauceDataTypeCharacter,
                                     .fileType = SauceFileTypeAscii,
                                     .width = width,
                                     .lines = lines,
                                     .letterSpacing = SauceLetterSpacing::EightPixel,
                                     .aspectRatio = SauceAspectRatio::Square});
}

TEST(SceneText, WritesCp437WithCrLfAndTheRecordEachFormatTakes) {
  const std::string framed = "╔══╗\n║Hi║\n╚══╝";
  const std::string bytes = "\xC9\xCD\xCD\xBB\r\n\xBAHi\xBA\r\n\xC8\xCD\xCD\xBC";
  struct Case {
    const char* name;
    SceneFile file;
    std::string bytes;
  };
  // The size passed to record() counts the body alone, without the 0x1A and the record: three rows
  // of four characters and two CR LF pairs give 4+2+4+2+4 = 16, and "ab", CR LF, "cd" give 6.
  // Narrow art still names 80 columns.
  const Case cases[] = {
      {"NFO: plain text", buildNfo(framed, Release), bytes},
      {"NFO with a record when asked", buildNfo(framed, Release, true), bytes + record(80, 3, 16)},
      {"ASC: a record by default", buildAsc(framed, Release), bytes + record(80, 3, 16)},
      {"ASC without a record", buildAsc(framed, Release, false), bytes},
      {"FILE_ID.DIZ: plain text", buildDiz("ab\ncd", Release), "ab\r\ncd"},
      {"FILE_ID.DIZ with a record", buildDiz("ab\ncd", Release, true),
       "ab\r\ncd" + record(80, 2, 6)},
      {"empty art", buildNfo("", Release), ""},
      {"a wide art names its own width", buildAsc(std::string(100, 'x'), Release),
       std::string(100, 'x') + record(100, 1, 100)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.bytes, c.bytes) << c.name;
    EXPECT_TRUE(c.file.report.clean()) << c.name;
  }
}

TEST(SceneText, ReportsWhatCp437CouldNotKeep) {
  const SceneFile file = buildNfo("╭━╮\n😀", Release);
  EXPECT_EQ(file.bytes, "\xDA\xCD\xBF\r\n?");
  EXPECT_EQ(file.report.substitutedCount(), 3U);
  EXPECT_EQ(file.report.missing, (std::vector<Cp437Change>{{U'😀', std::nullopt, 1, 2, 1}}));
}

TEST(SceneText, FileIdDizKeepsBoxDrawingInCp437) {
  // Plain ASCII is the target's demand, checked by the faces; the file still keeps the picture.
  EXPECT_EQ(buildDiz("┌─┐", Release).bytes, "\xDA\xC4\xBF");
}

}  // namespace
}  // namespace quillon::output
