#include "host/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillon::host {
namespace {

Error systemError(std::string_view action, const std::filesystem::path& path, int error) {
  return Error{"failed to " + std::string(action) + " file at path: " + path.string() +
               " with error: " + std::strerror(error) + " (os error " + std::to_string(error) +
               ")"};
}

}  // namespace

Result<std::size_t> writeWholeFile(const std::filesystem::path& path,
                                   std::string_view bytes,
                                   WriteMode mode) {
  int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW;
  flags |= mode.append ? O_APPEND : O_TRUNC;
  if (mode.create || mode.createNew) {
    flags |= O_CREAT;
  }
  if (mode.createNew) {
    flags |= O_EXCL;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    return systemError("open", path, errno);
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      int error = n < 0 ? errno : EIO;
      ::close(fd);
      return systemError("write", path, error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) {
    return systemError("write", path, errno);  // delayed errors such as a full disk
  }
  return written;
}

}  // namespace quillon::host
