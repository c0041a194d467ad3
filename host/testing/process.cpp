/*
 * Starts programs with a chosen environment, reads their output line by line and stops them again;
 * the functions at the end look processes up in /proc. A ChildProcess owns its child and the read
 * end of the output pipe: a move hands both over, and destruction stops the child. running() is
 * the one place that collects the exit status, and waitForExit() and stop() both work through it.
 */
#include "host/testing/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace quillon::host::harness {

Environment environmentWith(const Environment& changes) {
  Environment environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    std::size_t equals = text.find('=');
    // Splits at the first '=', so a value may hold more of them: "A=b=c" gives A the value "b=c".
    if (equals != std::string::npos) {
      environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
  }
  for (const auto& [name, value] : changes) {
    if (value.empty()) {
      environment.erase(name);
    } else {
      environment[name] = value;
    }
  }
  return environment;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      output_(other.output_),
      status_(other.status_),
      buffered_(std::move(other.buffered_)) {
  // The emptied source neither signals the child nor closes the pipe when it is destroyed.
  other.pid_ = -1;
  other.output_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far is stopped first; once its pid is overwritten nothing could reach it.
    stop();
    pid_ = other.pid_;
    output_ = other.output_;
    status_ = other.status_;
    buffered_ = std::move(other.buffered_);
    other.pid_ = -1;
    other.output_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  stop();
}

std::optional<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& argv,
                                                const Environment& environment,
                                                bool captureOutput,
                                                bool quiet) {
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps both ends out of other programs started later. The copies dup2 makes do
  // not inherit the flag, so the child's output stays open through its exec.
  if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  // Strings and pointer arrays are built before the fork, because allocating in the child could
  // hang if another thread held the allocator's lock. The pointers lead into `argv` and `envText`,
  // which must not change until execve.
  std::vector<std::string> envText;
  envText.reserve(environment.size());
  for (const auto& [name, value] : environment) {
    envText.push_back(name + "=" + value);
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(envText.size() + 1);
  for (std::string& entry : envText) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) {
    return std::nullopt;
  }
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so that stop() reaches what it starts
    if (captureOutput) {
      dup2(pipeFds[1], STDOUT_FILENO);
      if (!quiet) {
        dup2(pipeFds[1], STDERR_FILENO);
      }
    }
    if (quiet) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      if (!captureOutput) {
        dup2(null, STDOUT_FILENO);
      }
    }
    // execve does not search PATH, so argv[0] must be a path. If it fails, spawn() has still
    // returned a child, which then ends with status 127; _exit avoids running this program's exit
    // handlers twice.
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  ChildProcess child;
  child.pid_ = pid;
  if (captureOutput) {
    // With the write end closed here, readLine() sees end of file once the child's side has closed
    // it.
    close(pipeFds[1]);
    child.output_ = pipeFds[0];
  }
  return child;
}

bool ChildProcess::running() {
  // A stored status means the child has been collected; its pid may since belong to another
  // process and must not be waited for again.
  if (pid_ <= 0 || status_) {
    return false;
  }
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // A death by signal is reported as shells do: SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

void ChildProcess::stop() {
  if (running()) {
    kill(-pid_, SIGTERM);
    // The group exists only once the child has run setpgid; signalling the pid as well covers the
    // moment before.
    kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::seconds(5))) {
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitForExit(std::chrono::seconds(5));
    }
  }
  if (output_ >= 0) {
    close(output_);
    output_ = -1;
  }
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Lines left over from an earlier read are handed out first, without waiting, even when the
    // timeout is 0.
    std::size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (output_ < 0 || left.count() <= 0) {
      return std::nullopt;
    }
    pollfd fd{output_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      // Nothing came or a signal interrupted the wait; the deadline is checked again above.
      continue;
    }
    char chunk[4096];
    ssize_t n = read(output_, chunk, sizeof chunk);
    if (n <= 0) {
      return std::nullopt;
    }
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<long> residentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      // stol skips the blanks before the number and stops at the unit after it.
      return std::stol(line.substr(6));
    }
  }
  return std::nullopt;
}

std::vector<pid_t> childrenOf(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (!proc) {
    return children;
  }
  while (dirent* entry = readdir(proc)) {
    // atoi gives 0 for entries that are not processes, such as "meminfo".
    pid_t candidate = static_cast<pid_t>(std::atoi(entry->d_name));
    if (candidate <= 0) {
      continue;
    }
    std::ifstream stat("/proc/" + std::to_string(candidate) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself contain ')', so the fields are read
    // after the last one: "12 (a) b) S 7" leaves "S 7", state S and parent 7.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
      continue;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent == pid) {
      children.push_back(candidate);
    }
  }
  closedir(proc);
  return children;
}

std::string commandName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Each child comes before its own descendants. /proc is read anew for each process, so one that
// starts or ends meanwhile may be missed.
std::vector<pid_t> descendantsOf(pid_t pid) {
  std::vector<pid_t> found;
  for (pid_t child : childrenOf(pid)) {
    found.push_back(child);
    for (pid_t below : descendantsOf(child)) {
      found.push_back(below);
    }
  }
  return found;
}

std::vector<pid_t> webProcessesOf(pid_t pid) {
  std::vector<pid_t> web;
  for (pid_t process : descendantsOf(pid)) {
    // /proc keeps 15 characters of the name: "WebKitWebProces".
    if (commandName(process).find("WebProces") != std::string::npos) {
      web.push_back(process);
    }
  }
  return web;
}

}  // namespace quillon::host::harness
