// The module's `operator new` and `operator delete`, with the small blocks a render allocates and
// frees by the dozen (rows, figures, lines) kept on free lists by size and handed out again.
// Native C++ gets this from its allocator's per-thread cache; the WebAssembly module's malloc has
// none, and each of its calls costs several times a native one. The module runs on one thread,
// so the lists need no lock. Larger blocks, and any beyond a list's limit, go to malloc as before.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "ui/wasm/size_classes.h"

namespace {

using quillon::wasm::blocks::classFor;
using quillon::wasm::blocks::classServedBy;
using quillon::wasm::blocks::classSize;
using quillon::wasm::blocks::kClasses;
using quillon::wasm::blocks::kLargest;

// At most this many free blocks per class: a few megabytes in the worst case, which a render
// that freed that much has just had in use.
constexpr std::size_t kMostKept = 64;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeList {
  FreeBlock* first = nullptr;
  std::size_t count = 0;
};

std::array<FreeList, kClasses> freeLists;

void* allocate(std::size_t bytes) {
  if (bytes == 0) {
    bytes = 1;
  }
  if (bytes <= kLargest) {
    const std::size_t c = classFor(bytes);
    FreeList& list = freeLists[c];
    if (FreeBlock* block = list.first) {
      list.first = block->next;
      --list.count;
      return block;
    }
    bytes = classSize(c);
  }
  void* block = std::malloc(bytes);
  if (block == nullptr) {
    // The module is built without exceptions: running out of memory ends it, as malloc's own
    // failure inside the standard library would.
    std::abort();
  }
  return block;
}

void release(void* block) {
  if (block == nullptr) {
    return;
  }
  // The block may be larger than was asked for: it goes to the class its whole size serves, so
  // whoever gets it next asked for no more than it holds.
  const std::size_t c = classServedBy(malloc_usable_size(block));
  if (c < kClasses && freeLists[c].count < kMostKept) {
    FreeList& list = freeLists[c];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list.first;
    list.first = freed;
    ++list.count;
    return;
  }
  std::free(block);
}

}  // namespace

void* operator new(std::size_t bytes) {
  return allocate(bytes);
}

void* operator new[](std::size_t bytes) {
  return allocate(bytes);
}

void* operator new(std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
  return allocate(bytes);
}

void* operator new[](std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
  return allocate(bytes);
}

void operator delete(void* block) noexcept {
  release(block);
}

void operator delete[](void* block) noexcept {
  release(block);
}

void operator delete(void* block, std::size_t /*bytes*/) noexcept {
  release(block);
}

void operator delete[](void* block, std::size_t /*bytes*/) noexcept {
  release(block);
}

void operator delete(void* block, const std::nothrow_t& /*unused*/) noexcept {
  release(block);
}

void operator delete[](void* block, const std::nothrow_t& /*unused*/) noexcept {
  release(block);
}
