// Writing a whole buffer through write(2) or pwrite(2), which may write less than asked (a
// pipe, a full disk, a signal after part of the bytes) or nothing at all when a signal comes
// first (EINTR). Depends on nothing but the C library, so that any face can link it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace quillon::posix {

// One system call: writes at most `size` bytes from `data`, which start `done` bytes into the
// buffer; answers what write(2) answers, with errno set on -1.
using WriteCall = std::function<ssize_t(const char* data, std::size_t size, std::size_t done)>;

// Calls `call` until every byte is written: again after EINTR, on from where a short write
// stopped. Answers 0, or the errno of the call that failed (EIO for one that wrote nothing).
int writeFully(std::string_view bytes, const WriteCall& call);

// The same through write(2) on `fd`, and through pwrite(2) at `offset` and on.
int writeFully(int fd, std::string_view bytes);
int writeFullyAt(int fd, std::string_view bytes, std::uint64_t offset);

}  // namespace quillon::posix
