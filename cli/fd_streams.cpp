#include "cli/fd_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillon::cli {

FdReadBuffer::int_type FdReadBuffer::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  if (error_ != 0) {
    return traits_type::eof();
  }
  while (true) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      error_ = errno;
      return traits_type::eof();
    }
    if (got == 0) {
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
  }
}

bool FdWriteBuffer::drain() {
  const char* from = pbase();
  const char* const end = pptr();
  while (error_ == 0 && from < end) {
    const ssize_t done = ::write(fd_, from, static_cast<std::size_t>(end - from));
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done < 0) {
      error_ = errno;
      break;
    }
    from += done;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdWriteBuffer::int_type FdWriteBuffer::overflow(int_type c) {
  if (!drain()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdWriteBuffer::sync() {
  return drain() ? 0 : -1;
}

void holdClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // Input is held write-only and output read-only, so each use fails as on a closed one.
      const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
      if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
      }
    }
  }
}

}  // namespace quillon::cli
