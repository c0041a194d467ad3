// The saves under way in the window, so that closing it waits for them instead of losing a
// file the user has just confirmed. A save is under way from the moment its path is accepted
// in the save dialog until the write to that path has ended; writes asked for without the
// dialog count from their request. A path accepted and never written to (the page went away,
// or gave up before writing) stops counting after `kAcceptedPatience`.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillon::host {

class SaveWatch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kAcceptedPatience{60};

  // The user accepted `path` in the save dialog: its write is to follow.
  void accepted(const std::filesystem::path& path, Clock::time_point now);
  // A write (whole, or the first piece of one in parts) to `path` has begun or ended.
  void began(const std::filesystem::path& path);
  void ended(const std::filesystem::path& path);
  // The page went: its writes in parts have ended with it, its accepted paths will not come.
  void pageGone();

  // The file names of the saves under way, in the order of their paths.
  std::vector<std::string> underWay(Clock::time_point now) const;
  bool idle(Clock::time_point now) const { return underWay(now).empty(); }

 private:
  std::map<std::filesystem::path, Clock::time_point> accepted_;
  std::map<std::filesystem::path, int> writing_;
};

}  // namespace quillon::host
