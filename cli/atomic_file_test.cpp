#include "cli/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/temp_dir.h"

namespace quillon::cli {
namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// What each write does in turn: a count writes that many bytes (at most those asked), a
// negative number fails with that errno, 0 writes nothing.
struct ScriptedReplace {
  const char* name;
  std::vector<int> steps;
  std::string reason;  // the reason writeFileReplacing gives; empty for success
};

void PrintTo(const ScriptedReplace& c, std::ostream* out) {
  *out << c.name;
}

class ScriptedReplaceTest : public ::testing::TestWithParam<ScriptedReplace> {};

// The old file is replaced by the new bytes whole, or stays as it was with no temporary file
// left beside it; a write that writes nothing ends the attempt instead of being made for ever.
TEST_P(ScriptedReplaceTest, ReplacesWholeOrLeavesTheOldFile) {
  const ScriptedReplace& c = GetParam();
  testing::TempDir dir;
  const std::string path = dir.file("art.txt", "old art\n");
  const std::string bytes = "new art, longer\n";
  std::size_t step = 0;
  const std::optional<std::string> error =
      writeFileReplacing(path, bytes, [&](int fd, const char* data, std::size_t size) {
        EXPECT_LT(step, c.steps.size()) << "written after the end of the script";
        const int action = step < c.steps.size() ? c.steps[step++] : -EFAULT;
        if (action < 0) {
          errno = -action;
          return ssize_t{-1};
        }
        return ::write(fd, data, std::min(size, static_cast<std::size_t>(action)));
      });
  EXPECT_EQ(step, c.steps.size()) << "the script was not played to its end";
  if (c.reason.empty()) {
    EXPECT_EQ(error, std::nullopt);
  } else {
    EXPECT_EQ(error, "Cannot write '" + path + "': " + c.reason + ".");
  }
  EXPECT_EQ(contentOf(path), c.reason.empty() ? bytes : "old art\n");
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1) << "a temporary file was left beside the target";
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ScriptedReplaceTest,
    ::testing::Values(ScriptedReplace{"Whole", {100}, ""},
                      ScriptedReplace{"InterruptedThenShort", {-EINTR, 5, -EINTR, 100}, ""},
                      ScriptedReplace{"DiskFullAfterPart", {4, -ENOSPC}, "No space left on device"},
                      ScriptedReplace{"WritesNothing", {3, 0}, "Input/output error"}),
    [](const ::testing::TestParamInfo<ScriptedReplace>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace quillon::cli
