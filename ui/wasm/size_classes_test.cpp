/*
 * Checks the size-class arithmetic by walking every size in range instead of sampling. Requests
 * must round up to the smallest class that fits, while freed blocks must round down to the largest
 * class they can fill. Together these keep a reused block from being smaller than its next
 * request.
 */
#include "ui/wasm/size_classes.h"

#include <gtest/gtest.h>

namespace quillon::wasm::blocks {
namespace {

TEST(SizeClasses, ARequestIsServedByTheSmallestClassThatHoldsIt) {
  for (std::size_t bytes = 1; bytes <= kLargest; ++bytes) {
    const std::size_t c = classFor(bytes);
    ASSERT_LT(c, kClasses) << bytes;
    EXPECT_GE(classSize(c), bytes) << bytes;
    if (c > 0) {
      EXPECT_LT(classSize(c - 1), bytes) << bytes;
    }
  }
  // The edges pin where the step changes: 512 is the last size served 16 bytes apart, so 513 jumps
  // to 640.
  const struct {
    std::size_t bytes;
    std::size_t size;
  } edges[] = {{1, 16},    {16, 16},   {17, 32},   {512, 512},
               {513, 640}, {640, 640}, {641, 768}, {4096, 4096}};
  for (const auto& edge : edges) {
    EXPECT_EQ(classSize(classFor(edge.bytes)), edge.size) << edge.bytes;
  }
  EXPECT_EQ(classFor(kLargest), kClasses - 1);
}

TEST(SizeClasses, AFreedBlockGoesToTheLargestClassItHolds) {
  for (std::size_t c = 0; c < kClasses; ++c) {
    EXPECT_EQ(classServedBy(classSize(c)), c) << c;
  }
  for (std::size_t usable = kSmallStep; usable < kLargest + kLargeStep; ++usable) {
    const std::size_t c = classServedBy(usable);
    ASSERT_LT(c, kClasses) << usable;
    EXPECT_LE(classSize(c), usable) << usable;
    // The last class has no larger neighbour to compare with.
    if (c + 1 < kClasses) {
      EXPECT_GT(classSize(c + 1), usable) << usable;
    }
  }
  // Too small for any class, and so large that keeping it would waste what it holds.
  for (std::size_t usable :
       {std::size_t{0}, std::size_t{15}, kLargest + kLargeStep, std::size_t{1} << 20}) {
    EXPECT_EQ(classServedBy(usable), kClasses) << usable;
  }
}

}  // namespace
}  // namespace quillon::wasm::blocks
