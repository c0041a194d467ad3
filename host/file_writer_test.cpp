#include "host/file_writer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fcntl.h>
#include <unistd.h>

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

TEST_F(FileWriterTest, AnOpenedFileIsPreparedAsItsModeSays) {
  struct Case {
    const char* name;
    OpenMode mode;
    bool exists;        // before opening, holding "old"
    const char* after;  // the content after writing "new"; nullptr: the open fails
  } cases[] = {
      {"write over the start", {}, true, "new"},
      {"write a missing file", {}, false, nullptr},
      {"create a missing file", {.create = true}, false, "new"},
      {"truncate", {.truncate = true}, true, "new"},
      {"append", {.append = true}, true, "oldnew"},
      {"append, create", {.append = true, .create = true}, false, "new"},
      {"create new over an existing file", {.createNew = true}, true, nullptr},
      {"create new", {.createNew = true}, false, "new"},
  };
  for (const auto& c : cases) {
    fs::path file = folder_ / "open.txt";
    fs::remove(file);
    if (c.exists) {
      std::ofstream(file) << "old";
    }
    Result<int> fd = openForWriting(file, c.mode);
    if (!c.after) {
      ASSERT_FALSE(fd) << c.name;
      EXPECT_EQ(fd.error().message.rfind("failed to open file at path: " + file.string(), 0), 0u)
          << c.name;
      EXPECT_EQ(fs::exists(file), c.exists) << c.name;
      continue;
    }
    ASSERT_TRUE(fd) << c.name << ": " << fd.error().message;
    Result<std::size_t> written = writeAll(*fd, "new", file);
    ASSERT_TRUE(written) << c.name;
    EXPECT_EQ(*written, 3u);
    ::close(*fd);
    EXPECT_EQ(contents(file), c.after) << c.name;
  }
  fs::create_symlink(folder_ / "target.txt", folder_ / "link.txt");
  EXPECT_FALSE(openForWriting(folder_ / "link.txt", {.create = true}));
  EXPECT_FALSE(fs::exists(folder_ / "target.txt"));
}

TEST_F(FileWriterTest, OpenFilesAreNamedByIdsAndClosedOnce) {
  fs::path file = folder_ / "parts.txt";
  OpenFiles files;
  Result<std::uint32_t> first = files.add(*openForWriting(file, {.create = true}), file);
  Result<std::uint32_t> second =
      files.add(*openForWriting(file, {.append = true}), file);  // the same file twice
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, 1u);
  EXPECT_EQ(*second, 2u);
  ASSERT_NE(files.find(*first), nullptr);
  EXPECT_EQ(files.find(*first)->path, file);
  EXPECT_EQ(files.find(99), nullptr);
  ASSERT_TRUE(writeAll(files.find(*first)->fd, "ab", file));
  ASSERT_TRUE(writeAll(files.find(*second)->fd, "cd", file));
  EXPECT_EQ(contents(file), "abcd");

  int fd = files.find(*first)->fd;
  EXPECT_EQ(*files.close(*first), true);
  EXPECT_EQ(*files.close(*first), false);
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // the descriptor is closed
  EXPECT_EQ(files.size(), 1u);

  Result<std::uint32_t> third = files.add(*openForWriting(file, {.append = true}), file);
  EXPECT_EQ(*third, 3u);  // ids are not reused
  files.clear();
  EXPECT_EQ(files.size(), 0u);
  EXPECT_EQ(files.find(*second), nullptr);

  for (std::size_t i = 0; i < OpenFiles::kMaxOpen; ++i) {
    ASSERT_TRUE(files.add(*openForWriting(file, {.append = true}), file));
  }
  int extra = *openForWriting(file, {.append = true});
  Result<std::uint32_t> tooMany = files.add(extra, file);
  ASSERT_FALSE(tooMany);
  EXPECT_EQ(tooMany.error().message, "too many open files: at most 64 may be open at once");
  EXPECT_EQ(fcntl(extra, F_GETFD), -1);  // refused descriptors are closed too
}

}  // namespace
}  // namespace quillon::host
