// Standard input and output as stream buffers over their file descriptors, keeping the system's
// reason when a read or a write fails: the library's own buffers either throw from deep inside a
// read or only set a bit that says nothing of the cause.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace quillon::cli {

// On the heap, where the program keeps its memory in large pages, and left unset: each small
// page of a fresh stack costs a fault of its own.
using Buffer = std::unique_ptr<char[]>;
inline constexpr std::size_t kBufferSize = 65536;
inline Buffer makeBuffer() {
  return std::make_unique_for_overwrite<char[]>(kBufferSize);
}

class FdReadBuffer : public std::streambuf {
 public:
  explicit FdReadBuffer(int fd) : fd_(fd) {}

  // The errno of the read that failed, 0 while none has.
  int error() const { return error_; }

 protected:
  int_type underflow() override;
  // What the descriptor holds now, read or not: a regular file what is left of it, a pipe or a
  // terminal what has arrived. 0 when that is unknown or nothing is there yet.
  std::streamsize showmanyc() override;
  // A regular file can be read again from an earlier place; a pipe cannot (the position -1).
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode) override;

 private:
  int fd_;
  int error_ = 0;
  Buffer buffer_ = makeBuffer();
};

class FdWriteBuffer : public std::streambuf {
 public:
  explicit FdWriteBuffer(int fd) : fd_(fd) { setp(buffer_.get(), buffer_.get() + kBufferSize); }
  FdWriteBuffer(const FdWriteBuffer&) = delete;
  FdWriteBuffer& operator=(const FdWriteBuffer&) = delete;
  ~FdWriteBuffer() override { sync(); }

  // The errno of the first write that failed, 0 while none has. Once a write fails nothing more
  // is written: the output is already incomplete.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  // A large piece (the streamed art comes in pieces of the buffer's size) goes to the descriptor
  // straight after what is buffered, not copied through the buffer.
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  bool drain();
  bool writeAll(const char* from, const char* end);

  int fd_;
  int error_ = 0;
  Buffer buffer_ = makeBuffer();
};

// A standard descriptor the program was started without ("quillon-cli >&-") is taken by a
// descriptor that refuses its use: otherwise the next file opened would take its number, and the
// art meant for standard output would be written into it.
void holdClosedStandardDescriptors();

}  // namespace quillon::cli
