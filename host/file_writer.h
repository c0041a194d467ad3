// Writing files for the `fs` service: whole files (created when missing, replaced when they
// exist, the bytes exactly as received), and files opened for writing that later writes name by
// a resource id. Paths are canonical (checkWritePath() made them so) and are opened from "/"
// refusing every link on the way, so a folder swapped for a link since the check fails instead
// of leading elsewhere. Only regular files are written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::host {

struct WriteMode {
  bool append = false;
  bool create = true;
  bool createNew = false;  // fail when the file exists
};

// The folder `folder` (absolute) as an O_PATH descriptor, failing when any part of it is a
// link: openat2() where the kernel has it, else one openat() per component.
Result<int> openFolderWithoutLinks(const std::filesystem::path& folder, bool useOpenat2 = true);

// The bytes written, or a text naming the path and the system error. A whole file is written
// to a new file beside the target and renamed over it: a hard link to the old file keeps its
// content, and a failed write leaves the old file (or none) rather than half a file. Appending
// writes in place, as openForWriting() does.
Result<std::size_t> writeWholeFile(const std::filesystem::path& path,
                                   std::string_view bytes,
                                   WriteMode mode = {});

// A whole file that arrives in parts: a new file beside the target (opened with the same checks
// as writeWholeFile()) takes the bytes, and commit() gives it the target's name. Until then the
// target is untouched, and a file never committed is removed when this goes.
class PendingFile {
 public:
  // `mode.append` is refused: the new file replaces the target whole.
  static Result<std::unique_ptr<PendingFile>> create(const std::filesystem::path& path,
                                                     WriteMode mode = {});
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Writes all the bytes at `offset` of the new file; errors name the target. Parts at
  // different offsets may be written from different threads at once.
  Result<std::size_t> writeAt(std::uint64_t offset, std::string_view bytes) const;
  // Flushes, closes and renames the new file over the target (or, for `createNew`, only where
  // there is none). On failure the new file is removed and the target left as it was.
  Result<bool> commit();
  const std::filesystem::path& path() const { return path_; }

 private:
  PendingFile(int folder,
              int file,
              std::string temporaryName,
              std::filesystem::path path,
              bool createNew)
      : folder_(folder),
        file_(file),
        temporaryName_(std::move(temporaryName)),
        path_(std::move(path)),
        createNew_(createNew) {}
  void discard();

  int folder_;
  int file_;
  std::string temporaryName_;
  std::filesystem::path path_;
  bool createNew_;
  bool finished_ = false;
};

// How fs.open opens a file: always for writing, never for reading.
struct OpenMode {
  bool append = false;     // every write goes to the end
  bool truncate = false;   // emptied when opened
  bool create = false;     // created when missing
  bool createNew = false;  // created, failing when the file exists
};

// A descriptor open for writing, or a text naming the path and the system error. Written in
// place, so a file with more than one hard link is refused (its other names may lie outside
// the scope), as is anything but a regular file.
Result<int> openForWriting(const std::filesystem::path& path, OpenMode mode);

// Writes all the bytes to `fd` (retrying short writes); errors name `path`.
Result<std::size_t> writeAll(int fd, std::string_view bytes, const std::filesystem::path& path);

// The files a page has opened, by resource id (1, 2, ...; ids are not reused). Owns the
// descriptors: closed on close(), clear() or destruction.
class OpenFiles {
 public:
  static constexpr std::size_t kMaxOpen = 64;

  OpenFiles() = default;
  ~OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;

  // Takes `fd`; fails (closing it) when kMaxOpen files are open already.
  Result<std::uint32_t> add(int fd, std::filesystem::path path);
  struct Entry {
    int fd;
    std::filesystem::path path;
  };
  const Entry* find(std::uint32_t id) const;
  // Whether there was such a resource; a failed close of the descriptor still forgets it.
  Result<bool> close(std::uint32_t id);
  void clear();
  std::size_t size() const { return files_.size(); }

 private:
  std::map<std::uint32_t, Entry> files_;
  std::uint32_t next_ = 1;
};

}  // namespace quillon::host
