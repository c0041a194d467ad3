// Whole files that arrive in pieces across several bridge messages, so that no message (and no
// copy of one) has to hold a large file. The page begins a transfer naming the target and its
// size, sends the pieces in order, each decoded and written straight into a new file beside the
// target, and commits, which renames that file over the target. A transfer that is aborted,
// refused along the way, or left behind by a page that goes away removes its file.
//   {"service":"fs","operation":"transfer_begin","headers":{"path","options","size"}} + no bytes
//   {"service":"fs","operation":"transfer_piece","headers":{"transfer","offset"}} + the bytes
//   {"service":"fs","operation":"transfer_commit","args":{"transfer":<id>}}
//   {"service":"fs","operation":"transfer_abort","args":{"transfer":<id>}}
// transfer_begin answers the transfer's id; the others answer nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "host/bridge_request.h"
#include "host/file_writer.h"

namespace quillon::host {

// The path and write options as fs.write_file takes them, with the header "size": the whole
// file's length in bytes, as decimal text.
struct TransferBeginRequest {
  std::string path;
  WriteMode mode;
  std::uint64_t size = 0;
};
Result<TransferBeginRequest> parseTransferBeginRequest(const BridgeRequest& request);

// The bytes, and the headers "transfer" (the id) and "offset" (where the bytes go, in bytes
// from the start of the file), both as decimal text.
struct TransferPieceRequest {
  std::uint32_t transfer = 0;
  std::uint64_t offset = 0;
  std::string_view bytes;  // kept alive by `owner`
  std::shared_ptr<const void> owner;
};
Result<TransferPieceRequest> parseTransferPieceRequest(const BridgeRequest& request);

// transfer_commit and transfer_abort: {"transfer": <id>}.
Result<std::uint32_t> parseTransferIdRequest(const BridgeRequest& request);

// The transfers a page has open, by id (1, 2, ...; ids are not reused). Used from one thread;
// the pieces' bytes are written elsewhere, and the table only learns how that went.
class FileTransfers {
 public:
  static constexpr std::size_t kMaxOpen = 4;

  // Opens a transfer of `size` bytes to `target` (a checked, canonical path); its file comes
  // later through opened(). Refused while kMaxOpen are open or another one has this target.
  Result<std::uint32_t> begin(const std::filesystem::path& target, std::uint64_t size);
  // Hands a begun transfer its file: false (the file then goes, removed) when the transfer
  // has ended meanwhile.
  bool opened(std::uint32_t id, std::shared_ptr<PendingFile> file);
  // The file a piece of `size` bytes at `offset` is to be written to. The piece must start
  // where the last one ended and stay within the size; it then counts as being written until
  // written() is called. A refused piece ends its transfer.
  Result<std::shared_ptr<PendingFile>> piece(std::uint32_t id,
                                             std::uint64_t offset,
                                             std::uint64_t size);
  // How a piece's write went: a failed one ends its transfer.
  void written(std::uint32_t id, bool ok);
  // Ends a transfer whose bytes have all been written, handing back its file to be committed.
  // Refused (and the transfer ended) when bytes are missing; refused while a piece is still
  // being written.
  Result<std::shared_ptr<PendingFile>> commit(std::uint32_t id);
  // Ends a transfer, removing its file.
  Result<bool> abort(std::uint32_t id);
  // Ends every transfer.
  void clear() { open_.clear(); }
  std::size_t size() const { return open_.size(); }
  // The targets of the open transfers.
  std::vector<std::filesystem::path> targets() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : open_) {
      found.push_back(entry.second.target);
    }
    return found;
  }

 private:
  struct Transfer {
    std::filesystem::path target;
    std::uint64_t size = 0;
    std::uint64_t received = 0;  // bytes accepted, in order
    int writing = 0;             // pieces accepted and not yet written
    std::shared_ptr<PendingFile> file;
  };
  // The open transfer `id`, or why there is none.
  Result<Transfer*> find(std::uint32_t id);
  Error end(std::uint32_t id, const std::string& why);

  std::map<std::uint32_t, Transfer> open_;
  std::uint32_t next_ = 1;
};

}  // namespace quillon::host
