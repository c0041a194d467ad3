#include "host/file_writer.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

#include "host/piece_journal.h"
#include "posix/write_fully.h"

namespace quillon::host {
namespace fs = std::filesystem;
namespace {

std::string failure(std::string_view action, const fs::path& path, std::string_view why) {
  return "failed to " + std::string(action) + " file at path: " + path.string() +
         " with error: " + std::string(why);
}

// The number is a parameter so that errno is read at the call, before building the text can change
// it. EEXIST gives "File exists (os error 17)".
Error systemError(std::string_view action, const fs::path& path, int error) {
  return Error{
      failure(action, path,
              std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")")};
}

// A descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  // Assigning an object to itself keeps the descriptor: release() empties it first, so reset()
  // finds nothing to close and puts the number back.
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset(other.release());
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // `fd` must not be the descriptor already held, since that one is closed before the new value is
  // stored.
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

// Anything but a regular file is refused before it is opened: a named pipe would hold the
// write (and the save) forever, a device or socket is no file a person saves into.
std::optional<std::string> notRegularReason(mode_t mode) {
  if (S_ISREG(mode)) {
    return std::nullopt;
  }
  // Directories and links get the system's own wording, so a refusal here reads like one from
  // open() itself.
  if (S_ISDIR(mode)) {
    return std::string(std::strerror(EISDIR)) + " (os error " + std::to_string(EISDIR) + ")";
  }
  if (S_ISLNK(mode)) {
    return std::string(std::strerror(ELOOP)) + " (os error " + std::to_string(ELOOP) + ")";
  }
  const char* kind = S_ISFIFO(mode)   ? "a named pipe"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "not a file";
  return std::string("not a regular file but ") + kind + "; only regular files are written";
}

std::string hardLinkReason(nlink_t links) {
  return "the file has " + std::to_string(links) +
         " hard links; written in place it would change the other names too";
}

// The file's entry in the folder, not following a link: nothing when there is none.
Result<std::optional<struct stat>> entryOf(int folder, const fs::path& name, const fs::path& path) {
  struct stat status {};
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    return std::optional<struct stat>(status);
  }
  // Only ENOENT counts as a free name. Any other failure, such as a denied lookup, stays an error
  // so that it is not taken for a missing file.
  if (errno == ENOENT) {
    return std::optional<struct stat>();
  }
  return systemError("open", path, errno);
}

int openFolderByOpenat2(int base, const char* relative) {
  open_how how{};
  // O_PATH is enough for a descriptor that only serves as the base of later *at() calls, and it
  // needs no read permission on the folder.
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  // RESOLVE_BENEATH rejects absolute paths, which is why the caller passes the path relative to
  // the root.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, base, relative, &how, sizeof how));
}

// One component at a time; a link anywhere fails as openat2 fails for it.
int openFolderByComponents(int base, const fs::path& relative) {
  // The walk starts on a duplicate, because each step closes the folder before it and `base` still
  // belongs to the caller.
  Descriptor folder(::fcntl(base, F_DUPFD_CLOEXEC, 0));
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") {
      continue;
    }
    // Any ".." ends the walk, even one that would stay below the base, as in a/../b.
    if (part == "..") {
      errno = EXDEV;
      return -1;
    }
    int next = ::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      int error = errno;
      struct stat status {};
      // With these flags a link fails with ENOTDIR, just as a plain file does. A second look tells
      // them apart and turns a link into ELOOP; the first error is saved because that look can
      // overwrite errno.
      if (error == ENOTDIR &&
          ::fstatat(folder.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(status.st_mode)) {
        error = ELOOP;
      }
      errno = error;
      return -1;
    }
    folder.reset(next);
  }
  return folder.release();
}

}  // namespace

namespace {

// The folder's descriptor, or -1 with errno set.
int openFolderFd(const fs::path& folder, bool useOpenat2) {
  if (!folder.is_absolute()) {
    errno = EINVAL;
    return -1;
  }
  Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  fs::path relative = folder.relative_path();
  // An empty relative path means the folder is "/" itself, so the root's descriptor is the answer.
  // A failed open leaves here too, as -1.
  if (root.get() < 0 || relative.empty()) {
    return root.release();
  }
  if (useOpenat2) {
    int fd = openFolderByOpenat2(root.get(), relative.c_str());
    // Kernels before 5.6 (and some sandboxes) lack the call: the walk does the same.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) {
      return fd;
    }
  }
  return openFolderByComponents(root.get(), relative);
}

}  // namespace

// The caller owns the returned descriptor. Passing false for useOpenat2 goes straight to the walk
// by components.
Result<int> openFolderWithoutLinks(const fs::path& folder, bool useOpenat2) {
  int fd = openFolderFd(folder, useOpenat2);
  if (fd < 0) {
    return systemError("open", folder, errno);
  }
  return fd;
}

// The folder opened without links and what stands under the name in it, if anything: a
// regular file or nothing, anything else refused.
struct FolderEntry {
  // Kept open so that later calls act on the folder that was checked, even if its path is renamed
  // or replaced meanwhile.
  Descriptor folder;
  fs::path name;
  std::optional<struct stat> status;
};

Result<FolderEntry> openFolderEntry(const fs::path& path) {
  // The path has to be absolute: a bare "a.txt" has an empty parent, which fails with EINVAL.
  Descriptor folder(openFolderFd(path.parent_path(), true));
  if (folder.get() < 0) {
    return systemError("open", path, errno);
  }
  fs::path name = path.filename();
  Result<std::optional<struct stat>> entry = entryOf(folder.get(), name, path);
  if (!entry) {
    return entry.error();
  }
  if (*entry) {
    if (auto reason = notRegularReason((*entry)->st_mode)) {
      return Error{failure("open", path, *reason)};
    }
  }
  return FolderEntry{std::move(folder), std::move(name), *entry};
}

Result<int> openForWriting(const fs::path& path, OpenMode mode) {
  Result<FolderEntry> opened = openFolderEntry(path);
  if (!opened) {
    return opened.error();
  }
  auto& [folder, name, entry] = opened.value();
  if (entry) {
    // Hard links matter only here, where the file is changed in place. PendingFile replaces the
    // name and leaves the other names with the old content.
    if (entry->st_nlink > 1) {
      return Error{failure("open", path, hardLinkReason(entry->st_nlink))};
    }
  }
  // Not truncated while opening: what is opened is checked first. Not blocking, so that a pipe
  // put there meanwhile fails at once instead of holding the write.
  int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  flags |= mode.append ? O_APPEND : 0;
  // createNew implies creation, since O_EXCL has its effect only together with O_CREAT.
  flags |= mode.create || mode.createNew ? O_CREAT : 0;
  flags |= mode.createNew ? O_EXCL : 0;
  Descriptor fd(::openat(folder.get(), name.c_str(), flags, 0666));
  if (fd.get() < 0) {
    return systemError("open", path, errno);
  }
  // The name may have come to mean another file since the lookup, so both checks are repeated on
  // the descriptor, which stays with the file it opened.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    return systemError("open", path, errno);
  }
  if (auto reason = notRegularReason(status.st_mode)) {
    return Error{failure("open", path, *reason)};
  }
  if (status.st_nlink > 1) {
    return Error{failure("open", path, hardLinkReason(status.st_nlink))};
  }
  // O_NONBLOCK was wanted for opening alone and is taken off again. Truncation comes last, so a
  // file refused by a check above keeps its content.
  int statusFlags = ::fcntl(fd.get(), F_GETFL);
  if (statusFlags < 0 || ::fcntl(fd.get(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0 ||
      (mode.truncate && ::ftruncate(fd.get(), 0) != 0)) {
    return systemError("open", path, errno);
  }
  return fd.release();
}

Result<std::size_t> writeAll(int fd, std::string_view bytes, const fs::path& path) {
  if (int error = posix::writeFully(fd, bytes)) {
    return systemError("write", path, error);
  }
  return bytes.size();
}

namespace {

// A new file in the folder under a name of its own, for the bytes to go to before they take
// the target's name.
Result<std::pair<int, std::string>> createTemporary(int folder, const fs::path& path) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = ".quillon-" + std::to_string(random()) + ".part";
    // The file is made in the target's folder because a rename cannot cross file systems. O_EXCL
    // makes a name already in use fail, and only that failure leads to another try.
    int fd = ::openat(folder, name.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      return std::pair{fd, name};
    }
    if (errno != EEXIST) {
      return systemError("open", path, errno);
    }
  }
  return systemError("open", path, EEXIST);
}

// Gives the written temporary file the target's name: replacing it, or, for `createNew`, only
// where there is none.
int moveIntoPlace(int folder, const std::string& temporary, const fs::path& name, bool createNew) {
  if (!createNew) {
    return ::renameat(folder, temporary.c_str(), folder, name.c_str());
  }
  if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // Other errors are final, above all EEXIST, which means that the name is taken.
  if (errno != EINVAL && errno != ENOSYS) {
    return -1;
  }
  // File systems without the flag: a link fails when the name is taken.
  if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) {
    return -1;
  }
  ::unlinkat(folder, temporary.c_str(), 0);
  // The target's name already leads to the whole content, so the move counts as done whatever the
  // removal of the temporary name returned.
  return 0;
}

Result<std::size_t> appendToFile(const fs::path& path, std::string_view bytes, WriteMode mode) {
  Result<int> fd = openForWriting(
      path, {.append = true, .create = mode.create || mode.createNew, .createNew = mode.createNew});
  if (!fd) {
    return fd.error();
  }
  Descriptor file(*fd);
  Result<std::size_t> written = writeAll(file.get(), bytes, path);
  // The descriptor is released before closing so that the destructor cannot close it again. EINTR
  // is not retried, since Linux has freed the number by then.
  if (written && ::close(file.release()) != 0 && errno != EINTR) {
    return systemError("write", path, errno);  // delayed errors such as a full disk
  }
  return written;
}

}  // namespace

Result<std::unique_ptr<PendingFile>> PendingFile::create(const fs::path& path, WriteMode mode) {
  if (mode.append) {
    return Error{failure("open", path, "a file written in parts replaces its target whole")};
  }
  Result<FolderEntry> opened = openFolderEntry(path);
  if (!opened) {
    return opened.error();
  }
  auto& [folder, name, entry] = opened.value();
  if (entry) {
    if (mode.createNew) {
      return systemError("open", path, EEXIST);
    }
    // The rename would replace a file the user may not write, which a write in place (or the
    // shell's redirect) refuses.
    if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
      return systemError("open", path, errno);
    }
  } else if (!mode.create && !mode.createNew) {
    return systemError("open", path, ENOENT);
  }
  Result<std::pair<int, std::string>> temporary = createTemporary(folder.get(), path);
  if (!temporary) {
    return temporary.error();
  }
  // Listed until it is renamed or removed, so that a run killed meanwhile leaves nothing.
  PieceJournal::noteAdded(path.parent_path() / temporary->second);
  if (entry) {
    ::fchmod(temporary->first, entry->st_mode & 07777);  // the replaced file's permissions stay
  }
  return std::unique_ptr<PendingFile>(new PendingFile(
      folder.release(), temporary->first, std::move(temporary->second), path, mode.createNew));
}

PendingFile::~PendingFile() {
  discard();
}

void PendingFile::discard() {
  if (file_ >= 0) {
    ::close(file_);
    file_ = -1;
  }
  if (!finished_) {
    ::unlinkat(folder_, temporaryName_.c_str(), 0);
    finished_ = true;
  }
  if (!temporaryName_.empty()) {
    PieceJournal::noteRemoved(path_.parent_path() / temporaryName_);
    temporaryName_.clear();
  }
  if (folder_ >= 0) {
    ::close(folder_);
    folder_ = -1;
  }
}

Result<std::size_t> PendingFile::writeAt(std::uint64_t offset, std::string_view bytes) const {
  if (int error = posix::writeFullyAt(file_, bytes, offset)) {
    return systemError("write", path_, error);
  }
  return bytes.size();
}

Result<bool> PendingFile::commit() {
  int error = 0;
  if (::fsync(file_) != 0) {
    error = errno;  // delayed errors such as a full disk
  }
  // file_ is emptied before closing, so neither discard() nor the destructor closes the number
  // twice. It also means that commit() can be called only once.
  int fd = std::exchange(file_, -1);
  if (::close(fd) != 0 && !error && errno != EINTR) {
    error = errno;
  }
  // The rename waits for a successful sync and close, so the target keeps its old content if
  // either fails.
  if (!error && moveIntoPlace(folder_, temporaryName_, path_.filename(), createNew_) != 0) {
    error = errno;
  }
  if (error) {
    // The cause is already in `error`, since the calls in discard() may overwrite errno.
    discard();
    return systemError(error == EEXIST ? "open" : "write", path_, error);
  }
  // Set before discard(), which then skips the unlink and only closes the folder.
  finished_ = true;
  discard();
  return true;
}

Result<std::size_t> writeWholeFile(const fs::path& path, std::string_view bytes, WriteMode mode) {
  if (mode.append) {
    return appendToFile(path, bytes, mode);
  }
  Result<std::unique_ptr<PendingFile>> file = PendingFile::create(path, mode);
  if (!file) {
    return file.error();
  }
  // On a failure here or in the commit, the target stays as it was and the temporary file is
  // removed with `file`.
  Result<std::size_t> written = (*file)->writeAt(0, bytes);
  if (!written) {
    return written;
  }
  if (Result<bool> committed = (*file)->commit(); !committed) {
    return committed.error();
  }
  return written;
}

OpenFiles::~OpenFiles() {
  clear();
}

// Takes over the descriptor in either case: when the table is full it is closed here, so the
// caller must not close it again.
Result<std::uint32_t> OpenFiles::add(int fd, fs::path path) {
  if (files_.size() >= kMaxOpen) {
    ::close(fd);
    return Error{"too many open files: at most " + std::to_string(kMaxOpen) +
                 " may be open at once"};
  }
  std::uint32_t id = next_++;
  files_.emplace(id, Entry{fd, std::move(path)});
  return id;
}

// The entry still belongs to the table; the pointer is valid only until that id is closed or the
// table cleared.
const OpenFiles::Entry* OpenFiles::find(std::uint32_t id) const {
  auto it = files_.find(id);
  return it == files_.end() ? nullptr : &it->second;
}

// Returns false for an unknown id, true after closing, and an error when closing reports a delayed
// write failure.
Result<bool> OpenFiles::close(std::uint32_t id) {
  auto it = files_.find(id);
  if (it == files_.end()) {
    return false;
  }
  Entry entry = std::move(it->second);
  // Removed before closing, so a failed close leaves no id that leads to a descriptor number the
  // system may already have reused.
  files_.erase(it);
  if (::close(entry.fd) != 0 && errno != EINTR) {
    return systemError("write", entry.path, errno);
  }
  return true;
}

// Results of closing are dropped here; a delayed write error is reported only by close() with an
// id.
void OpenFiles::clear() {
  for (auto& [id, entry] : files_) {
    ::close(entry.fd);
  }
  files_.clear();
}

}  // namespace quillon::host
