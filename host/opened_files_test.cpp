/*
 * Runs the command line handling against real files in a temporary folder, and compares error
 * messages word for word. Most tests are tables in which an empty reason or error marks a row that
 * must succeed. The separate steps are also joined up: a path from absoluteArgument goes back into
 * readOpenedFiles, as it would in the window that receives it.
 */
#include "host/opened_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "host/base64.h"
#include "host/file_reader.h"
#include "host/testing/temp_folder.h"

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

// Tests that touch the disk share this fixture; refused builds the message expected for a path, so
// that the tables need to hold only the reason.
class OpenedFilesTest : public quillon::host::harness::TempFolderTest {
 protected:
  std::string refused(const fs::path& path, const std::string& why) const {
    return "failed to read file at path: " + path.string() + " with error: " + why;
  }
};

// Every argument gets an answer of its own, in order: the files read, the rest refused with the
// reader's message, and one refusal never stops the files after it.
TEST_F(OpenedFilesTest, EachNamedFileIsReadOrRefusedWithItsReason) {
  fs::create_directory(folder_ / "fonts");
  std::ofstream(folder_ / "fonts" / "mini.flf", std::ios::binary) << "flf2a$ 1 1 2 0 0\n";
  // Bytes above 0x7f and a CR LF pair show that nothing is decoded or translated on the way; the
  // explicit length is the count of bytes expected back.
  std::ofstream(folder_ / "art.nfo", std::ios::binary) << std::string("\xdb\xb0\r\n", 4);
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
  // that did so would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.ans").c_str(), 0600), 0);
  // The link points to a file that reads well in the row before, so the refusal can only come from
  // the link itself.
  fs::create_symlink(folder_ / "art.nfo", folder_ / "link.nfo");
  std::ofstream(folder_ / "huge.txt") << "x";
  // One byte over the limit, the smallest size that must be refused.
  fs::resize_file(folder_ / "huge.txt", kMaxReadBytes + 1);  // sparse: no disk is used

  struct Case {
    std::string argument;
    std::string name;
    std::string bytes;  // what is read, when `why` is empty
    std::string why;
  } cases[] = {
      {(folder_ / "fonts" / "mini.flf").string(), "mini.flf", "flf2a$ 1 1 2 0 0\n", ""},
      {"art.nfo", "art.nfo", std::string("\xdb\xb0\r\n", 4), ""},  // relative to the folder
      {"fonts/../art.nfo", "art.nfo", std::string("\xdb\xb0\r\n", 4), ""},
      {"fonts", "fonts", "", "not a regular file but a folder; only regular files are read"},
      {"pipe.ans", "pipe.ans", "",
       "not a regular file but a named pipe; only regular files are read"},
      {"link.nfo", "link.nfo", "", "Too many levels of symbolic links (os error 40)"},
      {"huge.txt", "huge.txt", "",
       "the file is larger than 4 MiB, more than a font or an art file holds"},
      {"missing.txt", "missing.txt", "", "No such file or directory (os error 2)"},
  };
  std::vector<std::string> arguments;
  for (const Case& c : cases) {
    arguments.push_back(c.argument);
  }
  std::vector<OpenedFile> files = readOpenedFiles(arguments, folder_);
  // Stops the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(files.size(), std::size(cases));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(files[i].name, c.name);
    if (c.why.empty()) {
      ASSERT_TRUE(files[i].bytes) << files[i].bytes.error().message;
      EXPECT_EQ(*files[i].bytes, c.bytes);
      continue;
    }
    ASSERT_FALSE(files[i].bytes);
    // The message names the normalized path, not the argument as typed, so the expected text is
    // normalized in the same way.
    fs::path path = (folder_ / c.argument).lexically_normal();
    EXPECT_EQ(files[i].bytes.error().message, refused(path, c.why));
  }
}

TEST_F(OpenedFilesTest, ArgumentsThatNameNoFileAreRefused) {
  // Three ways to name no file: no text at all, a root without a last part, and the working folder
  // itself.
  std::vector<OpenedFile> files = readOpenedFiles({"", "/", "."}, folder_);
  ASSERT_EQ(files.size(), 3U);
  for (const OpenedFile& file : files) {
    EXPECT_FALSE(file.bytes);
  }
  EXPECT_EQ(files[0].bytes.error().message, "an empty file name");
  EXPECT_EQ(files[1].bytes.error().message,
            refused("/", "not a file name; only regular files are read"));
  // No arguments is not an error, just an empty list.
  EXPECT_TRUE(readOpenedFiles({}, folder_).empty());
  // An empty path stands for a current folder that could not be found out; the message then quotes
  // the argument, as there is no full path to show.
  std::vector<OpenedFile> nowhere = readOpenedFiles({"art.nfo"}, fs::path());
  ASSERT_FALSE(nowhere.at(0).bytes);
  EXPECT_EQ(nowhere[0].bytes.error().message,
            "failed to read file at path: art.nfo with error: the current folder is unknown");
}

TEST(FileArgumentsTest, ArgumentsAreFilesAndOptionsAreRefused) {
  // The ending shared by the option errors; each row puts the offending option in front of it.
  const std::string unknown =
      "; quillon takes no options, only files to open (put -- before a file name that starts "
      "with -)";
  using Files = std::vector<std::string>;
  // The rows cover both sides of each rule: "--automation" is dropped only when the flag is set
  // and no "--" came before it, and a file named before a bad option does not save the command
  // line.
  struct Case {
    Files arguments;
    bool automation;
    Files files;  // when `error` is empty
    std::string error;
  } cases[] = {
      {{}, false, {}, ""},
      {{"a.flf", "/tmp/b.nfo", "-"}, false, {"a.flf", "/tmp/b.nfo", "-"}, ""},
      {{"--", "-x.txt", "--"}, false, {"-x.txt", "--"}, ""},
      {{"--automation", "a.ans"}, true, {"a.ans"}, ""},
      {{"--", "--automation"}, true, {"--automation"}, ""},
      {{"--automation"}, false, {}, "unknown option --automation" + unknown},
      {{"a.txt", "--help"}, false, {}, "unknown option --help" + unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Result<Files> files = fileArguments(c.arguments, c.automation);
    if (c.error.empty()) {
      ASSERT_TRUE(files) << files.error().message;
      EXPECT_EQ(*files, c.files);
    } else {
      ASSERT_FALSE(files);
      EXPECT_EQ(files.error().message, c.error);
    }
  }
}

// A file handed to the window already running is named by the absolute path this start would
// have read, and that window reads it to the same bytes, relative names included.
TEST_F(OpenedFilesTest, HandedOnFilesAreNamedByThePathThisStartWouldRead) {
  std::ofstream(folder_ / "art.nfo", std::ios::binary) << "art";
  // Neither "sub" nor "/tmp/x" is created here: the dots are removed from the text alone, so the
  // folders need not exist. An absolute argument works even with an empty working folder.
  struct Case {
    std::string argument;
    fs::path workingFolder;
    std::string path;  // when `error` is empty
    std::string error;
  } cases[] = {
      {"art.nfo", folder_, (folder_ / "art.nfo").string(), ""},
      {"./sub/../art.nfo", folder_, (folder_ / "art.nfo").string(), ""},
      {"/tmp/x/../b.flf", folder_, "/tmp/b.flf", ""},
      {"/tmp/b.flf", fs::path(), "/tmp/b.flf", ""},
      {"..", "/", "/", ""},
      {"", folder_, "", "an empty file name"},
      {"art.nfo", fs::path(), "",
       "failed to read file at path: art.nfo with error: the current folder is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    Result<std::string> path = absoluteArgument(c.argument, c.workingFolder);
    if (c.error.empty()) {
      ASSERT_TRUE(path) << path.error().message;
      EXPECT_EQ(*path, c.path);
    } else {
      ASSERT_FALSE(path);
      EXPECT_EQ(path.error().message, c.error);
    }
  }
  // The second read gets no working folder, so it succeeds only if the path handed over is already
  // absolute.
  std::vector<OpenedFile> handed =
      readOpenedFiles({*absoluteArgument("art.nfo", folder_)}, fs::path());
  ASSERT_TRUE(handed.at(0).bytes) << handed[0].bytes.error().message;
  EXPECT_EQ(handed[0].name, "art.nfo");
  EXPECT_EQ(*handed[0].bytes, "art");
}

TEST_F(OpenedFilesTest, ThePayloadCarriesTheBytesOrTheReason) {
  // The length of 4 keeps the NUL in the middle; without it the string would end after "fl" and
  // the test would miss bytes lost there.
  OpenedFile read{"a.flf", std::string("fl\0f", 4)};
  EXPECT_EQ(openedFilePayload(read),
            (nlohmann::json{{"name", "a.flf"}, {"data", base64Encode(std::string("fl\0f", 4))}}));
  OpenedFile failed{"b.nfo", Error{"no such file"}};
  EXPECT_EQ(openedFilePayload(failed),
            (nlohmann::json{{"name", "b.nfo"}, {"error", "no such file"}}));
}

}  // namespace
}  // namespace quillon::host
