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

Result<int> openWithFlags(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    return systemError("open", path, errno);
  }
  return fd;
}

}  // namespace

Result<int> openForWriting(const std::filesystem::path& path, OpenMode mode) {
  int flags = 0;
  flags |= mode.append ? O_APPEND : 0;
  flags |= mode.truncate ? O_TRUNC : 0;
  flags |= mode.create || mode.createNew ? O_CREAT : 0;
  flags |= mode.createNew ? O_EXCL : 0;
  return openWithFlags(path, flags);
}

Result<std::size_t> writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return systemError("write", path, n < 0 ? errno : EIO);
    }
    written += static_cast<std::size_t>(n);
  }
  return written;
}

Result<std::size_t> writeWholeFile(const std::filesystem::path& path,
                                   std::string_view bytes,
                                   WriteMode mode) {
  Result<int> fd = openForWriting(path, {.append = mode.append,
                                         .truncate = !mode.append,
                                         .create = mode.create,
                                         .createNew = mode.createNew});
  if (!fd) {
    return fd.error();
  }
  Result<std::size_t> written = writeAll(*fd, bytes, path);
  if (!written) {
    ::close(*fd);
    return written;
  }
  if (::close(*fd) != 0 && errno != EINTR) {
    return systemError("write", path, errno);  // delayed errors such as a full disk
  }
  return written;
}

OpenFiles::~OpenFiles() {
  clear();
}

Result<std::uint32_t> OpenFiles::add(int fd, std::filesystem::path path) {
  if (files_.size() >= kMaxOpen) {
    ::close(fd);
    return Error{"too many open files: at most " + std::to_string(kMaxOpen) +
                 " may be open at once"};
  }
  std::uint32_t id = next_++;
  files_.emplace(id, Entry{fd, std::move(path)});
  return id;
}

const OpenFiles::Entry* OpenFiles::find(std::uint32_t id) const {
  auto it = files_.find(id);
  return it == files_.end() ? nullptr : &it->second;
}

Result<bool> OpenFiles::close(std::uint32_t id) {
  auto it = files_.find(id);
  if (it == files_.end()) {
    return false;
  }
  Entry entry = std::move(it->second);
  files_.erase(it);
  if (::close(entry.fd) != 0 && errno != EINTR) {
    return systemError("write", entry.path, errno);
  }
  return true;
}

void OpenFiles::clear() {
  for (auto& [id, entry] : files_) {
    ::close(entry.fd);
  }
  files_.clear();
}

}  // namespace quillon::host
