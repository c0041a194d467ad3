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
// Linux 6.1's MADV_COLLAPSE, which older C library headers do not name.
#ifdef MADV_COLLAPSE
constexpr int kCollapse = MADV_COLLAPSE;
#else
constexpr int kCollapse = 25;
#endif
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
  // Every block, however big, from the one heap, which grows by the whole reach at once so that
  // the advice below covers what the art will use.
  mallopt(M_MMAP_THRESHOLD, kReach);
  mallopt(M_TOP_PAD, kReach);
  mallopt(M_TRIM_THRESHOLD, 2 * kReach);
  // A large page backs only a whole aligned 2 MiB of the heap, and the heap starts anywhere.
  // What is left of its small pages is taken up, never to be touched, and the heap goes on from
  // the next boundary: every later block comes from large pages.
  const std::size_t rest = mallinfo2().keepcost;
  constexpr std::size_t kHeader = 64;
  if (rest > kHeader) {
    smallPages = std::malloc(rest - kHeader);
  }
  const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t skip = (kLargePage - brk % kLargePage) % kLargePage;
  if (skip > 0 && sbrk(static_cast<std::intptr_t>(skip)) == reinterpret_cast<void*>(-1)) {
    return;
  }
  // Bigger than anything free yet, so the heap grows now; and well within one large page, so
  // that the header malloc writes after it lands in the first one too. A single small page
  // touched in the next 2 MiB would be taken up into a large page of its own by the kernel's
  // background collapsing, some time later: 2 MiB more resident for one word, now and then.
  void* probe = std::malloc(kLargePage / 2);
  if (probe == nullptr) {
    return;
  }
  const std::uintptr_t begin = brk + skip;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (end > begin) {
    // Advice: errors ignored. Growing the heap wrote the probe's header into the first page,
    // which took a small one before the advice came: that page is made a large one now.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void*>(begin), kLargePage, kCollapse);
  }
  std::free(probe);
#endif
}

}  // namespace quillon::cli
