#include "cli/large_pages.h"

#include <cstdint>
#include <cstdlib>  // also says whether this is the GNU C library

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quillon::cli {

void preferLargePages() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  constexpr int kReach = 16 << 20;  // address space only: untouched pages cost nothing
  // Under a limit on address space ("ulimit -v") the reach itself may be all there is: the heap
  // then grows only as the art needs.
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    return;
  }
  // Every block, however big, from the one heap, which grows by the whole reach at once so that
  // the advice below covers what the art will use.
  mallopt(M_MMAP_THRESHOLD, kReach);
  mallopt(M_TOP_PAD, kReach);
  mallopt(M_TRIM_THRESHOLD, 2 * kReach);
  // Bigger than anything free yet, so the heap grows now.
  void* probe = std::malloc(kLargePage);
  if (probe == nullptr) {
    return;
  }
  const auto begin = (reinterpret_cast<std::uintptr_t>(probe) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (end > begin) {
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice: errors ignored
  }
  std::free(probe);
#endif
}

}  // namespace quillon::cli
