// A folder of its own for a test, removed with everything in it at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillon::cli::testing {

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("quillon-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { std::filesystem::remove_all(path_); }

  const std::filesystem::path& path() const { return path_; }

  // The path of `name` in the folder, written with `content` unless that is empty.
  std::string file(const std::string& name, const std::string& content = "") const {
    std::string path = (path_ / name).string();
    if (!content.empty()) {
      std::ofstream(path, std::ios::binary) << content;
    }
    return path;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

}  // namespace quillon::cli::testing
