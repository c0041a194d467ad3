#include "cli/fd_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

// Small writes go through the buffer, large ones straight to the descriptor: either way the
// bytes arrive in the order they were written.
TEST(FdWriteBuffer, SmallAndLargeWritesKeepTheirOrder) {
  testing::TempDir dir;
  const std::string path = dir.file("out.txt");
  std::string expected;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    FdWriteBuffer buffer(fd);
    std::ostream out(&buffer);
    const std::string pieces[] = {
        "head\n",
        std::string(kBufferSize / 4, 'a'),  // the least that goes straight through
        "mid",
        std::string(kBufferSize - 7, 'b'),  // leaves the buffer nearly full
        std::string(3 * kBufferSize + 11, 'c'),
        "tail",
    };
    for (const std::string& piece : pieces) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      expected += piece;
    }
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(buffer.error(), 0);
    ::close(fd);
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), expected);
}

TEST(FdWriteBuffer, ALargeWriteThatFailsKeepsTheReason) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  FdWriteBuffer buffer(fd);
  std::ostream out(&buffer);
  out << "buffered";
  const std::string large(kBufferSize, 'x');
  out.write(large.data(), static_cast<std::streamsize>(large.size()));
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(buffer.error(), ENOSPC);
  ::close(fd);
}

}  // namespace
}  // namespace quillon::cli
