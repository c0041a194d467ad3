// The files that are not regular files, made in a test's folder for the tests of what the host
// refuses to read or write: a named pipe, a Unix socket that is listened on, and (as root only)
// a character device.
#pragma once

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace quillon::host::harness {

class SpecialFiles {
 public:
  // The device is `deviceName` in `folder`, with the system's numbers `major` and `minor`.
  SpecialFiles(const std::filesystem::path& folder,
               const std::string& deviceName,
               unsigned major,
               unsigned minor)
      : pipe(folder / "pipe"), socket(folder / "socket"), device(folder / deviceName) {
    made_ = ::mkfifo(pipe.c_str(), 0600) == 0;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    made_ = made_ && listener_ >= 0 &&
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(major, minor)) == 0;  // as root
  }
  ~SpecialFiles() {
    if (listener_ >= 0) {
      ::close(listener_);
    }
  }
  SpecialFiles(const SpecialFiles&) = delete;
  SpecialFiles& operator=(const SpecialFiles&) = delete;

  // Whether the pipe and the socket are there (the device needs root).
  bool made() const { return made_; }

  const std::filesystem::path pipe;
  const std::filesystem::path socket;
  const std::filesystem::path device;
  bool haveDevice = false;

 private:
  bool made_ = false;
  int listener_ = -1;
};

}  // namespace quillon::host::harness
