// -o FILE replaces a file the user may care about: it is written beside the old one and renamed
// over it, so that a full disk or a refused write leaves the old file whole.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::cli {

// Writes `bytes` as the file `path`; a regular file is replaced whole or not at all, and a
// device or pipe ("/dev/stdout") is written to directly. Answers the error message, naming the
// real cause, or nothing on success:
//   "Cannot write 'art.txt': No space left on device."
//   "Cannot write 'out/art.txt': the folder 'out' does not exist."
std::optional<std::string> writeFileReplacing(const std::string& path, std::string_view bytes);

// One write(2) on `fd`: at most `size` bytes, answered as write(2) answers.
using WriteToFd = std::function<ssize_t(int fd, const char* data, std::size_t size)>;

// The same, each write made by `write` in place of write(2): a short write goes on, an
// interrupted one is made again, and one that writes nothing fails rather than repeating.
std::optional<std::string> writeFileReplacing(const std::string& path,
                                              std::string_view bytes,
                                              const WriteToFd& write);

// The same for bytes that come a piece at a time: written as they come into a temporary file
// beside the target (a device or pipe is written to directly), which `commit` renames over it.
// A file never committed is removed, so a failure leaves the old file whole.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // Makes the temporary file for `path`, following links as writeFileReplacing does. Answers
  // the error message, or nothing when the file is ready for writing to `fd`.
  std::optional<std::string> open(const std::string& path);
  int fd() const { return fd_; }

  // After the last byte: the target's permissions given, the data synced and the file renamed
  // over the target. Answers the error message, the file removed, or nothing.
  std::optional<std::string> commit();
  // A write to `fd` failed with `error`: the file is removed. Answers the message.
  std::string fail(int error);

 private:
  void discard();

  std::string path_;
  std::string target_;
  std::string temporary_;  // empty when writing to a device in place
  int fd_ = -1;
  bool exists_ = false;
  unsigned mode_ = 0;
};

}  // namespace quillon::cli
