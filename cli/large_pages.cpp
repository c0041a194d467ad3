#include "cli/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // also says whether this is the GNU C library

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace quillon::cli {

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
namespace {
// Kept, so that the block taking up the heap's small pages is not taken as unused.
void* volatile smallPages = nullptr;
}  // namespace
#endif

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
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0 || kLargePage % static_cast<std::uintptr_t>(pageSize) != 0) {
    return;
  }
  const auto smallPage = static_cast<std::uintptr_t>(pageSize);
  // Every block, however big, from the one heap, which grows by the whole reach at once so that
  // the advice below covers what the art will use.
  mallopt(M_MMAP_THRESHOLD, kReach);
  mallopt(M_TOP_PAD, kReach);
  mallopt(M_TRIM_THRESHOLD, 2 * kReach);
  // A large page backs only a whole aligned 2 MiB of the heap that nothing has touched yet, and
  // the heap starts anywhere. What is left of its small pages is taken up, never to be touched,
  // and the heap goes on one small page short of the next boundary, so that the header malloc
  // writes at the start of the heap's new space lands in that small page. (A range advised after
  // its first touch would have to be collapsed into a large page by the kernel: a copy and a
  // flush of every processor's address cache, which cost more than drawing a short art.)
  const std::size_t rest = mallinfo2().keepcost;
  constexpr std::size_t kHeader = 64;
  if (rest > kHeader) {
    smallPages = std::malloc(rest - kHeader);
  }
  const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t boundary = (brk + smallPage + kLargePage - 1) / kLargePage * kLargePage;
  const std::uintptr_t skip = boundary - smallPage - brk;
  // sbrk's failure value is (void*)-1 by definition.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (skip > 0 && sbrk(static_cast<std::intptr_t>(skip)) == reinterpret_cast<void*>(-1)) {
    return;
  }
  // A probe bigger than anything free makes the heap grow now, by the reach and the probe. Its
  // block starts in that small page, and malloc writes the header of the free space after it at
  // its end, far into the reach: every large page before that header, and after it, is advised
  // untouched. Freed, the probe's block goes back to the free space, whose header is then at the
  // start again.
  constexpr std::size_t kProbe = kReach - kLargePage;
  void* probe = std::malloc(kProbe);
  if (probe == nullptr) {
    return;
  }
  const auto start = reinterpret_cast<std::uintptr_t>(probe);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const auto advise = [](std::uintptr_t from, std::uintptr_t to) {
    from = (from + kLargePage - 1) / kLargePage * kLargePage;
    to = to / kLargePage * kLargePage;
    if (to > from) {
      // The range is address arithmetic on the heap's own bounds.
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice: errors ignored
    }
  };
  if (start < boundary && start + kProbe < end) {
    advise(boundary, start + kProbe);
    advise(start + kProbe + kHeader, end);
  }
  std::free(probe);
#endif
}

}  // namespace quillon::cli
