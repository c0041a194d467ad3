// Where the `fs` service may write: the user's Downloads, Desktop and Documents folders and
// everything below them, decided on the canonical path (links resolved) so that "..", links
// and odd spellings cannot leave them. A path the user picked in the save dialog is writable
// once, for the save that picked it.
#pragma once

#include <filesystem>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace quillon::host {

class FsScope {
 public:
  // Folders that do not exist, and the home folder or "/" themselves (what a disabled user
  // folder points at), are left out.
  FsScope(std::span<const std::filesystem::path> folders, const std::filesystem::path& home);

  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  bool contains(const std::filesystem::path& canonicalPath) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

// Paths chosen in the save dialog; each grants one write.
class PickedPaths {
 public:
  void add(const std::filesystem::path& resolvedPath) { paths_.insert(resolvedPath); }
  bool take(const std::filesystem::path& resolvedPath) { return paths_.erase(resolvedPath) > 0; }

 private:
  std::set<std::filesystem::path> paths_;
};

// The canonical form of a path to be written: its folder resolved, and the file itself when it
// exists (a link is followed). Fails naming the path and the system error when the folder is
// missing, and for anything that is not a file name in a folder.
Result<std::filesystem::path> resolveFilePath(std::string_view text);

// The path a write may use, or "forbidden path: ..." when it lies outside the scope and was
// not picked. Scope comes first: a path outside it fails as forbidden even when its folder is
// missing. A picked path's grant is used up here.
Result<std::filesystem::path> checkWritePath(const FsScope& scope,
                                             PickedPaths& picked,
                                             std::string_view text);

}  // namespace quillon::host
