/*
 * Reads a whole regular file into a string, refusing anything over MaxInputFileBytes and turning
 * each failure into a message that names the file. The path is used once, to open; type and size
 * are then asked of the open descriptor, so the file checked is the file read.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillon::cli {

namespace {

// Owns the descriptor and closes it on every return path. It cannot be copied, since two owners
// would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string quotedName(std::string_view what, const std::string& path) {
  return std::string(what) + " '" + path + "'";
}

}  // namespace

std::string systemReason(int error) {
  return std::strerror(error);
}

Result<std::string> readInputFile(const std::string& path, std::string_view what) {
  // Non-blocking, so that naming a pipe nobody writes to fails at the type check below rather
  // than waiting for ever in open.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    return Error{"Cannot read the " + quotedName(what, path) + ": " + systemReason(errno) + "."};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return Error{"Cannot read the " + quotedName(what, path) + ": " + systemReason(errno) + "."};
  }
  if (S_ISDIR(info.st_mode)) {
    return Error{"The " + quotedName(what, path) + " is a folder, not a file."};
  }
  if (!S_ISREG(info.st_mode)) {
    return Error{"The " + quotedName(what, path) + " is not a regular file."};
  }
  // The first word of what ends the sentence: "font file" gives "than any font needs".
  const std::string tooLarge = "The " + quotedName(what, path) + " is larger than " +
                               std::to_string(MaxInputFileBytes >> 20) + " MB, far more than any " +
                               std::string(what.substr(0, what.find(' '))) + " needs.";
  if (static_cast<std::size_t>(info.st_size) > MaxInputFileBytes) {
    return Error{tooLarge};
  }
  // The size is only a hint: the file may grow while it is read, so the limit is kept here too.
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  while (true) {
    // A full buffer does not prove the end of the file, only a read of 0 does, so the buffer is
    // grown before reading again. That also covers an empty file, whose buffer starts at size 0.
    if (filled == bytes.size()) {
      if (bytes.size() > MaxInputFileBytes) {
        return Error{tooLarge};
      }
      // One byte past the limit is enough to tell: a file of exactly 16777216 bytes leaves that
      // byte unfilled and passes, while a longer one fills it and is refused above.
      bytes.resize(std::min(MaxInputFileBytes + 1, std::max<std::size_t>(4096, 2 * bytes.size())));
    }
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Error{"Cannot read the " + quotedName(what, path) + ": " + systemReason(errno) + "."};
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace quillon::cli
