/*
 * Checks the file writing calls against real files: a test sets up a state on disk, calls
 * writeWholeFile(), openForWriting(), openFolderWithoutLinks() or OpenFiles, then compares the
 * result and what the disk holds afterwards. Two write paths run through it. Whole files go to a
 * temporary file renamed over the target, while appends and opened files are written in place, so
 * a hard link is refused by one path and accepted by the other. Many checks compare the full error
 * text, including Linux errno numbers, so rewording a message in the writer breaks them.
 */
#include "host/file_writer.h"
#include "host/testing/special_files.h"
#include "host/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

class FileWriterTest : public quillon::host::harness::TempFolderTest {};

// Each write fills a new temporary file that is renamed over the name, so nothing of a longer
// content can remain: the file goes from 5 bytes to 7 to 0.
TEST_F(FileWriterTest, CreatesThenReplacesTheWholeFileAlsoWithShorterContent) {
  fs::path file = folder_ / "ascii-art.txt";
  // The text export of an art of two lines of two letters: five bytes, no final line feed.
  Result<std::size_t> first = writeWholeFile(file, "ab\ncd");
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(*first, 5u);
  EXPECT_EQ(contents(file), "ab\ncd");
  // The length is given because the literal holds a zero byte; without it the string would end
  // after the first 4 bytes.
  const std::string binary("\x89PNG\0\r\n", 7);
  ASSERT_TRUE(writeWholeFile(file, binary));
  EXPECT_EQ(contents(file), binary);
  ASSERT_TRUE(writeWholeFile(file, ""));
  EXPECT_EQ(contents(file), "");
}

TEST_F(FileWriterTest, TheModesAppendRefuseToCreateOrRefuseToReplace) {
  fs::path file = folder_ / "log.txt";
  ASSERT_TRUE(writeWholeFile(file, "a"));
  // Append is the one mode that skips the temporary file: it writes through openForWriting() with
  // O_APPEND.
  ASSERT_TRUE(writeWholeFile(file, "b", {.append = true}));
  EXPECT_EQ(contents(file), "ab");
  // The existing entry is found before a temporary file is made, so the message says "open" rather
  // than "write".
  Result<std::size_t> exists = writeWholeFile(file, "c", {.createNew = true});
  ASSERT_FALSE(exists);
  EXPECT_EQ(exists.error().message, "failed to open file at path: " + file.string() +
                                        " with error: File exists (os error 17)");
  // With neither create nor createNew a missing target gives ENOENT, again before a temporary file
  // exists.
  EXPECT_FALSE(writeWholeFile(folder_ / "new.txt", "d", {.create = false}));
  EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
}

TEST_F(FileWriterTest, FailuresNameThePathAndTheSystemError) {
  // It is the parent folder that is missing, yet the message must name the whole path the caller
  // asked for.
  fs::path missing = folder_ / "missing" / "x.txt";
  Result<std::size_t> written = writeWholeFile(missing, "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "failed to open file at path: " + missing.string() +
                                         " with error: No such file or directory (os error 2)");
  // The parent opens normally here; the refusal comes from the mode of the entry itself, which is
  // a directory.
  Result<std::size_t> folder = writeWholeFile(folder_, "x");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().message.find("Is a directory"), std::string::npos);
}

TEST_F(FileWriterTest, ALinkPutInPlaceOfTheCheckedFileIsNotFollowed) {
  fs::path target = folder_ / "target.txt";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, folder_ / "link.txt");
  // The entry is looked up without following it, and a link is reported as ELOOP, 40 on Linux. The
  // target's content alone would not prove the refusal, since a rename would replace the link and
  // leave the target as it was.
  Result<std::size_t> written = writeWholeFile(folder_ / "link.txt", "overwritten");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("(os error 40)"), std::string::npos);
  EXPECT_EQ(contents(target), "keep");
}

TEST_F(FileWriterTest, AnOpenedFileIsPreparedAsItsModeSays) {
  // Both contents are three bytes long, so writing "new" from offset 0 covers "old" completely
  // even without truncation; only append keeps the old bytes.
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
      // The temporary stream closes at the end of this statement, so "old" is on disk before the
      // open.
      std::ofstream(file) << "old";
    }
    Result<int> fd = openForWriting(file, c.mode);
    if (!c.after) {
      ASSERT_FALSE(fd) << c.name;
      // Only the start of the text is compared, as the system error differs: ENOENT for the
      // missing file, EEXIST for createNew.
      EXPECT_EQ(fd.error().message.rfind("failed to open file at path: " + file.string(), 0), 0u)
          << c.name;
      // A failed open must neither create the file nor remove the one that was there.
      EXPECT_EQ(fs::exists(file), c.exists) << c.name;
      continue;
    }
    ASSERT_TRUE(fd) << c.name << ": " << fd.error().message;
    // The caller owns the descriptor openForWriting() returns; writeAll() does not close it.
    Result<std::size_t> written = writeAll(*fd, "new", file);
    ASSERT_TRUE(written) << c.name;
    EXPECT_EQ(*written, 3u);
    ::close(*fd);
    EXPECT_EQ(contents(file), c.after) << c.name;
  }
  // The link dangles on purpose: following it with create set would make target.txt appear.
  fs::create_symlink(folder_ / "target.txt", folder_ / "link.txt");
  EXPECT_FALSE(openForWriting(folder_ / "link.txt", {.create = true}));
  EXPECT_FALSE(fs::exists(folder_ / "target.txt"));
}

TEST_F(FileWriterTest, OpenFilesAreNamedByIdsAndClosedOnce) {
  fs::path file = folder_ / "parts.txt";
  OpenFiles files;
  Result<std::uint32_t> first = files.add(*openForWriting(file, {.create = true}), file);
  // The second descriptor has its own file position, so it needs append: from offset 0 its "cd"
  // would overwrite the "ab" written through the first.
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

  // The number is copied first, because closing erases the entry that find() points to.
  int fd = files.find(*first)->fd;
  EXPECT_EQ(*files.close(*first), true);
  // An id that is no longer known is an answer of false, not an error.
  EXPECT_EQ(*files.close(*first), false);
  // This must come before the next open, which could be given the same descriptor number.
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // the descriptor is closed
  EXPECT_EQ(files.size(), 1u);

  Result<std::uint32_t> third = files.add(*openForWriting(file, {.append = true}), file);
  EXPECT_EQ(*third, 3u);  // ids are not reused
  files.clear();
  EXPECT_EQ(files.size(), 0u);
  EXPECT_EQ(files.find(*second), nullptr);

  // The limit counts files open now, not ids handed out: after clear() all 64 fit, under ids 4 to
  // 67.
  for (std::size_t i = 0; i < OpenFiles::kMaxOpen; ++i) {
    ASSERT_TRUE(files.add(*openForWriting(file, {.append = true}), file));
  }
  int extra = *openForWriting(file, {.append = true});
  Result<std::uint32_t> tooMany = files.add(extra, file);
  ASSERT_FALSE(tooMany);
  EXPECT_EQ(tooMany.error().message, "too many open files: at most 64 may be open at once");
  EXPECT_EQ(fcntl(extra, F_GETFD), -1);  // refused descriptors are closed too
}

// What a local process may put where the page writes, each refused at once with a message that
// says why, and nothing written through it.
TEST_F(FileWriterTest, OnlyRegularFilesWithOneNameAreWrittenInPlace) {
  fs::path outside = folder_ / "outside.txt";
  std::ofstream(outside) << "keep";
  fs::path linked = folder_ / "hard-link.txt";
  // Both names now stand for one file with a link count of 2, so bytes appended through either
  // would show in outside.txt.
  fs::create_hard_link(outside, linked);
  const harness::SpecialFiles special(folder_, "device", 1, 3);
  ASSERT_TRUE(special.made());
  const fs::path& pipe = special.pipe;
  const fs::path& socketPath = special.socket;
  const fs::path& device = special.device;
  const bool haveDevice = special.haveDevice;

  struct Case {
    fs::path path;
    std::string why;
  } cases[] = {
      {linked, "the file has 2 hard links; written in place it would change the other names too"},
      {pipe, "not a regular file but a named pipe; only regular files are written"},
      {socketPath, "not a regular file but a socket; only regular files are written"},
      {device, "not a regular file but a character device; only regular files are written"},
  };
  for (const Case& c : cases) {
    // An unprivileged process cannot make a character device, so that row runs only where there is
    // one.
    if (c.path == device && !haveDevice) {
      continue;
    }
    std::string refused = "failed to open file at path: " + c.path.string() + " with error: ";
    // The refusal comes from the entry's mode before any open, so a pipe without a reader cannot
    // hold the test.
    Result<int> opened = openForWriting(c.path, {.append = true});
    ASSERT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.error().message, refused + c.why);
    Result<std::size_t> appended = writeWholeFile(c.path, "x", {.append = true});
    ASSERT_FALSE(appended) << c.path;
    EXPECT_EQ(appended.error().message, refused + c.why);
    // The hard link is left out because a whole write replaces just that name and would succeed.
    if (c.path != linked) {
      Result<std::size_t> whole = writeWholeFile(c.path, "x");
      ASSERT_FALSE(whole) << c.path;
      EXPECT_EQ(whole.error().message, refused + c.why);
    }
  }
  EXPECT_EQ(contents(outside), "keep");
}

// A file the user may not write is refused rather than replaced by the rename. Root may write
// anything, so there the write runs in a child process as nobody.
TEST_F(FileWriterTest, AFileTheUserMayNotWriteIsRefused) {
  fs::path file = folder_ / "read-only.txt";
  std::ofstream(file) << "keep";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder is open to everyone so that the rename itself would be allowed; the refusal can
  // then only come from the access check on the file.
  fs::permissions(folder_, fs::perms::all);
  auto attempt = [&] {
    Result<std::size_t> written = writeWholeFile(file, "new");
    return written ? std::string("written") : written.error().message;
  };
  std::string message;
  if (::geteuid() != 0) {
    message = attempt();
  } else {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      // The group goes first, since after setuid() the process may no longer change it. If either
      // call fails the text stays empty and the comparison below fails.
      const std::string said = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? attempt() : "";
      // The child leaves through _exit() so that it does not run on into the remaining tests or
      // the parent's exit handlers.
      const ssize_t sent = ::write(channel[1], said.data(), said.size());
      ::_exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    char buffer[512];
    ssize_t got = 0;
    // The read ends only when no write end of the pipe is open, which is why the parent closes its
    // own copy first.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
      message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  EXPECT_EQ(message, "failed to open file at path: " + file.string() +
                         " with error: Permission denied (os error 13)");
  EXPECT_EQ(contents(file), "keep");
}

// A whole file is replaced under its name: the other name of a hard link keeps its content,
// the permissions stay, and no temporary file is left beside it.
TEST_F(FileWriterTest, AWholeFileReplacesTheNameNotTheFileBehindIt) {
  fs::path outside = folder_ / "outside.txt";
  std::ofstream(outside) << "keep";
  fs::path linked = folder_ / "hard-link.txt";
  fs::create_hard_link(outside, linked);
  // These narrower permissions must be copied to the temporary file, which is created with 0666
  // less the umask.
  fs::permissions(linked, fs::perms::owner_read | fs::perms::owner_write);
  Result<std::size_t> written = writeWholeFile(linked, "new");
  ASSERT_TRUE(written) << written.error().message;
  EXPECT_EQ(contents(linked), "new");
  EXPECT_EQ(contents(outside), "keep");
  // The rename took one name away from the old file, so its count falls from 2 to 1.
  EXPECT_EQ(fs::hard_link_count(outside), 1u);
  EXPECT_EQ(fs::status(linked).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; a leftover ".quillon-" file would show up as a third
  // name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"hard-link.txt", "outside.txt"}));
}

// The folder chain is opened without following links, by openat2() and by the walk that
// stands in for it on older kernels alike.
TEST_F(FileWriterTest, AFolderOnThePathThatIsALinkIsRefused) {
  fs::create_directory(folder_ / "real");
  fs::create_directory_symlink(folder_ / "real", folder_ / "link");
  // Both ways must give the same text: openat2() reports ELOOP itself, while the walk gets ENOTDIR
  // for a link and turns it into ELOOP.
  for (bool useOpenat2 : {true, false}) {
    Result<int> real = openFolderWithoutLinks(folder_ / "real", useOpenat2);
    ASSERT_TRUE(real) << real.error().message;
    ::close(*real);
    Result<int> link = openFolderWithoutLinks(folder_ / "link", useOpenat2);
    ASSERT_FALSE(link);
    EXPECT_EQ(link.error().message, "failed to open file at path: " + (folder_ / "link").string() +
                                        " with error: Too many levels of symbolic links (os "
                                        "error 40)");
  }
  // Here the link is a parent folder, so the write fails before x.txt is looked up, and nothing
  // may appear in the folder the link leads to.
  Result<std::size_t> written = writeWholeFile(folder_ / "link" / "x.txt", "x");
  ASSERT_FALSE(written);
  EXPECT_FALSE(fs::exists(folder_ / "real" / "x.txt"));
}

}  // namespace
}  // namespace quillon::host
