/*
 * Tests the parsers of transfer requests, the table that tracks open transfers, and the files that
 * are written in parts. The parser tests build JSON text, send it through parseBridgeRequest() and
 * compare the parsed fields or the whole error message. The sequence test replays lists of steps,
 * each list on a new FileTransfers, while run() does the file work that the table leaves to its
 * caller: making the file, writing the bytes and reporting back through written(). After each
 * list, the .part files in the folder are counted against the table's size and art.bin is compared
 * with the expected content. The last test uses PendingFile directly, without a table.
 */
#include "host/file_transfer.h"
#include "host/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace quillon::host {
namespace {
namespace fs = std::filesystem;

// A request as the bridge hands it over: the text, and the bytes beside it when `bytes` is
// given.
Result<BridgeRequest> request(const std::string& text,
                              std::optional<std::string> bytes = std::nullopt) {
  // An empty string still gives a body, one of zero bytes, and that differs from no body at all:
  // transfer_begin takes the first and refuses the second.
  std::optional<ByteBody> body;
  if (bytes) {
    // The shared pointer travels in the body beside the text it owns, so the bytes do not depend
    // on the parameter `bytes`, which is gone once this function returns.
    auto owned = std::make_shared<const std::string>(*bytes);
    body = ByteBody{*owned, owned};
  }
  return parseBridgeRequest(text, kDefaultPermissions, "main", std::move(body));
}

// Both builders paste their second argument in unescaped, so it has to be a complete JSON object.
// Header values are strings even where they mean numbers, as in "size":"10".
std::string withHeaders(const std::string& operation, const std::string& headers) {
  return R"({"service":"fs","operation":")" + operation + R"(","headers":)" + headers + "}";
}

// Arguments keep their JSON types, so a number and its quoted form are different inputs:
// {"transfer":2} is taken and {"transfer":"2"} is refused.
std::string withArgs(const std::string& operation, const std::string& args) {
  return R"({"service":"fs","operation":")" + operation + R"(","args":)" + args + "}";
}

// Parsing has two stages. The general parser has to accept the text even in the refused cases; the
// messages compared here come from the second stage, parseTransferBeginRequest().
TEST(FileTransferRequests, BeginningsAreTakenOrRefusedWithAClearMessage) {
  Result<BridgeRequest> good = request(
      withHeaders("transfer_begin", R"({"path":"%2Fa%20b","options":"{}","size":"10"})"), "");
  ASSERT_TRUE(good) << good.error().message;
  Result<TransferBeginRequest> begin = parseTransferBeginRequest(*good);
  ASSERT_TRUE(begin) << begin.error().message;
  EXPECT_EQ(begin->path, "/a b");
  EXPECT_EQ(begin->size, 10u);
  // An options object without members leaves the defaults: a missing file may be created, and an
  // existing one is no obstacle.
  EXPECT_TRUE(begin->mode.create);
  EXPECT_FALSE(begin->mode.createNew);

  // One message covers a sign, a leading zero, a fraction, an empty text and values that are too
  // large. 9007199254740992 is 2 to the power of 53; the longer number does not fit 64 bits
  // either, so a parser whose integer wrapped around would be noticed.
  std::string notSize = "malformed request: the file's size is not a whole number of bytes";
  struct Case {
    std::string headers;
    // Sent as a body even when empty, so that each row gets past the demand for a raw byte body
    // and reaches the check it is meant for.
    std::string bytes;
    std::string error;
  } cases[] = {
      {R"({"path":"%2Fa"})", "", "malformed request: missing the file's size 'size'"},
      {R"({"path":"%2Fa","size":"-1"})", "", notSize},
      {R"({"path":"%2Fa","size":"01"})", "", notSize},
      {R"({"path":"%2Fa","size":"1.5"})", "", notSize},
      {R"({"path":"%2Fa","size":""})", "", notSize},
      // Past what a script's numbers hold exactly.
      {R"({"path":"%2Fa","size":"9007199254740992"})", "", notSize},
      {R"({"path":"%2Fa","size":"99999999999999999999999"})", "", notSize},
      {R"({"path":"%2Fa","size":"1"})", "x",
       "malformed request: a transfer begins without bytes; they follow in pieces"},
      {R"({"path":"%2Fa","size":"1","rid":"1"})", "", "malformed request: unknown header 'rid'"},
      {R"({"size":"1"})", "", "malformed request: missing path"},
      {R"({"path":"%E0%A4%A","size":"1"})", "",
       "malformed request: the path is not valid percent-encoded Unicode text"},
      {R"({"path":"%2Fa","size":"1","options":"{\"mode\":1}"})", "",
       "malformed request: unsupported write option 'mode'"},
  };
  for (const Case& c : cases) {
    Result<BridgeRequest> parsed = request(withHeaders("transfer_begin", c.headers), c.bytes);
    // ASSERT rather than EXPECT, because the next line dereferences the result and a failed one
    // holds no request.
    ASSERT_TRUE(parsed) << c.headers;
    Result<TransferBeginRequest> refused = parseTransferBeginRequest(*parsed);
    ASSERT_FALSE(refused) << c.headers;
    EXPECT_EQ(refused.error().message, c.error) << c.headers;
  }
  // The same operation in its argument form carries no body, and that is refused before the absent
  // size is mentioned.
  Result<BridgeRequest> named = request(withArgs("transfer_begin", R"({"path":"/a"})"));
  ASSERT_TRUE(named);
  EXPECT_EQ(parseTransferBeginRequest(*named).error().message,
            "malformed request: fs.transfer_begin needs a raw byte body");
}

TEST(FileTransferRequests, PiecesAndEndingsAreTakenOrRefusedWithAClearMessage) {
  // No transfer 3 was ever begun. The parser judges only the form of the request; whether the id
  // exists and the offset fits is decided later by the table.
  Result<BridgeRequest> good =
      request(withHeaders("transfer_piece", R"({"transfer":"3","offset":"1048576"})"), "abc");
  ASSERT_TRUE(good);
  Result<TransferPieceRequest> piece = parseTransferPieceRequest(*good);
  ASSERT_TRUE(piece) << piece.error().message;
  EXPECT_EQ(piece->transfer, 3u);
  EXPECT_EQ(piece->offset, 1048576u);
  EXPECT_EQ(piece->bytes, "abc");

  // A missing id reads the same as a malformed one. 4294967296 is 2 to the power of 32, one more
  // than a std::uint32_t holds; cut to 32 bits it would become 0, so the range has to be checked
  // before narrowing.
  std::string badId =
      "malformed request: the transfer id 'transfer' is not a positive whole number";
  std::string badOffset = "malformed request: the piece's 'offset' is not a whole number of bytes";
  struct Case {
    std::string headers;
    std::string error;
  } pieces[] = {
      {R"({"offset":"0"})", badId},
      {R"({"transfer":"0","offset":"0"})", badId},
      {R"({"transfer":"4294967296","offset":"0"})", badId},
      {R"({"transfer":"x1","offset":"0"})", badId},
      {R"({"transfer":"1"})", badOffset},
      {R"({"transfer":"1","offset":"-3"})", badOffset},
      {R"({"transfer":"1","offset":"0","path":"%2Fa"})",
       "malformed request: unknown header 'path'"},
  };
  for (const Case& c : pieces) {
    // The body is the same valid "abc" in each row, which leaves the headers as the only possible
    // reason for a refusal.
    Result<BridgeRequest> parsed = request(withHeaders("transfer_piece", c.headers), "abc");
    ASSERT_TRUE(parsed) << c.headers;
    Result<TransferPieceRequest> refused = parseTransferPieceRequest(*parsed);
    ASSERT_FALSE(refused) << c.headers;
    EXPECT_EQ(refused.error().message, c.error) << c.headers;
  }

  // Both operations share one parser, so the message has to take the operation's name from the
  // request.
  for (const char* operation : {"transfer_commit", "transfer_abort"}) {
    Result<BridgeRequest> ending = request(withArgs(operation, R"({"transfer":2})"));
    ASSERT_TRUE(ending);
    EXPECT_EQ(*parseTransferIdRequest(*ending), 2u);
    std::string wanted = "malformed request: fs." + std::string(operation) +
                         " takes one argument, 'transfer', a positive whole number";
    // In turn: missing, a string, zero, negative, a fraction, one past the 32-bit range, and a
    // valid id beside an argument that does not belong there.
    for (const char* args :
         {R"({})", R"({"transfer":"2"})", R"({"transfer":0})", R"({"transfer":-2})",
          R"({"transfer":2.5})", R"({"transfer":4294967296})", R"({"transfer":2,"path":"/a"})"}) {
      Result<BridgeRequest> parsed = request(withArgs(operation, args));
      ASSERT_TRUE(parsed) << args;
      Result<std::uint32_t> refused = parseTransferIdRequest(*parsed);
      ASSERT_FALSE(refused) << operation << " " << args;
      EXPECT_EQ(refused.error().message, wanted) << args;
    }
  }
}

// One step of a sequence of requests against the transfer table, as the bridge takes them.
struct Step {
  // Begin equals Reserve followed by Open, and Piece equals Hold followed by Release. The split
  // kinds exist so that a sequence can place another step in the gap between the two halves.
  enum Kind {
    Begin,    // begin() and the file opened(): `at` is the size, `bytes` the target's name
    Reserve,  // begin() alone, the file still being made
    Open,     // opened() with a new file for `bytes` (the target's name)
    Piece,    // piece(), the bytes written, written()
    Hold,     // piece() and the bytes written, written() not yet called
    Release,  // written(id, true) for a held piece
    Fail,     // written(id, false) for a held piece
    Commit,   // commit() and the file committed
    Abort,
    Clear,  // the page goes away
  } kind;
  // For Begin and Reserve this is the id the table is expected to hand out, compared only when the
  // request is taken; for the other kinds it is the id passed in.
  std::uint32_t id = 1;
  std::uint64_t at = 0;    // Begin and Reserve: the size; Piece and Hold: the offset
  std::string bytes = {};  // Piece and Hold: the bytes; Begin, Reserve, Open: the target
  std::string error = {};  // empty: taken; "{folder}" stands for the folder
};

// Ids start at 1 again in each sequence because each has its own table. A step with an unexpected
// outcome is reported without stopping the steps after it.
struct Sequence {
  const char* name;
  std::vector<Step> steps;
  std::string target;  // what art.bin holds at the end ("old" before)
};

class FileTransfersTest : public quillon::host::harness::TempFolderTest {
 protected:
  // Files in the folder that are not targets: the new files of transfers.
  std::size_t newFiles() {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      // Counting by extension works because PendingFile names its temporary files with ".part" and
      // no target in these tests ends that way.
      count += entry.path().extension() == ".part" ? 1 : 0;
    }
    return count;
  }

  // Runs one step; the error text, empty when it was taken.
  std::string run(FileTransfers& table, const Step& step) {
    // Without a name the target is art.bin. For Piece and Hold the same field carries data, so the
    // path built here means nothing for them and is not used.
    fs::path target = folder_ / (step.bytes.empty() ? "art.bin" : step.bytes);
    // Generic, since the results passed in carry different value types: a byte count, or the
    // outcome of a commit or an abort.
    auto errorOf = [](const auto& result) {
      return result ? std::string() : result.error().message;
    };
    switch (step.kind) {
      case Step::Begin:
      case Step::Reserve: {
        Result<std::uint32_t> id = table.begin(target, step.at);
        if (!id) {
          return id.error().message;
        }
        EXPECT_EQ(*id, step.id);
        // The file is opened under the id the table really gave, not the expected one, so a wrong
        // id shows up as one mismatch and the step still completes.
        return step.kind == Step::Begin ? run(table, {Step::Open, *id, 0, step.bytes}) : "";
      }
      case Step::Open: {
        Result<std::unique_ptr<PendingFile>> file = PendingFile::create(target);
        if (!file) {
          return file.error().message;
        }
        // A refusal here brings no message, so the word "refused" stands for it. The refused file
        // has to disappear with its owner, or the count of .part files at the end would be one too
        // high.
        return table.opened(step.id, std::move(file.value())) ? "" : "refused";
      }
      case Step::Piece:
      case Step::Hold: {
        // The table judges id, offset and length before a byte is written, so a refused piece
        // leaves the file untouched.
        Result<std::shared_ptr<PendingFile>> file =
            table.piece(step.id, step.at, step.bytes.size());
        if (!file) {
          return file.error().message;
        }
        Result<std::size_t> written = (*file)->writeAt(step.at, step.bytes);
        if (step.kind == Step::Piece) {
          // Each accepted piece has to be answered with one written(). Until then a commit is
          // turned away, and an answer of false ends the transfer.
          table.written(step.id, static_cast<bool>(written));
        } else {
          held_.push_back(*file);
        }
        return errorOf(written);
      }
      case Step::Release:
      case Step::Fail:
        // Release and Fail differ only in this flag. Hold has already written the bytes in both
        // cases, so Fail simulates a failed write by its report alone.
        table.written(step.id, step.kind == Step::Release);
        held_.clear();
        return "";
      case Step::Commit: {
        // Committing takes two calls: the table checks that the transfer is complete and hands out
        // its file, then the file itself moves into place. A step fails with the message of
        // whichever call refuses.
        Result<std::shared_ptr<PendingFile>> file = table.commit(step.id);
        if (!file) {
          return file.error().message;
        }
        return errorOf((*file)->commit());
      }
      case Step::Abort:
        return errorOf(table.abort(step.id));
      case Step::Clear:
        table.clear();
        return "";
    }
    // Reached only when a kind has no case above. The switch has no default label, so a compiler
    // can warn about a kind that was forgotten.
    return "unknown step";
  }

  // Stands for writers still at work on a piece. A reference left here keeps the PendingFile
  // alive, and with it the .part file on disk, even after the table has let go of the transfer.
  std::vector<std::shared_ptr<PendingFile>> held_;
};

// The rows also fix how ids are given out. A refused begin uses none up: the fifth transfer is
// refused, and after transfer 2 is aborted the next begin gets 5, not the freed 2. A transfer that
// has ended frees its target, so art.bin can be begun again as transfer 3.
TEST_F(FileTransfersTest, SequencesOfPiecesEndInTheWholeFileOrLeaveTheTargetAsItWas) {
  // Messages with this ending also close the transfer, and later steps then get "has ended". A
  // commit refused over a piece still being written lacks it, and the same commit succeeds once
  // the piece is released.
  const std::string ended = "; the transfer has ended";
  // Example "too many bytes": the size is 4 and the first piece fills bytes 0 to 2. The second
  // would run from 3 to 3 + 3 = 6, past 4, so the transfer ends and art.bin still holds "old".
  const Sequence sequences[] = {
      {"in order",
       {{Step::Begin, 1, 6},
        {Step::Piece, 1, 0, "abc"},
        {Step::Piece, 1, 3, "def"},
        {Step::Commit, 1}},
       "abcdef"},
      {"empty", {{Step::Begin, 1, 0}, {Step::Commit, 1}}, ""},
      {"a piece that skips ahead",
       {{Step::Begin, 1, 6},
        {Step::Piece, 1, 3, "def",
         "the transfer 1 takes its next piece at byte 0, not at byte 3" + ended},
        {Step::Piece, 1, 0, "abc", "the transfer 1 has ended"}},
       "old"},
      {"a piece sent twice",
       {{Step::Begin, 1, 6},
        {Step::Piece, 1, 0, "abc"},
        {Step::Piece, 1, 0, "abc",
         "the transfer 1 takes its next piece at byte 3, not at byte 0" + ended},
        {Step::Commit, 1, 0, "", "the transfer 1 has ended"}},
       "old"},
      {"too many bytes",
       {{Step::Begin, 1, 4},
        {Step::Piece, 1, 0, "abc"},
        {Step::Piece, 1, 3, "def",
         "a piece of 3 bytes at byte 3 goes past the end of the 4 bytes of the transfer 1" + ended},
        {Step::Commit, 1, 0, "", "the transfer 1 has ended"}},
       "old"},
      {"bytes missing at the commit",
       {{Step::Begin, 1, 6},
        {Step::Piece, 1, 0, "abc"},
        {Step::Commit, 1, 0, "", "the transfer 1 has 3 of its 6 bytes" + ended},
        {Step::Piece, 1, 3, "def", "the transfer 1 has ended"}},
       "old"},
      {"unknown ids",
       {{Step::Piece, 1, 0, "abc", "no transfer has the id 1"},
        {Step::Begin, 1, 3},
        {Step::Piece, 2, 0, "abc", "no transfer has the id 2"},
        {Step::Commit, 7, 0, "", "no transfer has the id 7"},
        {Step::Abort, 9, 0, "", "no transfer has the id 9"},
        {Step::Piece, 1, 0, "abc"},
        {Step::Commit, 1}},
       "abc"},
      {"a finished transfer",
       {{Step::Begin, 1, 3},
        {Step::Piece, 1, 0, "abc"},
        {Step::Commit, 1},
        {Step::Piece, 1, 3, "d", "the transfer 1 has ended"},
        {Step::Commit, 1, 0, "", "the transfer 1 has ended"},
        {Step::Abort, 1, 0, "", "the transfer 1 has ended"}},
       "abc"},
      {"aborted",
       {{Step::Begin, 1, 3},
        {Step::Piece, 1, 0, "abc"},
        {Step::Abort, 1},
        {Step::Commit, 1, 0, "", "the transfer 1 has ended"}},
       "old"},
      {"a second transfer to the same target",
       {{Step::Begin, 1, 3},
        {Step::Begin, 2, 3, "",
         "the transfer 1 to {folder}/art.bin is still open; one file takes one transfer at a "
         "time"},
        {Step::Begin, 2, 1, "other.bin"},
        {Step::Piece, 2, 0, "x"},
        {Step::Commit, 2},
        {Step::Piece, 1, 0, "abc"},
        {Step::Commit, 1},
        {Step::Begin, 3, 1},
        {Step::Piece, 3, 0, "z"},
        {Step::Commit, 3}},
       "z"},
      {"at most four open",
       {{Step::Begin, 1, 1, "a"},
        {Step::Begin, 2, 1, "b"},
        {Step::Begin, 3, 1, "c"},
        {Step::Begin, 4, 1, "d"},
        {Step::Begin, 5, 1, "e", "too many open transfers: at most 4 may be open at once"},
        {Step::Abort, 2},
        {Step::Begin, 5, 1, "e"}},
       "old"},
      {"the page goes away",
       {{Step::Begin, 1, 6},
        {Step::Piece, 1, 0, "abc"},
        {Step::Begin, 2, 1, "b"},
        {Step::Clear},
        {Step::Piece, 1, 3, "def", "the transfer 1 has ended"},
        {Step::Commit, 2, 0, "", "the transfer 2 has ended"}},
       "old"},
      {"a piece still being written holds the commit",
       {{Step::Begin, 1, 3},
        {Step::Hold, 1, 0, "abc"},
        {Step::Commit, 1, 0, "", "the transfer 1 still has a piece being written"},
        {Step::Release, 1},
        {Step::Commit, 1}},
       "abc"},
      {"a piece that failed to be written",
       {{Step::Begin, 1, 3},
        {Step::Hold, 1, 0, "abc"},
        {Step::Fail, 1},
        {Step::Commit, 1, 0, "", "the transfer 1 has ended"}},
       "old"},
      {"a transfer whose file is still being made",
       {{Step::Reserve, 1, 3},
        {Step::Piece, 1, 0, "abc", "the transfer 1 is not open yet"},
        {Step::Commit, 1, 0, "", "the transfer 1 is not open yet"},
        {Step::Abort, 1},
        {Step::Open, 1, 0, "", "refused"}},
       "old"},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    // All sequences share one folder, so targets left by the one before, such as other.bin, are
    // removed first.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      fs::remove(entry.path());
    }
    // The unnamed stream closes at the end of this statement, so "old" is in the file before the
    // first step runs.
    std::ofstream(folder_ / "art.bin") << "old";
    {
      // The table lives in an inner scope so that its destructor has run before the second count
      // of .part files.
      FileTransfers table;
      for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        std::string wanted = sequence.steps[i].error;
        // The folder's path is known only at run time, so the expected text carries a mark in its
        // place; 8 is the length of "{folder}".
        if (auto at = wanted.find("{folder}"); at != std::string::npos) {
          wanted.replace(at, 8, folder_.string());
        }
        EXPECT_EQ(run(table, sequence.steps[i]), wanted) << "step " << i;
      }
      // From here on only the table can keep files alive, which makes its size comparable with the
      // number of .part files.
      held_.clear();
      // Each open transfer has its one new file; an ended one has none left.
      EXPECT_EQ(newFiles(), table.size());
    }
    EXPECT_EQ(newFiles(), 0u) << "the table's transfers end with it";
    EXPECT_EQ(contents(folder_ / "art.bin"), sequence.target);
  }
}

TEST_F(FileTransfersTest, AFileWrittenInPartsReplacesOnlyTheNameAndKeepsThePermissions) {
  fs::path outside = folder_ / "outside.txt";
  std::ofstream(outside) << "keep";
  fs::path linked = folder_ / "linked.txt";
  // Both names now lead to the same file. Writing in place through linked.txt would change
  // outside.txt too, whereas a rename moves only the one name to a new file.
  fs::create_hard_link(outside, linked);
  // Owner-only access differs from what a new file gets under a usual umask, so the later check
  // shows that the permissions were carried over.
  fs::permissions(linked, fs::perms::owner_read | fs::perms::owner_write);

  Result<std::unique_ptr<PendingFile>> file = PendingFile::create(linked);
  ASSERT_TRUE(file) << file.error().message;
  // Parts may arrive from different threads: each goes where its offset says.
  ASSERT_TRUE((*file)->writeAt(3, "def"));
  // The later part was written first, leaving a gap of three zero bytes at the start that this
  // call fills.
  ASSERT_TRUE((*file)->writeAt(0, "abc"));
  EXPECT_EQ(contents(linked), "keep") << "untouched until the commit";
  ASSERT_TRUE((*file)->commit());
  EXPECT_EQ(contents(linked), "abcdef");
  EXPECT_EQ(contents(outside), "keep");
  EXPECT_EQ(fs::status(linked).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  Result<std::unique_ptr<PendingFile>> appended = PendingFile::create(linked, {.append = true});
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.error().message,
            "failed to open file at path: " + linked.string() +
                " with error: a file written in parts replaces its target whole");
  // The name is already taken, so creation fails at once instead of waiting for the commit.
  Result<std::unique_ptr<PendingFile>> fresh = PendingFile::create(linked, {.createNew = true});
  ASSERT_FALSE(fresh);
  EXPECT_NE(fresh.error().message.find("File exists (os error 17)"), std::string::npos);

  // A name taken while a new-only file was being written: the commit fails and nothing
  // is replaced.
  fs::path late = folder_ / "late.txt";
  // This succeeds because the name is still free; the clash arises only when the other content is
  // written below.
  Result<std::unique_ptr<PendingFile>> racing = PendingFile::create(late, {.createNew = true});
  ASSERT_TRUE(racing);
  ASSERT_TRUE((*racing)->writeAt(0, "mine"));
  std::ofstream(late) << "theirs";
  EXPECT_FALSE((*racing)->commit());
  EXPECT_EQ(contents(late), "theirs");
  // `racing` is still in scope, so it is the failed commit itself, not the destructor, that
  // removed the temporary file.
  EXPECT_EQ(newFiles(), 0u);
}

}  // namespace
}  // namespace quillon::host
