/*
 * Turns a picked path into the bytes of the file behind it, in two steps. checkReadPath() resolves
 * the text and spends its grant; the canonical path it returns is what readWholeFile() takes. The
 * read works through descriptors: the folder's first, then the file's, opened relative to it, so
 * type, size and bytes all come from the one opened file even if names change meanwhile.
 */
#include "host/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/file_writer.h"

namespace quillon::host {
namespace fs = std::filesystem;
namespace {

std::string failure(const fs::path& path, std::string_view why) {
  return "failed to read file at path: " + path.string() + " with error: " + std::string(why);
}

Error systemError(const fs::path& path, int error) {
  return Error{failure(
      path, std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")")};
}

// Closes the descriptor when the read is over, however it ends.
struct Closer {
  // Negative when openat() failed; the destructor then has nothing to close.
  int fd;
  ~Closer() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};

const char* kindOf(mode_t mode) {
  return S_ISDIR(mode)    ? "a folder"
         : S_ISFIFO(mode) ? "a named pipe"
         : S_ISCHR(mode)  ? "a character device"
         : S_ISBLK(mode)  ? "a block device"
         : S_ISSOCK(mode) ? "a socket"
                          : "not a file";
}

}  // namespace

Result<fs::path> checkReadPath(PickedPaths& picked, std::string_view text) {
  Result<fs::path> resolved = resolveFilePath(text);
  // Grants are matched by the resolved path, so text that does not resolve is refused before any
  // grant is touched.
  if (!resolved || !picked.take(*resolved)) {
    return Error{"forbidden path: " + std::string(text)};
  }
  return resolved;
}

Result<std::string> readWholeFile(const fs::path& path, std::size_t limit) {
  Result<int> folderFd = openFolderWithoutLinks(path.parent_path());
  if (!folderFd) {
    // Only the cause after the 13 characters of the marker is kept, so that the new text names the
    // file and carries one prefix. A message without the marker is used whole.
    const std::string& message = folderFd.error().message;
    const std::size_t why = message.find(" with error: ");
    return Error{failure(path, why == std::string::npos ? message : message.substr(why + 13))};
  }
  Closer folder{*folderFd};
  // Not blocking, so that a named pipe put there fails at once instead of holding the read.
  Closer file{::openat(folder.fd, path.filename().c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    return systemError(path, errno);
  }
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) {
    return systemError(path, errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return Error{failure(path, std::string("not a regular file but ") + kindOf(status.st_mode) +
                                   "; only regular files are read")};
  }
  const auto tooLarge = [&] {
    return Error{failure(path, "the file is larger than " + std::to_string(limit >> 20) +
                                   " MiB, more than a font or an art file holds")};
  };
  if (static_cast<std::uint64_t>(status.st_size) > limit) {
    return tooLarge();
  }
  // Read to the end, however long the file has grown meanwhile, but never past the limit.
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    // The buffer starts one byte larger than the reported size: a 3-byte file gets 4, the first
    // read can fill 3, and the next returns 0 without any growth. A full buffer means the file
    // grew. It then doubles up to limit + 1, and filling that last byte shows the file is too
    // large.
    if (filled == bytes.size()) {
      if (bytes.size() > limit) {
        return tooLarge();
      }
      bytes.resize(std::min(limit + 1, bytes.size() * 2));
    }
    ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return systemError(path, errno);
    }
    if (n == 0) {
      break;
    }
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace quillon::host
