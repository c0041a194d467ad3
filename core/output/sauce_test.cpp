#include "core/output/sauce.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::output {
namespace {

using namespace std::string_literals;

std::string spaces(std::size_t n) {
  return std::string(n, ' ');
}

TEST(SauceRecord, IsLaidOutByteForByte) {
  const SauceRecord record{.title = "Logo",
                           .author = "Ann",
                           .group = "Quill",
                           .date = "20270103",
                           .fileSize = 0x01020304,
                           .fileType = SauceFileTypeAnsi,
                           .width = 80,
                           .lines = 0x0102,
                           .iceColours = true,
                           .aspectRatio = SauceAspectRatio::Stretch,
                           .comments = {"one"}};
  const std::string expected = "SAUCE00"s + "Logo" + spaces(31) + "Ann" + spaces(17) + "Quill" +
                               spaces(15) + "20270103" + "\x04\x03\x02\x01"s + "\x01\x01"s +
                               "\x50\x00"s + "\x02\x01"s + "\x00\x00\x00\x00"s +
                               "\x01"s +  // one comment line
                               "\x0B"s +  // iCE, 8-pixel spacing, stretch
                               "IBM VGA" + std::string(15, '\0');
  EXPECT_EQ(encodeSauceRecord(record), expected);
}

TEST(SauceRecord, FollowsTheContentAfterAnEndOfFileByteWithItsComments) {
  const std::string file = appendSauce("Hi\r\n", {.title = "T", .comments = {"first", "second"}});
  ASSERT_EQ(file.size(), 4 + 1 + 5 + 2 * 64 + 128);
  EXPECT_EQ(file.substr(0, 10),
            "Hi\r\n\x1A"
            "COMNT");
  EXPECT_EQ(file.substr(10, 64), "first" + spaces(59));
  EXPECT_EQ(file.substr(74, 64), "second" + spaces(58));
  const std::string record = file.substr(file.size() - 128);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(90, 4), "\x04\x00\x00\x00"s) << "FileSize is the content's size";
  EXPECT_EQ(record[104], '\x02') << "the comment count";
}

TEST(SauceRecord, ReadsBackFieldByField) {
  struct Case {
    const char* name;
    SauceRecord written;
    SauceRecord read;  // what comes back, fileSize aside
  };
  const std::string title35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
  const Case cases[] = {
      {"defaults", {}, {}},
      {"a 35-character title fills its field exactly",
       {.title = title35, .author = "Author", .group = "Group", .date = "19960821"},
       {.title = title35, .author = "Author", .group = "Group", .date = "19960821"}},
      {"longer fields are cut to their length",
       {.title = title35 + "9", .author = std::string(25, 'a'), .group = std::string(21, 'g')},
       {.title = title35, .author = std::string(20, 'a'), .group = std::string(20, 'g')}},
      {"non-ASCII text goes through CP437 and comes back",
       {.title = "Café ░▒▓ ═╗", .author = "Müller", .group = "Ñandú"},
       {.title = "Café ░▒▓ ═╗", .author = "Müller", .group = "Ñandú"}},
      {"characters without a code come back as their stand-ins",
       {.title = "╭━╮ 😀"},
       {.title = "┌═┐ ?"}},
      {"trailing spaces of a field are padding", {.title = "  centred  "}, {.title = "  centred"}},
      {"a date that is not CCYYMMDD is unknown", {.date = "2027-1-3"}, {.date = ""}},
      {"numbers and flags",
       {.fileType = SauceFileTypeAnsi,
        .width = 80,
        .lines = 25,
        .tInfo3 = 7,
        .tInfo4 = 65535,
        .iceColours = true,
        .letterSpacing = SauceLetterSpacing::NinePixel,
        .aspectRatio = SauceAspectRatio::Square},
       {.fileType = SauceFileTypeAnsi,
        .width = 80,
        .lines = 25,
        .tInfo3 = 7,
        .tInfo4 = 65535,
        .iceColours = true,
        .letterSpacing = SauceLetterSpacing::NinePixel,
        .aspectRatio = SauceAspectRatio::Square}},
      {"comments, cut to 64 characters",
       {.comments = {"hello", std::string(70, 'c'), ""}},
       {.comments = {"hello", std::string(64, 'c'), ""}}},
  };
  for (const Case& c : cases) {
    const std::string content = "art\r\nart";
    const std::string file = appendSauce(content, c.written);
    const SauceSplit split = splitSauce(file);
    EXPECT_EQ(split.content, content) << c.name;
    ASSERT_TRUE(split.sauce.has_value()) << c.name;
    SauceRecord expected = c.read;
    expected.fileSize = content.size();
    EXPECT_EQ(*split.sauce, expected) << c.name;
  }
}

TEST(SauceRecord, FilesWithoutAWholeRecordComeBackWhole) {
  const std::string sauced = appendSauce("art", {.title = "T"});
  const std::string stray = std::string(200, 'x') + "\x1A" + "COMNT";
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"no record", "just text\r\n"},
      {"an end-of-file byte alone is content", "text\x1A"},
      {"a truncated record", sauced.substr(0, sauced.size() - 1)},
      {"a record cut at its start", sauced.substr(0, 3 + 1 + 60)},
      {"a record of another version", std::string(200, 'x') + "SAUCE01" + std::string(121, ' ')},
      {"stray markers in the content", stray},
  };
  for (const Case& c : cases) {
    const SauceSplit split = splitSauce(c.file);
    EXPECT_EQ(split.content, c.file) << c.name;
    EXPECT_FALSE(split.sauce.has_value()) << c.name;
    EXPECT_FALSE(readSauce(c.file).has_value()) << c.name;
  }
}

TEST(SauceRecord, AMissingCommentBlockLosesNoContent) {
  std::string file = appendSauce("art", {.title = "T"});
  file[file.size() - 128 + 104] = '\x03';  // claims three comment lines that are not there
  const SauceSplit split = splitSauce(file);
  EXPECT_EQ(split.content, "art");
  ASSERT_TRUE(split.sauce.has_value());
  EXPECT_EQ(split.sauce->title, "T");
  EXPECT_TRUE(split.sauce->comments.empty());
}

TEST(SauceRecord, ReadsNulPaddedFieldsAndRecordsWithoutTheEndOfFileByte) {
  std::string record = encodeSauceRecord({.title = "Old"});
  record.replace(7 + 3, 32, std::string(32, '\0'));
  const std::string file = "content" + record;
  const SauceSplit split = splitSauce(file);
  EXPECT_EQ(split.content, "content");
  ASSERT_TRUE(split.sauce.has_value());
  EXPECT_EQ(split.sauce->title, "Old");
}

}  // namespace
}  // namespace quillon::output
