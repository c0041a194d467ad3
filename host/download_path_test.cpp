/*
 * Checks the choice of download names against real files in a temporary folder. The fixture makes
 * the folder before a test and removes it afterwards. Each case touches the names that are taken,
 * asks for a path and compares the whole of it; the second test covers the end of the count.
 */
#include "host/download_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quillon::host {
namespace {

class DownloadPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("quillon-download-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string folder() const { return dir_.string(); }
  void touch(const std::string& name) const { std::ofstream(dir_ / name) << "x"; }

 private:
  std::filesystem::path dir_;
};

TEST_F(DownloadPath, AFreeNameIsKeptAndATakenOneNumbered) {
  const struct {
    std::vector<std::string> present;
    std::string suggested;
    std::string expected;
  } cases[] = {
      {{}, "ascii-art.txt", "ascii-art.txt"},
      {{"ascii-art.txt"}, "ascii-art.txt", "ascii-art (1).txt"},
      {{"ascii-art.txt", "ascii-art (1).txt"}, "ascii-art.txt", "ascii-art (2).txt"},
      {{"notes"}, "notes", "notes (1)"},           // no extension
      {{".profile"}, ".profile", ".profile (1)"},  // a leading dot starts no extension
      {{"a.tar.gz"}, "a.tar.gz", "a.tar (1).gz"},  // the last dot does
      {{"download"}, "", "download (1)"},          // no name at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suggested);
    for (const std::string& name : c.present) {
      touch(name);
    }
    EXPECT_EQ(uniqueDownloadPath(folder(), c.suggested), folder() + "/" + c.expected);
    // Empties the folder between cases, so that a file left by one cannot number the next.
    TearDown();
    SetUp();
  }
}

TEST_F(DownloadPath, StopsCountingAtTheThousandthName) {
  touch("a.txt");
  // Together with a.txt these 999 files take every name the function tries.
  for (int n = 1; n < 1000; ++n) {
    touch("a (" + std::to_string(n) + ").txt");
  }
  EXPECT_EQ(uniqueDownloadPath(folder(), "a.txt"), folder() + "/a (999).txt");
}

}  // namespace
}  // namespace quillon::host
