#include "cli/large_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quillon::cli {
namespace {

// What the child reports through its exit status.
enum Outcome { kUntouched = 0, kTouched = 1, kNotAdvised = 2, kUnreadable = 3 };

// The heap's advised mapping in /proc/self/smaps, read without allocating (an allocation would
// touch the very pages looked at): kUntouched when none of its pages is resident yet.
int adviceOutcome() {
  static char text[1 << 20];
  const int fd = open("/proc/self/smaps", O_RDONLY);
  if (fd < 0) {
    return kUnreadable;
  }
  std::size_t size = 0;
  for (ssize_t got; (got = read(fd, text + size, sizeof text - 1 - size)) > 0;) {
    size += static_cast<std::size_t>(got);
  }
  close(fd);
  const std::string_view smaps(text, size);
  // Each mapping: a header line, "Rss:" further on, "VmFlags:" last; "hg" marks the advice.
  bool advised = false;
  std::size_t from = 0;
  while (true) {
    const std::size_t flags = smaps.find("VmFlags:", from);
    if (flags == std::string_view::npos) {
      break;
    }
    const std::size_t lineEnd = smaps.find('\n', flags);
    const std::string_view flagLine = smaps.substr(flags, lineEnd - flags);
    const std::size_t rss = smaps.rfind("\nRss:", flags);
    if (flagLine.find(" hg") != std::string_view::npos && rss != std::string_view::npos &&
        rss >= from) {
      advised = true;
      const std::string_view value = smaps.substr(rss + 5, 32);
      const std::size_t digit = value.find_first_not_of(' ');
      if (digit == std::string_view::npos || value[digit] != '0' || value[digit + 1] != ' ') {
        return kTouched;
      }
    }
    from = lineEnd == std::string_view::npos ? smaps.size() : lineEnd;
  }
  return advised ? kUntouched : kNotAdvised;
}

bool systemOffersLargePages() {
  const int fd = open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY);
  if (fd < 0) {
    return false;
  }
  char mode[128] = {};
  const ssize_t got = read(fd, mode, sizeof mode - 1);
  close(fd);
  return got > 0 && std::strstr(mode, "[never]") == nullptr;
}

// The heap is advised before anything touches it: a page touched first would keep its 2 MiB
// out of a large page (or cost a collapse into one), and a short art would pay for that.
TEST(LargePages, HeapIsAdvisedBeforeAnyOfItIsTouched) {
  if (QUILLON_CLI_SANITIZED) {
    GTEST_SKIP() << "the sanitizers' allocator keeps a heap of its own";
  }
  if (!systemOffersLargePages()) {
    GTEST_SKIP() << "this system has no transparent large pages";
  }
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    GTEST_SKIP() << "under a limit on address space the heap is left as it is";
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    preferLargePages();
    _exit(adviceOutcome());
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kUntouched)
      << "1: a page of the advised heap was touched; 2: no advised mapping; 3: no smaps";
}

}  // namespace
}  // namespace quillon::cli
