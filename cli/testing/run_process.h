// Runs the built quillon-cli as a real process, for what only a process shows: closed or full
// standard streams, broken pipes, resource limits, exit statuses.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quillon::cli::testing {

struct ProcessOutput {
  int status;  // the exit status, or 128 + the signal that ended the shell
  std::string out;
  std::string err;
};

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `script` with /bin/sh in `folder`, with $CLI naming the built program; the script's own
// redirections take precedence over the captured standard output and error.
inline ProcessOutput runShell(const std::string& script,
                              const std::filesystem::path& folder,
                              const std::string& input = "") {
  const std::filesystem::path in = folder / ".stdin", out = folder / ".stdout",
                              err = folder / ".stderr";
  std::ofstream(in, std::ios::binary) << input;
  const pid_t child = ::fork();
  if (child == 0) {
    const int inFd = ::open(in.c_str(), O_RDONLY);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(inFd, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    if (::chdir(folder.c_str()) != 0) {
      ::_exit(126);
    }
    ::setenv("CLI", QUILLON_CLI_PATH, 1);
    ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ProcessOutput result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                       fileText(out), fileText(err)};
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

}  // namespace quillon::cli::testing
