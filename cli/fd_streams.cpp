/*
 * Moves bytes between file descriptors and the 64 KiB buffers of two stream buffers, and fills
 * missing standard descriptors. Reading refills an empty get area, and seeking empties it again.
 * Writing funnels through writeAll, whether from the buffer or past it. In both classes the first
 * errno is kept in error_ and stops further transfers.
 */
#include "cli/fd_streams.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "posix/write_fully.h"

namespace quillon::cli {

FdReadBuffer::int_type FdReadBuffer::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  // End of file is not remembered as an error is, so a later call reads again.
  if (error_ != 0) {
    return traits_type::eof();
  }
  while (true) {
    const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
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
    setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
    return traits_type::to_int_type(*gptr());
  }
}

std::streamsize FdReadBuffer::showmanyc() {
  int ready = 0;
  if (error_ != 0 || ::ioctl(fd_, FIONREAD, &ready) != 0 || ready <= 0) {
    return 0;
  }
  return ready;
}

FdReadBuffer::pos_type FdReadBuffer::seekoff(off_type offset,
                                             std::ios_base::seekdir dir,
                                             std::ios_base::openmode) {
  const pos_type failed(off_type(-1));
  if (error_ != 0 || dir == std::ios_base::end) {
    return failed;
  }
  // The descriptor is ahead of the reader by what is buffered and not yet read.
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) {
    return failed;
  }
  // After a first read of 65536 bytes with 100 consumed, this gives 65536 - 65436 = 100.
  const off_type here = static_cast<off_type>(at) - (egptr() - gptr());
  // Asking for the position must not reach seekpos, which would discard the buffered bytes.
  if (dir == std::ios_base::cur && offset == 0) {
    return pos_type(here);
  }
  return seekpos(pos_type(dir == std::ios_base::cur ? here + offset : offset), std::ios_base::in);
}

FdReadBuffer::pos_type FdReadBuffer::seekpos(pos_type position, std::ios_base::openmode) {
  const pos_type failed(off_type(-1));
  if (error_ != 0 || off_type(position) < 0 ||
      ::lseek(fd_, static_cast<off_t>(off_type(position)), SEEK_SET) < 0) {
    return failed;
  }
  // An empty get area makes the next underflow read from the new place instead of serving stale
  // bytes.
  setg(buffer_.get(), buffer_.get(), buffer_.get());
  return position;
}

bool FdWriteBuffer::drain() {
  const bool written = writeAll(pbase(), pptr());
  // Reset even after a failure, so unwritten bytes are dropped and overflow has room.
  setp(buffer_.get(), buffer_.get() + kBufferSize);
  return written;
}

bool FdWriteBuffer::writeAll(const char* from, const char* const end) {
  if (error_ == 0) {
    error_ = posix::writeFully(fd_, std::string_view(from, static_cast<std::size_t>(end - from)));
  }
  return error_ == 0;
}

std::streamsize FdWriteBuffer::xsputn(const char* text, std::streamsize count) {
  if (count < static_cast<std::streamsize>(kBufferSize / 4)) {
    return std::streambuf::xsputn(text, count);
  }
  // What is buffered was written earlier, so it must go out first to keep the order.
  if (!drain() || !writeAll(text, text + count)) {
    return 0;
  }
  return count;
}

FdWriteBuffer::int_type FdWriteBuffer::overflow(int_type c) {
  if (!drain()) {
    return traits_type::eof();
  }
  // With eof there is no character to store, and not_eof turns it into a success value.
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
  // Ascending order matters: open returns the lowest free number, so normally held is already fd.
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
