/*
 * Tests which paths the scope lets through, using a small tree of real folders and links that
 * SetUp() builds anew for each test. Most cases call checkWritePath() and compare the resolved
 * path or the error text. The last one joins the check to the file writer and runs both against a
 * thread that keeps swapping a folder for a link, since a check alone cannot cover what changes
 * after it.
 */
#include "host/fs_scope.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "host/bridge_request.h"
#include "host/file_writer.h"

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

// A home with Documents and Downloads (no Desktop), a folder beside it, and links out of it.
class FsScopeTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the chosen name over the X's, so it needs a string it may modify.
    std::string pattern = (fs::temp_directory_path() / "quillon-scope-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The temporary folder may itself be reached through a link. Results come back canonical, so
    // the expected paths must be built from a canonical root to match.
    root_ = fs::canonical(pattern);
    home_ = root_ / "home";
    outside_ = root_ / "outside";
    for (const fs::path& folder : {home_ / "Documents" / "art", home_ / "Downloads", outside_}) {
      fs::create_directories(folder);
    }
    std::ofstream(outside_ / "secret.txt") << "keep";
    // Three links lead out of Documents: to a folder, to an existing file and to a missing one.
    // The fourth stays inside, from Downloads to Documents/art, and must remain usable.
    fs::create_directory_symlink(outside_, home_ / "Documents" / "escape");
    fs::create_symlink(outside_ / "secret.txt", home_ / "Documents" / "secret.txt");
    fs::create_symlink(outside_ / "nothing.txt", home_ / "Documents" / "dangling.txt");
    fs::create_symlink(home_ / "Documents" / "art", home_ / "Downloads" / "to-art");
  }
  void TearDown() override { fs::remove_all(root_); }

  FsScope scope() const {
    fs::path folders[] = {home_ / "Downloads", home_ / "Desktop", home_ / "Documents"};
    return FsScope(folders, home_);
  }

  fs::path root_, home_, outside_;
};

TEST_F(FsScopeTest, TheScopeHoldsTheUserFoldersThatExist) {
  // Desktop was never created, so it drops out; the others keep the order in which they were
  // given.
  EXPECT_EQ(scope().roots(), (std::vector<fs::path>{home_ / "Downloads", home_ / "Documents"}));
  // A disabled user folder points at the home folder: that never opens the whole home.
  fs::path folders[] = {home_, fs::path("/"), home_ / "Documents"};
  EXPECT_EQ(FsScope(folders, home_).roots(), std::vector<fs::path>{home_ / "Documents"});
}

// No path is picked here, so the scope alone decides. For example, docs + "/../../outside/x.txt"
// climbs from Documents to home and on to root_, ends in the outside folder and is forbidden,
// while "/art/../../Documents/z.txt" climbs as far as home and comes back in, so it is allowed as
// docs + "/z.txt".
TEST_F(FsScopeTest, PathsAreJudgedWhereTheyReallyLead) {
  FsScope userScope = scope();
  PickedPaths picked;
  std::string docs = (home_ / "Documents").string();
  std::string forbidden = "forbidden path: ";
  struct Case {
    std::string path;
    std::string expected;  // the resolved path, or the error
  } cases[] = {
      {docs + "/ascii-art.txt", docs + "/ascii-art.txt"},
      {docs + "/art/deep.ans", docs + "/art/deep.ans"},
      {docs + "/./art//x.txt", docs + "/art/x.txt"},
      {(home_ / "Downloads/to-art/y.png").string(), docs + "/art/y.png"},
      {(outside_ / "x.txt").string(), forbidden + (outside_ / "x.txt").string()},
      {docs + "/../../outside/x.txt", forbidden + docs + "/../../outside/x.txt"},
      {docs + "/art/../../Documents/z.txt", docs + "/z.txt"},
      {docs + "/escape/x.txt", forbidden + docs + "/escape/x.txt"},
      {docs + "/secret.txt", forbidden + docs + "/secret.txt"},
      {docs + "/dangling.txt", forbidden + docs + "/dangling.txt is a link to a missing file"},
      {docs, forbidden + docs},
      {docs + "/..", forbidden + docs + "/.."},
      {(home_ / "notes.txt").string(), forbidden + (home_ / "notes.txt").string()},
      {docs + "/missing/x.txt",
       "failed to open file at path: " + docs +
           "/missing/x.txt with error: No such file or directory (os error 2)"},
      {(outside_ / "missing/x.txt").string(), forbidden + (outside_ / "missing/x.txt").string()},
      {"Documents/x.txt", "the path must be absolute: Documents/x.txt"},
      {"", "missing path"},
  };
  for (const auto& c : cases) {
    Result<fs::path> resolved = checkWritePath(userScope, picked, c.path);
    // Path and error share one expected string, so a row also fails when a refusal turns into a
    // success or the other way round.
    EXPECT_EQ(resolved ? resolved->string() : resolved.error().message, c.expected) << c.path;
  }
}

TEST_F(FsScopeTest, EncodedDotsDecodeBeforeTheCheckAndStillCannotLeave) {
  PickedPaths picked;
  FsScope userScope = scope();
  // Both spellings of the encoded dots, upper and lower case, decode to "..", which gives
  // Documents/../../outside/x.txt.
  std::string encoded = (home_ / "Documents").string() + "/%2E%2E/%2e%2e/outside/x.txt";
  std::optional<std::string> decoded = decodeUriComponent(encoded);
  ASSERT_TRUE(decoded);
  Result<fs::path> resolved = checkWritePath(userScope, picked, *decoded);
  ASSERT_FALSE(resolved);
  EXPECT_EQ(resolved.error().message.rfind("forbidden path: ", 0), 0u);
}

TEST_F(FsScopeTest, APickedPathIsWritableOnceWhereverItLies) {
  FsScope userScope = scope();
  PickedPaths picked;
  std::string chosen = (outside_ / "chosen.txt").string();
  // The pick is stored in resolved form because checkWritePath() looks it up by the resolved path;
  // another spelling would not be found.
  picked.add(*resolveFilePath(chosen));
  Result<fs::path> first = checkWritePath(userScope, picked, chosen);
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(*first, outside_ / "chosen.txt");
  // The first check used up the grant, so the same path is now judged by the scope alone.
  Result<fs::path> second = checkWritePath(userScope, picked, chosen);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().message, "forbidden path: " + chosen);
}

TEST_F(FsScopeTest, AUserFolderThatIsItselfALinkCountsWhereItLeads) {
  fs::create_directory(root_ / "real-docs");
  fs::path linkHome = root_ / "linked-home";
  fs::create_directory(linkHome);
  fs::create_directory_symlink(root_ / "real-docs", linkHome / "Documents");
  fs::path folders[] = {linkHome / "Documents"};
  // The root is kept as real-docs, where the link leads. The file resolves to the same folder, so
  // the two match although neither was named that way.
  FsScope linked(folders, linkHome);
  PickedPaths picked;
  Result<fs::path> resolved =
      checkWritePath(linked, picked, (linkHome / "Documents" / "a.txt").string());
  ASSERT_TRUE(resolved) << resolved.error().message;
  EXPECT_EQ(*resolved, root_ / "real-docs" / "a.txt");
}

// A local process swaps a folder inside Documents for a link to a folder outside while the page
// writes into it: whatever each write answers, nothing may ever land outside.
TEST_F(FsScopeTest, AFolderSwappedForALinkDuringWritesNeverLetsAFileOut) {
  FsScope userScope = scope();
  fs::path docs = home_ / "Documents";
  fs::path inside = docs / "swap";
  fs::create_directory(inside);
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    // The error_code overloads keep a failed step from throwing; an exception leaving the thread
    // would end the whole test program.
    std::error_code error;
    while (!stop) {
      fs::rename(inside, docs / "swap.real", error);
      fs::create_directory_symlink(outside_, inside, error);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      fs::remove(inside, error);
      fs::rename(docs / "swap.real", inside, error);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  int answeredOk = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Stops after 4000 tries or three seconds, whichever comes first, so a slow machine does not
  // stretch the test.
  for (int i = 0; i < 4000 && std::chrono::steady_clock::now() < deadline; ++i) {
    // An empty set for each try means that only the scope can allow the path.
    PickedPaths picked;
    char name[16];
    // Fifty names are used in turn, so later writes also meet files that exist already.
    std::snprintf(name, sizeof name, "w%d.txt", i % 50);
    Result<fs::path> path = checkWritePath(userScope, picked, (inside / name).string());
    // A refusal is a normal answer while the link is in place, so it is not counted as a failure.
    if (!path) {
      continue;
    }
    // The host checks on its main thread and writes on a worker a moment later.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    // Even tries replace a whole file and odd ones open in place. The odd ones write no bytes:
    // creating the file would be enough to leave one outside.
    if (i % 2 == 0) {
      answeredOk += writeWholeFile(*path, "x").ok() ? 1 : 0;
    } else if (Result<int> fd = openForWriting(*path, {.create = true})) {
      ::close(*fd);
      ++answeredOk;
    }
  }
  // Must come before join(), as the swapper loops until it sees this.
  stop = true;
  swapper.join();
  // Guards against an empty success: if every try had been refused, nothing outside would prove
  // nothing.
  EXPECT_GT(answeredOk, 0);  // the writes did run
  std::vector<std::string> escaped;
  for (const auto& entry : fs::directory_iterator(outside_)) {
    if (entry.path().filename() != "secret.txt") {
      escaped.push_back(entry.path().filename().string());
    }
  }
  // The streamed text is evaluated only when the check fails, so escaped[0] is not read from an
  // empty vector.
  EXPECT_TRUE(escaped.empty()) << escaped.size() << " files outside, such as " << escaped[0];
}

}  // namespace
}  // namespace quillon::host
