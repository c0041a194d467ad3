/*
 * Decides whether a path may be written and turns it into its canonical form. The constructor
 * resolves the allowed folders once; checkWritePath() then resolves the requested path, compares
 * it with those roots, and falls back on a picked path. Both sides of the comparison are
 * canonical, which is what makes comparing them by component meaningful.
 */
#include "host/fs_scope.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quillon::host {
namespace fs = std::filesystem;
namespace {

std::string systemError(const std::error_code& error) {
  return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

// Compares whole components, so "/a/bc" is not below "/a/b", as a text prefix would have it. The
// root itself is not below itself, with or without a trailing "/".
bool isStrictlyBelow(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) {
      break;  // a root spelled with a trailing "/"
    }
    if (p == path.end() || *p != *r) {
      return false;
    }
  }
  return p != path.end() && !p->empty();
}

// The path with everything that exists resolved and the rest normalised: what the scope is
// judged on before the folder is known to exist.
fs::path bestResolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

FsScope::FsScope(std::span<const fs::path> folders, const fs::path& home) {
  std::error_code error;
  fs::path canonicalHome = home.empty() ? fs::path() : fs::canonical(home, error);
  for (const fs::path& folder : folders) {
    if (folder.empty()) {
      continue;
    }
    fs::path canonical = fs::canonical(folder, error);
    // A root of "/" or the whole home would open far too much, so such folders are dropped rather
    // than reported.
    if (error || !fs::is_directory(canonical, error) || canonical == canonical.root_path() ||
        canonical == canonicalHome) {
      continue;
    }
    roots_.push_back(canonical);
  }
}

bool FsScope::contains(const fs::path& canonicalPath) const {
  return std::any_of(roots_.begin(), roots_.end(),
                     [&](const fs::path& root) { return isStrictlyBelow(canonicalPath, root); });
}

Result<fs::path> resolveFilePath(std::string_view text) {
  if (text.empty()) {
    return Error{"missing path"};
  }
  fs::path path(text);
  if (!path.is_absolute()) {
    return Error{"the path must be absolute: " + std::string(text)};
  }
  fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") {
    return Error{"not a file path: " + std::string(text)};
  }
  std::error_code error;
  fs::path folder = fs::canonical(path.parent_path(), error);
  if (error) {
    return Error{"failed to open file at path: " + std::string(text) +
                 " with error: " + systemError(error)};
  }
  fs::path target = folder / name;
  // Looks at the link itself, not at its target. A missing file is no link either, so a file yet
  // to be created passes.
  fs::file_status status = fs::symlink_status(target, error);
  if (!fs::is_symlink(status)) {
    return target;
  }
  fs::path linked = fs::canonical(target, error);
  if (error) {
    // A link to nothing would create its target wherever it points: never followed.
    return Error{"forbidden path: " + std::string(text) + " is a link to a missing file"};
  }
  return linked;
}

Result<fs::path> checkWritePath(const FsScope& scope, PickedPaths& picked, std::string_view text) {
  fs::path guess = bestResolved(fs::path(text));
  Result<fs::path> resolved = resolveFilePath(text);
  // When resolving fails there is still a path to judge, so an outside path is called forbidden
  // before its missing folder is mentioned.
  fs::path judged = resolved ? *resolved : guess;
  bool allowed = scope.contains(judged);
  // The pick is taken only when the scope says no; a path inside the scope leaves it in place.
  if (!allowed && resolved) {
    allowed = picked.take(*resolved);
  }
  // Relative and empty texts skip this and return the more exact error of resolveFilePath().
  if (!allowed && fs::path(text).is_absolute()) {
    return Error{"forbidden path: " + std::string(text)};
  }
  return resolved;
}

}  // namespace quillon::host
