// The size classes of the module's small-block allocator (small_blocks.cpp): the arithmetic alone,
// kept apart so that native tests check it; the allocator itself only runs in the module.
#pragma once

#include <algorithm>
#include <cstddef>

namespace quillon::wasm::blocks {

// Blocks of up to 512 bytes in classes 16 bytes apart, then up to 4 KiB (a row of a thousand
// cells) in classes 128 bytes apart.
inline constexpr std::size_t kSmallStep = 16;
inline constexpr std::size_t kSmallest = 512;
inline constexpr std::size_t kSmallClasses = kSmallest / kSmallStep;
inline constexpr std::size_t kLargeStep = 128;
inline constexpr std::size_t kLargest = 4096;
inline constexpr std::size_t kClasses = kSmallClasses + (kLargest - kSmallest) / kLargeStep;

// The bytes each block of class `c` holds.
constexpr std::size_t classSize(std::size_t c) {
  return c < kSmallClasses ? (c + 1) * kSmallStep
                           : kSmallest + (c + 1 - kSmallClasses) * kLargeStep;
}

// The class a request of `bytes` (1 to kLargest) is served from: the smallest that holds it.
constexpr std::size_t classFor(std::size_t bytes) {
  if (bytes <= kSmallest) {
    return (bytes - 1) / kSmallStep;
  }
  return kSmallClasses + (bytes - kSmallest - 1) / kLargeStep;
}

// The class a block of `usable` bytes can serve: the largest it holds, or kClasses when none
// (too small) or when it is so much larger than the largest class that keeping it wastes memory.
constexpr std::size_t classServedBy(std::size_t usable) {
  if (usable < kSmallStep || usable >= kLargest + kLargeStep) {
    return kClasses;
  }
  if (usable < kSmallest + kLargeStep) {
    return std::min(usable / kSmallStep, kSmallClasses) - 1;
  }
  return std::min(kSmallClasses - 1 + (usable - kSmallest) / kLargeStep, kClasses - 1);
}

}  // namespace quillon::wasm::blocks
