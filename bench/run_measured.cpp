// run_measured RUNS INPUT COMMAND...: runs COMMAND RUNS times with standard input from INPUT and
// its output thrown away, and prints "CPU_MS PEAK_KB" of the run that used the least CPU time
// (user and system). The peak resident memory is the kernel's count for the command, which
// includes what the process it was started from had resident: so this starter stays small.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_measured RUNS INPUT COMMAND...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  double bestCpu = -1;
  long bestPeak = 0;
  for (int i = 0; i < runs; ++i) {
    const pid_t child = fork();
    if (child < 0) {
      std::perror("run_measured: fork");
      return 1;
    }
    if (child == 0) {
      const int in = open(argv[2], O_RDONLY);
      const int out = open("/dev/null", O_WRONLY);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) {
        _exit(126);
      }
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "run_measured: '%s' failed\n", argv[3]);
      return 1;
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
