// The pieces a run leaves beside the files it writes (".quillon-NNNN.part", renamed over the
// target once complete) are listed in a journal of the run's own, so that the pieces of a run
// that was killed before it could remove them are found and removed at the next start. A
// journal is locked for as long as its run lives: one that can be locked belongs to a run that
// has ended.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::host {

// Whether `name` is the name the writer gives its pieces: ".quillon-" digits ".part".
bool isPieceName(std::string_view name);

class PieceJournal {
 public:
  // This run's journal in `folder` (made when missing), locked until it goes.
  static Result<std::unique_ptr<PieceJournal>> open(const std::filesystem::path& folder);
  ~PieceJournal();  // removes the journal: its pieces are gone by then
  PieceJournal(const PieceJournal&) = delete;
  PieceJournal& operator=(const PieceJournal&) = delete;

  // A piece made, or removed or renamed into place. Safe from any thread.
  void added(const std::filesystem::path& piece);
  void removed(const std::filesystem::path& piece);
  std::set<std::filesystem::path> pieces() const;
  const std::filesystem::path& file() const { return file_; }

  // The journal the writer reports its pieces to (none by default), for the whole process.
  static void install(PieceJournal* journal);
  static void noteAdded(const std::filesystem::path& piece);
  static void noteRemoved(const std::filesystem::path& piece);

 private:
  PieceJournal(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
  void writeOut();  // with mutex_ held

  int fd_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> pieces_;
};

// Removes the pieces listed in the journals in `folder` of runs that have ended, then those
// journals; answers how many pieces were removed. Only regular files with a piece's name are
// removed, never a link or anything else a damaged journal may name.
std::size_t removeStalePieces(const std::filesystem::path& folder);

}  // namespace quillon::host
