// run_measured RUNS INPUT COMMAND...: runs COMMAND RUNS times with standard input from INPUT and
// its output thrown away, and prints "CPU_MS PEAK_KB" of the run that used the least CPU time
// (user and system). INPUT written "pipe:FILE" comes through a pipe that a process of its own
// fills from FILE, so that the command reads as from `cat FILE |` and only it is measured. The peak
// resident memory is the kernel's count for the command, which includes what the process it was
// started from had resident: so this starter stays small.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A process that copies `file` into a new pipe, `fed`; its id, or -1.
pid_t startFeeder(const char* file, int fed[2]) {
  if (pipe(fed) != 0) {
    return -1;
  }
  const pid_t feeder = fork();
  if (feeder != 0) {
    return feeder;
  }
  close(fed[0]);
  const int in = open(file, O_RDONLY);
  char buffer[65536];
  ssize_t got = 0;
  while (in >= 0 && (got = read(in, buffer, sizeof buffer)) > 0) {
    if (write(fed[1], buffer, static_cast<size_t>(got)) != got) {
      _exit(1);
    }
  }
  _exit(in < 0 || got < 0 ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_measured RUNS INPUT COMMAND...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  double bestCpu = -1;
  long bestPeak = 0;
  for (int i = 0; i < runs; ++i) {
    const bool piped = std::strncmp(argv[2], "pipe:", 5) == 0;
    int fed[2] = {-1, -1};
    const pid_t feeder = piped ? startFeeder(argv[2] + 5, fed) : 0;
    if (feeder < 0) {
      std::perror("run_measured: pipe");
      return 1;
    }
    const pid_t child = fork();
    if (child < 0) {
      std::perror("run_measured: fork");
      return 1;
    }
    if (child == 0) {
      const int in = piped ? fed[0] : open(argv[2], O_RDONLY);
      if (piped) {
        close(fed[1]);
      }
      const int out = open("/dev/null", O_WRONLY);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) {
        _exit(126);
      }
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    if (piped) {
      close(fed[0]);
      close(fed[1]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "run_measured: '%s' failed\n", argv[3]);
      return 1;
    }
    if (piped) {
      waitpid(feeder, nullptr, 0);
    }
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (bestCpu < 0 || cpu < bestCpu) {
      bestCpu = cpu;
    }
    if (usage.ru_maxrss > bestPeak) {
      bestPeak = usage.ru_maxrss;
    }
  }
  std::printf("%.2f %ld\n", bestCpu, bestPeak);
  return 0;
}
