/*
 * Keeps two maps by path, accepted saves with their time and running writes with a count, and
 * merges them on request into the file names that closing must wait for.
 */
#include "host/save_watch.h"

#include <set>

namespace quillon::host {
namespace fs = std::filesystem;

void SaveWatch::accepted(const fs::path& path, Clock::time_point now) {
  accepted_[path] = now;
}

void SaveWatch::began(const fs::path& path) {
  // The write now stands for the save; an accepted entry left here would still count after a short
  // write had ended.
  accepted_.erase(path);
  ++writing_[path];
}

void SaveWatch::ended(const fs::path& path) {
  auto it = writing_.find(path);
  // Two overlapping writes to one path need two ends; an end with no beginning finds no entry.
  if (it != writing_.end() && --it->second <= 0) {
    writing_.erase(it);
  }
}

void SaveWatch::pageGone() {
  accepted_.clear();
}

std::vector<std::string> SaveWatch::underWay(Clock::time_point now) const {
  std::set<fs::path> paths;
  for (const auto& [path, when] : accepted_) {
    if (now - when < kAcceptedPatience) {
      paths.insert(path);
    }
  }
  for (const auto& [path, count] : writing_) {
    paths.insert(path);
  }
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const fs::path& path : paths) {
    names.push_back(path.filename().string());
  }
  return names;
}

}  // namespace quillon::host
