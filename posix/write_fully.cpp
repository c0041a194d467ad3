/*
 * Repeats a write call until the buffer is used up or an error ends it; the two descriptor
 * versions only supply the system call to the shared loop.
 */
#include "posix/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace quillon::posix {

int writeFully(std::string_view bytes, const WriteCall& call) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = call(bytes.data() + written, bytes.size() - written, written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return errno;
    }
    // A write of nothing for a request of something would repeat for ever.
    if (n == 0 || static_cast<std::size_t>(n) > bytes.size() - written) {
      return EIO;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

int writeFully(int fd, std::string_view bytes) {
  return writeFully(bytes, [fd](const char* data, std::size_t size, std::size_t) {
    return ::write(fd, data, size);
  });
}

int writeFullyAt(int fd, std::string_view bytes, std::uint64_t offset) {
  return writeFully(bytes, [fd, offset](const char* data, std::size_t size, std::size_t done) {
    // With offset 4 and 2 bytes done, the next write lands at 6.
    return ::pwrite(fd, data, size, static_cast<off_t>(offset + done));
  });
}

}  // namespace quillon::posix
