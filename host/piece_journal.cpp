#include "host/piece_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

namespace quillon::host {
namespace fs = std::filesystem;
namespace {

std::atomic<PieceJournal*> installed{nullptr};

constexpr std::string_view kPrefix = ".quillon-";
constexpr std::string_view kSuffix = ".part";
constexpr std::string_view kJournalSuffix = ".list";
constexpr std::string_view kMakingSuffix = ".new";  // a journal not yet locked and named

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Removes the piece at `path` if it is one: a regular file with a piece's name, reached
// without following a link in its last part.
bool removePiece(const fs::path& path) {
  if (!path.is_absolute() || !isPieceName(path.filename().string())) {
    return false;
  }
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

bool isPieceName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix) ||
      name.size() <= kPrefix.size() + kSuffix.size()) {
    return false;
  }
  std::string_view digits =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

Result<std::unique_ptr<PieceJournal>> PieceJournal::open(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  std::random_device random;
  std::string base = std::to_string(::getpid()) + "-" + std::to_string(random());
  fs::path making = folder / (base + std::string(kMakingSuffix));
  fs::path file = folder / (base + std::string(kJournalSuffix));
  int fd = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return Error{"cannot make the journal of pieces " + making.string() + ": " +
                 std::strerror(errno)};
  }
  // Locked before it takes the name another start looks for, so it is never taken for stale.
  if (::flock(fd, LOCK_EX) != 0 || ::rename(making.c_str(), file.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(making.c_str());
    return Error{"cannot make the journal of pieces " + file.string() + ": " + why};
  }
  return std::unique_ptr<PieceJournal>(new PieceJournal(fd, std::move(file)));
}

PieceJournal::~PieceJournal() {
  PieceJournal* self = this;
  installed.compare_exchange_strong(self, nullptr);
  ::unlink(file_.c_str());
  ::close(fd_);
}

void PieceJournal::writeOut() {
  std::string text;
  for (const fs::path& piece : pieces_) {
    text += piece.string();
    text += '\0';
  }
  // Written over the old list, then cut to length: a run killed meanwhile leaves at worst a
  // garbled name, which the removal refuses.
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n =
        ::pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;  // a journal that cannot be written costs a stale piece, not the save
    }
    written += static_cast<std::size_t>(n);
  }
  (void)::ftruncate(fd_, static_cast<off_t>(text.size()));
}

void PieceJournal::added(const fs::path& piece) {
  std::lock_guard lock(mutex_);
  if (pieces_.insert(piece).second) {
    writeOut();
  }
}

void PieceJournal::removed(const fs::path& piece) {
  std::lock_guard lock(mutex_);
  if (pieces_.erase(piece) > 0) {
    writeOut();
  }
}

std::set<fs::path> PieceJournal::pieces() const {
  std::lock_guard lock(mutex_);
  return pieces_;
}

void PieceJournal::install(PieceJournal* journal) {
  installed.store(journal);
}

void PieceJournal::noteAdded(const fs::path& piece) {
  if (PieceJournal* journal = installed.load()) {
    journal->added(piece);
  }
}

void PieceJournal::noteRemoved(const fs::path& piece) {
  if (PieceJournal* journal = installed.load()) {
    journal->removed(piece);
  }
}

std::size_t removeStalePieces(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> journals;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.ends_with(kJournalSuffix) || name.ends_with(kMakingSuffix)) {
      journals.push_back(it->path());
    }
  }
  std::size_t removed = 0;
  for (const fs::path& journal : journals) {
    int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    // A journal its run still holds is left alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::string text = readAll(fd);
      for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) {
          break;  // an unfinished last name
        }
        removed += removePiece(text.substr(start, end - start)) ? 1 : 0;
        start = end + 1;
      }
      ::unlink(journal.c_str());
    }
    ::close(fd);
  }
  return removed;
}

}  // namespace quillon::host
