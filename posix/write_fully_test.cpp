/*
 * Checks the write loop first against scripted calls, which replay short writes, interruptions and
 * failures without a real descriptor, then against a temporary file and a pipe. The scripted cases
 * compare the result, the bytes taken and the offset given to each call.
 */
#include "posix/write_fully.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quillon::posix {
namespace {

// What each system call does in turn: a count writes that many bytes (at most those asked),
// a negative number fails with that errno, 0 writes nothing.
struct ScriptedCase {
  const char* name;
  std::string bytes;
  std::vector<int> steps;
  int error;                       // what writeFully answers
  std::string written;             // what reached the file
  std::vector<std::size_t> dones;  // the offsets the calls were given
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const ScriptedCase& c, std::ostream* out) {
  *out << c.name;
}

class ScriptedWriteTest : public testing::TestWithParam<ScriptedCase> {};

TEST_P(ScriptedWriteTest, WritesEveryByteOrNamesTheFailure) {
  const ScriptedCase& c = GetParam();
  std::string written;
  std::vector<std::size_t> dones;
  std::size_t step = 0;
  int error = writeFully(c.bytes, [&](const char* data, std::size_t size, std::size_t done) {
    dones.push_back(done);
    // Each call must be offered the whole rest of the buffer, not just a part.
    EXPECT_EQ(std::string(data, size), c.bytes.substr(done));
    EXPECT_LT(step, c.steps.size()) << "called after the end of the script";
    // Past the script's end an error is answered, so that a faulty loop stops instead of running
    // for ever.
    int action = step < c.steps.size() ? c.steps[step++] : -EFAULT;
    if (action < 0) {
      errno = -action;
      return ssize_t{-1};
    }
    std::size_t taken = std::min(size, static_cast<std::size_t>(action));
    written.append(data, taken);
    return static_cast<ssize_t>(taken);
  });
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(written, c.written);
  EXPECT_EQ(dones, c.dones);
  // Catches a loop that gives up early, with steps left over.
  EXPECT_EQ(step, c.steps.size()) << "the script was not played to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ScriptedWriteTest,
    testing::Values(
        ScriptedCase{"Whole", "abcdef", {6}, 0, "abcdef", {0}},
        ScriptedCase{"Nothing", "", {}, 0, "", {}},
        ScriptedCase{"InterruptedFirst", "abcdef", {-EINTR, -EINTR, 6}, 0, "abcdef", {0, 0, 0}},
        ScriptedCase{"ShortWrites", "abcdef", {2, 1, 3}, 0, "abcdef", {0, 2, 3}},
        ScriptedCase{"InterruptedBetweenShortWrites",
                     "abcdef",
                     {4, -EINTR, 2},
                     0,
                     "abcdef",
                     {0, 4, 4}},
        ScriptedCase{"DiskFullAfterPart", "abcdef", {3, -ENOSPC}, ENOSPC, "abc", {0, 3}},
        ScriptedCase{"FailsAtOnce", "abcdef", {-EBADF}, EBADF, "", {0}},
        ScriptedCase{"WritesNothing", "abcdef", {2, 0}, EIO, "ab", {0, 2}}),
    [](const testing::TestParamInfo<ScriptedCase>& param) {
      return std::string(param.param.name);
    });

// Three bytes are asked for and four claimed.
TEST(WriteFullyTest, ACallClaimingMoreThanAskedIsAnError) {
  int error = writeFully("abc", [](const char*, std::size_t size, std::size_t) {
    return static_cast<ssize_t>(size + 1);
  });
  EXPECT_EQ(error, EIO);
}

TEST(WriteFullyTest, PositionedWritesGoOnAtTheirOffset) {
  char name[] = "/tmp/quillon-write-fully-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // The open descriptor keeps the file usable, and nothing is left behind even when an assertion
  // returns early.
  unlink(name);
  ASSERT_EQ(writeFully(fd, "0123456789"), 0);
  ASSERT_EQ(writeFullyAt(fd, "abc", 4), 0);
  // One byte more than is read, so the text stays zero-terminated for the comparison.
  char back[11] = {};
  ASSERT_EQ(pread(fd, back, 10, 0), 10);
  EXPECT_STREQ(back, "0123abc789");
  EXPECT_EQ(writeFully(-1, "x"), EBADF);
  close(fd);
}

// It does nothing, but a handler must be installed: an ignored signal would not interrupt the
// write, and the default action would end the process.
void onSignal(int) {}

// A blocking write to a pipe that a slow reader empties, with signals arriving all the while
// (without SA_RESTART, so that they interrupt the call): every byte still arrives, in order.
TEST(WriteFullyTest, SignalsDuringAPipeWriteLoseNothing) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // One mebibyte is far more than a pipe holds by default, so the writer has to block.
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The i / 251 term keeps the pattern from repeating every 256 bytes: position 0 holds 0,
    // position 256 holds 1793 mod 256 = 1. Lost or swapped blocks therefore show.
    bytes[i] = static_cast<char>(i * 7 + i / 251);
  }
  std::atomic<bool> done{false};
  pthread_t writer = pthread_self();
  std::thread signaller([&] {
    while (!done) {
      // Aimed at the writing thread, since a signal to the process could be taken by another one.
      pthread_kill(writer, SIGUSR1);
      std::this_thread::yield();
    }
  });
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n = 0;
    // Only 0, the end of the pipe, ends the loop; an interrupted read is tried again.
    while ((n = read(ends[0], buffer, sizeof buffer)) != 0) {
      if (n > 0) {
        received.append(buffer, static_cast<std::size_t>(n));
      }
    }
  });
  int error = writeFully(ends[1], bytes);
  done = true;
  // The signaller must have finished before the previous action is restored below, which might end
  // the process on SIGUSR1.
  signaller.join();
  // The reader sees the end only when the write end is closed, so joining it first would hang.
  close(ends[1]);
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(error, 0);
  // Compared as a bool so that a failure prints two sizes, not a megabyte of bytes.
  EXPECT_TRUE(received == bytes) << "received " << received.size() << " of " << bytes.size();
}

}  // namespace
}  // namespace quillon::posix
