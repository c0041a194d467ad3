#include "cli/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <variant>

#include "cli/input_file.h"
#include "posix/write_fully.h"

namespace quillon::cli {

namespace {

std::string cannot(const std::string& path, const std::string& reason) {
  return "Cannot write '" + path + "': " + reason + ".";
}

// A bare "art.txt" has no parent path, so the current folder is named as ".".
std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The reason in the user's terms: a missing folder, or a file where a folder should be, is
// named; the rest is the system's word.
std::string reasonFor(const std::string& path, int error) {
  if (error == ENOENT) {
    return "the folder '" + folderOf(path) + "' does not exist";
  }
  if (error == ENOTDIR) {
    return "'" + folderOf(path) + "' is not a folder";
  }
  return systemReason(error);
}

// The path a chain of links ends at, followed one link at a time so that a link to a file not
// yet made still leads to it (as the shell's redirect does) rather than being replaced itself.
// Fails with ELOOP for a loop or a chain longer than the system would follow.
std::variant<std::string, int> followLinks(const std::string& path) {
  constexpr int kMostLinks = 40;
  std::filesystem::path current(path);
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat link {};
    if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      return current.string();
    }
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) {
      return errno;
    }
    target.resize(static_cast<std::size_t>(length));
    current = current.parent_path() / target;
  }
  return ELOOP;
}

mode_t modeForNewFile() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> writeFileReplacing(const std::string& path, std::string_view bytes) {
  return writeFileReplacing(path, bytes, [](int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
  });
}

std::optional<std::string> writeFileReplacing(const std::string& path,
                                              std::string_view bytes,
                                              const WriteToFd& write) {
  ReplacingFile file;
  if (std::optional<std::string> error = file.open(path)) {
    return error;
  }
  const int fd = file.fd();
  if (const int error = posix::writeFully(
          bytes,
          [&](const char* data, std::size_t size, std::size_t) { return write(fd, data, size); })) {
    return file.fail(error);
  }
  return file.commit();
}

ReplacingFile::~ReplacingFile() {
  discard();
}

void ReplacingFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

std::optional<std::string> ReplacingFile::open(const std::string& path) {
  path_ = path;
  // A link is followed, so that the file it names gets the art and the link stays.
  std::variant<std::string, int> followed = followLinks(path);
  if (const int* error = std::get_if<int>(&followed)) {
    return cannot(path, systemReason(*error));
  }
  target_ = std::get<std::string>(followed);
  struct stat existing {};
  exists_ = ::stat(target_.c_str(), &existing) == 0;
  if (exists_ && S_ISDIR(existing.st_mode)) {
    return cannot(path, "it is a folder");
  }
  // Devices and pipes cannot be replaced, only written to.
  if (exists_ && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return fd_ < 0 ? std::optional(cannot(path, systemReason(errno))) : std::nullopt;
  }
  // The rename at the end would replace a file the user may not write; the shell's redirect
  // refuses it, and so does this.
  if (exists_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    return cannot(path, systemReason(errno));
  }
  mode_ = exists_ ? existing.st_mode & 07777 : modeForNewFile();
  std::filesystem::path temporary(target_);
  temporary.replace_filename("." + temporary.filename().string() + ".quillon-XXXXXX");
  std::string name = temporary.string();
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    return cannot(path, reasonFor(target_, errno));
  }
  temporary_ = std::move(name);
  return std::nullopt;
}

std::string ReplacingFile::fail(int error) {
  discard();
  return cannot(path_, systemReason(error));
}

std::optional<std::string> ReplacingFile::commit() {
  std::optional<int> error;
  if (temporary_.empty()) {
    if (::close(fd_) != 0 && errno != EINTR) {
      error = errno;
    }
    fd_ = -1;
    return error ? std::optional(cannot(path_, systemReason(*error))) : std::nullopt;
  }
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
    error = errno;
  }
  // Some file systems report a full disk only when the data reaches it.
  if (!error && ::fsync(fd_) != 0) {
    error = errno;
  }
  if (::close(fd_) != 0 && !error && errno != EINTR) {
    error = errno;
  }
  fd_ = -1;
  if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = errno;
  }
  if (error) {
    return fail(*error);
  }
  temporary_.clear();
  return std::nullopt;
}

}  // namespace quillon::cli
