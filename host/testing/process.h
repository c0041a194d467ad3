// For the end-to-end test and the benchmarks: child processes with an environment of their own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillon::host::harness {

using Environment = std::map<std::string, std::string>;

// This process's environment with `changes` applied (an empty value removes the variable).
Environment environmentWith(const Environment& changes);

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();  // stops a process still running

  // Starts `argv` with `environment`. With `captureOutput` its standard output, and unless
  // `quiet` its standard error too, are read through readLine(); otherwise, when `quiet`, they
  // are dropped.
  static std::optional<ChildProcess> spawn(const std::vector<std::string>& argv,
                                           const Environment& environment,
                                           bool captureOutput = false,
                                           bool quiet = true);

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status (or 128 + signal), or nothing when it has not ended in time.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  // Ends the process (SIGTERM, then SIGKILL after a grace period) and its process group.
  void stop();
  // One line of the captured output, without its line feed; nothing at its end or on timeout.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::optional<int> status_;
  std::string buffered_;
};

// The resident memory of a process in kilobytes, from /proc.
std::optional<long> residentKilobytes(pid_t pid);
// The processes whose parent is `pid`.
std::vector<pid_t> childrenOf(pid_t pid);
// The command name (/proc/PID/comm) of a process.
std::string commandName(pid_t pid);
// Every process below `pid`: the web process runs under bubblewrap where the sandbox is on.
std::vector<pid_t> descendantsOf(pid_t pid);
// WebKit's web processes below `pid`.
std::vector<pid_t> webProcessesOf(pid_t pid);

}  // namespace quillon::host::harness
