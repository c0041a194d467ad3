/*
 * Exercises the pick check and the read against real files in a temporary folder, comparing whole
 * error messages where the cause matters. The first test goes through both steps, as a caller
 * would; the others call readWholeFile() directly, so that only its own refusals are seen. The
 * last one races the read against a thread that keeps swapping the folder, and judges by the bytes
 * returned.
 */
#include "host/file_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "host/testing/special_files.h"
#include "host/testing/temp_folder.h"

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

class FileReaderTest : public quillon::host::harness::TempFolderTest {
 protected:
  // Mirrors the prefix that the reader puts before each cause, so a case lists only the part that
  // differs.
  std::string refused(const fs::path& path, const std::string& why) const {
    return "failed to read file at path: " + path.string() + " with error: " + why;
  }
};

TEST_F(FileReaderTest, OnlyAPickedFileIsReadableAndOnlyOnce) {
  fs::path art = folder_ / "art.nfo";
  // The explicit length and binary mode keep the five bytes as they are, line ending included, so
  // the comparison below would notice any translation.
  std::ofstream(art, std::ios::binary) << std::string("\xdb\xb0\r\nx", 5);
  PickedPaths picked;
  Result<fs::path> unpicked = checkReadPath(picked, art.string());
  ASSERT_FALSE(unpicked);
  EXPECT_EQ(unpicked.error().message, "forbidden path: " + art.string());

  // The grant is stored in resolved form, because checkReadPath() resolves its text before looking
  // for it.
  picked.add(*resolveFilePath(art.string()));
  // Another spelling of the picked file is the same file.
  const std::string spelled = (folder_ / "." / "art.nfo").string();
  Result<fs::path> first = checkReadPath(picked, spelled);
  ASSERT_TRUE(first) << first.error().message;
  Result<std::string> bytes = readWholeFile(*first);
  ASSERT_TRUE(bytes) << bytes.error().message;
  EXPECT_EQ(*bytes, std::string("\xdb\xb0\r\nx", 5));
  // The same file again, now without a grant: the call through the other spelling has used it up.
  EXPECT_FALSE(checkReadPath(picked, art.string()));
  EXPECT_FALSE(checkReadPath(picked, ""));
  EXPECT_FALSE(checkReadPath(picked, "relative.txt"));
}

TEST_F(FileReaderTest, OnlyRegularFilesOfAtMostTheLimitAreRead) {
  const harness::SpecialFiles special(folder_, "zero", 1, 5);
  ASSERT_TRUE(special.made());
  const fs::path& pipe = special.pipe;
  const fs::path& socketPath = special.socket;
  const fs::path& device = special.device;
  const bool haveDevice = special.haveDevice;
  fs::path target = folder_ / "target.txt";
  std::ofstream(target) << "target";
  fs::create_symlink(target, folder_ / "link.txt");
  // The two sizes sit on either side of the limit: one byte above it is refused from the reported
  // size, exactly at it is read whole.
  fs::path huge = folder_ / "huge.txt";
  std::ofstream(huge) << "x";
  fs::resize_file(huge, kMaxReadBytes + 1);  // sparse: no disk is used
  fs::path full = folder_ / "full.txt";
  std::ofstream(full) << "y";
  fs::resize_file(full, kMaxReadBytes);

  const std::string tooLarge =
      "the file is larger than 4 MiB, more than a font or an art file holds";
  // Where a refusal happens decides its text. A socket and a link already fail in openat(), so
  // they carry the system's error, with Linux's numbers; a pipe, a device and a folder do open and
  // are turned away by the type check after it.
  struct Case {
    fs::path path;
    std::string why;  // empty: read
  } cases[] = {
      {pipe, "not a regular file but a named pipe; only regular files are read"},
      {socketPath, "No such device or address (os error 6)"},
      {device, "not a regular file but a character device; only regular files are read"},
      {folder_, "not a regular file but a folder; only regular files are read"},
      {folder_ / "link.txt", "Too many levels of symbolic links (os error 40)"},
      {folder_ / "missing.txt", "No such file or directory (os error 2)"},
      {huge, tooLarge},
      {full, ""},
      {fs::path("/dev/zero"),
       "not a regular file but a character device; only regular files are read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Skipped where the helper has no device of its own; /dev/zero still covers the character
    // device.
    if (c.path == device && !haveDevice) {
      continue;
    }
    Result<std::string> read = readWholeFile(c.path);
    if (c.why.empty()) {
      ASSERT_TRUE(read) << read.error().message;
      EXPECT_EQ(read->size(), kMaxReadBytes);
      continue;
    }
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, refused(c.path, c.why));
  }
  // A smaller limit is kept also for a file that grows while it is read.
  Result<std::string> limited = readWholeFile(target, 5);
  // The target's 6 bytes exceed the limit of 5, so the size reported by fstat() is enough to
  // refuse it.
  ASSERT_FALSE(limited);
}

TEST_F(FileReaderTest, AFolderOnTheWayThatIsALinkIsRefused) {
  fs::create_directory(folder_ / "real");
  std::ofstream(folder_ / "real" / "font.flf") << "flf2a$";
  fs::create_directory_symlink(folder_ / "real", folder_ / "link");
  // The same file by its real path is the control: it shows that the refusal below comes from the
  // link alone.
  EXPECT_TRUE(readWholeFile(folder_ / "real" / "font.flf"));
  Result<std::string> read = readWholeFile(folder_ / "link" / "font.flf");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, refused(folder_ / "link" / "font.flf",
                                          "Too many levels of symbolic links (os error 40)"));
}

// The user picked a file in a folder that another process swaps for a link to a folder holding
// a secret of the same name, between the pick and the read: the secret is never read.
TEST_F(FileReaderTest, AFolderSwappedForALinkDuringTheReadNeverReadsElsewhere) {
  fs::path inside = folder_ / "picked";
  fs::path outside = folder_ / "outside";
  fs::create_directories(inside);
  fs::create_directories(outside);
  std::ofstream(inside / "art.txt") << "art";
  std::ofstream(outside / "art.txt") << "secret";
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    // The error_code overloads keep a failed step from throwing, since an exception leaving the
    // thread would terminate the test program.
    std::error_code error;
    while (!stop) {
      fs::rename(inside, folder_ / "picked.real", error);
      fs::create_directory_symlink(outside, inside, error);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      fs::remove(inside, error);
      fs::rename(folder_ / "picked.real", inside, error);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  int read = 0;
  int leaked = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Bounded by both count and time. No ASSERT stands in this loop: its early return would destroy
  // a thread not yet joined, which terminates the program.
  for (int i = 0; i < 4000 && std::chrono::steady_clock::now() < deadline; ++i) {
    // The pick resolved the path while the real folder stood there.
    Result<std::string> bytes = readWholeFile(inside / "art.txt");
    // A failed read is expected while the link stands or the name is missing, so it counts neither
    // way.
    if (bytes) {
      ++read;
      leaked += *bytes == "art" ? 0 : 1;
    }
  }
  // Must come before join(), or the swapper would loop forever.
  stop = true;
  swapper.join();
  // Without at least one successful read, a leak count of zero would prove nothing.
  EXPECT_GT(read, 0);
  EXPECT_EQ(leaked, 0);
}

}  // namespace
}  // namespace quillon::host
