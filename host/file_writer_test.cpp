#include "host/file_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

class FileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillon-write-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path folder_;
};

TEST_F(FileWriterTest, CreatesThenReplacesTheWholeFileAlsoWithShorterContent) {
  fs::path file = folder_ / "ascii-art.txt";
  // The text export of an art of two lines of two letters: five bytes, no final line feed.
  Result<std::size_t> first = writeWholeFile(file, "ab\ncd");
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(*first, 5u);
  EXPECT_EQ(contents(file), "ab\ncd");
  const std::string binary("\x89PNG\0\r\n", 7);
  ASSERT_TRUE(writeWholeFile(file, binary));
  EXPECT_EQ(contents(file), binary);
  ASSERT_TRUE(writeWholeFile(file, ""));
  EXPECT_EQ(contents(file), "");
}

TEST_F(FileWriterTest, TheModesAppendRefuseToCreateOrRefuseToReplace) {
  fs::path file = folder_ / "log.txt";
  ASSERT_TRUE(writeWholeFile(file, "a"));
  ASSERT_TRUE(writeWholeFile(file, "b", {.append = true}));
  EXPECT_EQ(contents(file), "ab");
  Result<std::size_t> exists = writeWholeFile(file, "c", {.createNew = true});
  ASSERT_FALSE(exists);
  EXPECT_EQ(exists.error().message, "failed to open file at path: " + file.string() +
                                        " with error: File exists (os error 17)");
  EXPECT_FALSE(writeWholeFile(folder_ / "new.txt", "d", {.create = false}));
  EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
}

TEST_F(FileWriterTest, FailuresNameThePathAndTheSystemError) {
  fs::path missing = folder_ / "missing" / "x.txt";
  Result<std::size_t> written = writeWholeFile(missing, "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "failed to open file at path: " + missing.string() +
                                         " with error: No such file or directory (os error 2)");
  Result<std::size_t> folder = writeWholeFile(folder_, "x");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().message.find("Is a directory"), std::string::npos);
}

TEST_F(FileWriterTest, ALinkPutInPlaceOfTheCheckedFileIsNotFollowed) {
  fs::path target = folder_ / "target.txt";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, folder_ / "link.txt");
  Result<std::size_t> written = writeWholeFile(folder_ / "link.txt", "overwritten");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("(os error 40)"), std::string::npos);
  EXPECT_EQ(contents(target), "keep");
}

}  // namespace
}  // namespace quillon::host
