#include "host/piece_journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "host/file_transfer.h"
#include "host/file_writer.h"
#include "host/testing/temp_folder.h"

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

class PieceJournalTest : public harness::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    journals_ = folder_ / "journals";
    files_ = folder_ / "Documents";
    fs::create_directories(files_);
  }
  void TearDown() override {
    PieceJournal::install(nullptr);
    TempFolderTest::TearDown();
  }

  std::vector<std::string> namesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path journals_;
  fs::path files_;
};

TEST(PieceName, OnlyTheWritersOwnPiecesAreTakenForPieces) {
  for (const char* name : {".quillon-1.part", ".quillon-4294967295.part"}) {
    EXPECT_TRUE(isPieceName(name)) << name;
  }
  for (const char* name : {".quillon-.part", "quillon-1.part", ".quillon-1.part.txt",
                           ".quillon-12a.part", ".quillon-1.partx", "ascii-art.txt", ""}) {
    EXPECT_FALSE(isPieceName(name)) << name;
  }
}

// The writer lists a piece while it exists, both for a whole write and for one in parts, and
// a piece renamed into place or removed leaves the list.
TEST_F(PieceJournalTest, ThePiecesOfAWriteAreListedWhileTheyExist) {
  Result<std::unique_ptr<PieceJournal>> journal = PieceJournal::open(journals_);
  ASSERT_TRUE(journal) << journal.error().message;
  PieceJournal::install(journal->get());
  {
    Result<std::unique_ptr<PendingFile>> pending = PendingFile::create(files_ / "big.ans");
    ASSERT_TRUE(pending) << pending.error().message;
    std::set<fs::path> listed = (*journal)->pieces();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.begin()->parent_path(), files_);
    EXPECT_TRUE(isPieceName(listed.begin()->filename().string()));
    EXPECT_TRUE(fs::exists(*listed.begin()));
    ASSERT_TRUE((*pending)->writeAt(0, "art"));
    ASSERT_TRUE((*pending)->commit());
    EXPECT_TRUE((*journal)->pieces().empty());
  }
  {
    Result<std::unique_ptr<PendingFile>> dropped = PendingFile::create(files_ / "dropped.ans");
    ASSERT_TRUE(dropped);
    EXPECT_EQ((*journal)->pieces().size(), 1u);
  }
  EXPECT_TRUE((*journal)->pieces().empty());
  ASSERT_TRUE(writeWholeFile(files_ / "small.txt", "ab\ncd"));
  EXPECT_TRUE((*journal)->pieces().empty());
  EXPECT_EQ(namesIn(files_), (std::vector<std::string>{"big.ans", "small.txt"}));
}

// A run killed in the middle of a write leaves its piece; the next start removes it, and
// nothing else: not the pieces of a run still going, not a file a damaged list names.
TEST_F(PieceJournalTest, TheNextStartRemovesThePiecesOfAKilledRunOnly) {
  std::ofstream(files_ / "keep.txt") << "kept";
  std::ofstream(files_ / ".quillon-77.part") << "not listed by anyone";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The killed run: a piece made and listed, then it waits to be killed.
    auto journal = PieceJournal::open(journals_);
    if (!journal) {
      _exit(1);
    }
    PieceJournal::install(journal->get());
    auto pending = PendingFile::create(files_ / "big.ans");
    if (!pending || !(*pending)->writeAt(0, "half a file")) {
      _exit(2);
    }
    // A damaged list may name anything: these must stay.
    (*journal)->added(files_ / "keep.txt");
    (*journal)->added("relative/.quillon-5.part");
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);

  // While that run lives, its piece is its own.
  Result<std::unique_ptr<PieceJournal>> running = PieceJournal::open(journals_);
  ASSERT_TRUE(running);
  EXPECT_EQ(removeStalePieces(journals_), 0u);
  EXPECT_EQ(namesIn(files_).size(), 3u);

  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(removeStalePieces(journals_), 1u);
  EXPECT_EQ(namesIn(files_), (std::vector<std::string>{".quillon-77.part", "keep.txt"}));
  // Only the journal of the run still going is left.
  EXPECT_EQ(namesIn(journals_), (std::vector<std::string>{(*running)->file().filename().string()}));
  running.value().reset();
  EXPECT_TRUE(namesIn(journals_).empty());
}

}  // namespace
}  // namespace quillon::host
