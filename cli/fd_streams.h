// Standard input and output as stream buffers over their file descriptors, keeping the system's
// reason when a read or a write fails: the library's own buffers either throw from deep inside a
// read or only set a bit that says nothing of the cause.
#pragma once

#include <array>
#include <streambuf>

namespace quillon::cli {

class FdReadBuffer : public std::streambuf {
 public:
  explicit FdReadBuffer(int fd) : fd_(fd) {}

  // The errno of the read that failed, 0 while none has.
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int error_ = 0;
  std::array<char, 65536> buffer_{};
};

class FdWriteBuffer : public std::streambuf {
 public:
  explicit FdWriteBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  FdWriteBuffer(const FdWriteBuffer&) = delete;
  FdWriteBuffer& operator=(const FdWriteBuffer&) = delete;
  ~FdWriteBuffer() override { sync(); }

  // The errno of the first write that failed, 0 while none has. Once a write fails nothing more
  // is written: the output is already incomplete.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  int error_ = 0;
  std::array<char, 65536> buffer_{};
};

// A standard descriptor the program was started without ("quillon-cli >&-") is taken by a
// descriptor that refuses its use: otherwise the next file opened would take its number, and the
// art meant for standard output would be written into it.
void holdClosedStandardDescriptors();

}  // namespace quillon::cli
