/*
 * Subtracts the start time the kernel recorded for this process from the present boot clock, both
 * in milliseconds since boot.
 */
#include "host/gtk/process_start.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quillon::host {

double millisecondsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may itself hold spaces or ')', so fields are counted from the last ')'.
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) {
    return -1;
  }
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  // Counting resumes at field 3; at 100 ticks a second, 12345 ticks become 123450 ms.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) {
      startTicks = std::stoull(field);
    }
  }
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double startMs =
      1000.0 * static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
         startMs;
}

}  // namespace quillon::host
