/*
 * Parses the requests of a file transfer and keeps the books on the transfers that are open, while
 * the writing itself is left to the caller. A transfer goes from begin(), which reserves an id and
 * a target, to opened(), which attaches the file, then through pieces in strict order, each
 * answered by written(), and closes with commit() or abort(). All of these share the map of open
 * transfers. A misplaced or oversized piece, a failed write or a commit that comes up short
 * removes the entry, and later calls with its id are told that it has ended.
 */
#include "host/file_transfer.h"

#include <utility>

#include "core/common/utf8.h"
#include "host/decimal_text.h"
#include "host/fs_arguments.h"

namespace quillon::host {
namespace fs = std::filesystem;
namespace {

Error malformed(std::string_view what) {
  return Error{"malformed request: " + std::string(what)};
}

// Sizes and offsets that a script's numbers hold exactly.
constexpr std::uint64_t kMaxFileBytes = (std::uint64_t{1} << 53) - 1;

std::string transferName(std::uint32_t id) {
  return "the transfer " + std::to_string(id);
}

}  // namespace

// Checks the 'size' header itself and leaves the others to parseFileWriteRequest(), by way of a
// copy of the request without 'size'. The body has to be empty, because bytes are accepted only as
// pieces with an offset.
Result<TransferBeginRequest> parseTransferBeginRequest(const BridgeRequest& request) {
  if (!request.body) {
    return malformed("fs." + request.operation + " needs a raw byte body");
  }
  // The rest is what fs.write_file takes.
  BridgeRequest write{request.service, request.operation, nlohmann::json::object(),
                      RawBody{request.body->body, {}}};
  for (const auto& [name, value] : request.body->headers) {
    if (name != "size") {
      write.body->headers.emplace(name, value);
    }
  }
  auto size = request.body->headers.find("size");
  if (size == request.body->headers.end()) {
    return malformed("missing the file's size 'size'");
  }
  std::optional<std::uint64_t> bytes = parseDecimal(size->second, kMaxFileBytes);
  if (!bytes) {
    return malformed("the file's size is not a whole number of bytes");
  }
  if (!request.body->body.bytes.empty()) {
    return malformed("a transfer begins without bytes; they follow in pieces");
  }
  Result<FileWriteRequest> parsed = parseFileWriteRequest(write);
  if (!parsed) {
    return parsed.error();
  }
  return TransferBeginRequest{
      parsed->path, {parsed->append, parsed->create, parsed->createNew}, *bytes};
}

Result<TransferPieceRequest> parseTransferPieceRequest(const BridgeRequest& request) {
  if (!request.body) {
    return malformed("fs." + request.operation + " needs a raw byte body");
  }
  const auto& headers = request.body->headers;
  for (const auto& entry : headers) {
    if (entry.first != "transfer" && entry.first != "offset") {
      return malformed("unknown header '" + sanitizeUtf8(entry.first) + "'");
    }
  }
  auto id = headers.find("transfer");
  auto offset = headers.find("offset");
  // A missing header and an unreadable number both become nullopt and share one message. Zero is
  // refused as well, in line with find(), which treats it as an id that was never given out.
  std::optional<std::uint64_t> transfer =
      id == headers.end() ? std::nullopt : parseDecimal(id->second, UINT32_MAX);
  if (!transfer || *transfer == 0) {
    return malformed("the transfer id 'transfer' is not a positive whole number");
  }
  std::optional<std::uint64_t> at =
      offset == headers.end() ? std::nullopt : parseDecimal(offset->second, kMaxFileBytes);
  if (!at) {
    return malformed("the piece's 'offset' is not a whole number of bytes");
  }
  return TransferPieceRequest{static_cast<std::uint32_t>(*transfer), *at, request.body->body.bytes,
                              request.body->body.owner};
}

Result<std::uint32_t> parseTransferIdRequest(const BridgeRequest& request) {
  if (request.body) {
    return malformed("fs." + request.operation + " takes named arguments, not a body");
  }
  const nlohmann::json& args = request.args;
  // The order matters: the key's presence is checked before it is indexed, since indexing a const
  // object by a missing key is undefined. The range is checked before the cast below, which would
  // otherwise turn 4294967297 into 1.
  if (!args.is_object() || args.size() != 1 || !args.contains("transfer") ||
      !args["transfer"].is_number_unsigned() || args["transfer"].get<std::uint64_t>() == 0 ||
      args["transfer"].get<std::uint64_t>() > UINT32_MAX) {
    return malformed("fs." + request.operation +
                     " takes one argument, 'transfer', a positive whole number");
  }
  return static_cast<std::uint32_t>(args["transfer"].get<std::uint64_t>());
}

Result<std::uint32_t> FileTransfers::begin(const fs::path& target, std::uint64_t size) {
  if (open_.size() >= kMaxOpen) {
    return Error{"too many open transfers: at most " + std::to_string(kMaxOpen) +
                 " may be open at once"};
  }
  // Paths are compared by their text, so "/a/b" and "/a/./b" would count as two files; targets
  // need one canonical spelling.
  for (const auto& [id, transfer] : open_) {
    if (transfer.target == target) {
      return Error{transferName(id) + " to " + target.string() +
                   " is still open; one file takes one transfer at a time"};
    }
  }
  std::uint32_t id = next_++;
  // Entered without a file, the transfer already holds its slot and its target while the file is
  // being opened. Until opened() supplies it, find() refuses the id.
  open_.emplace(id, Transfer{target, size, 0, 0, nullptr});
  return id;
}

// False means the file was not taken: the transfer was removed in the meantime, or it already has
// a file. The caller has to deal with that outcome itself.
bool FileTransfers::opened(std::uint32_t id, std::shared_ptr<PendingFile> file) {
  auto it = open_.find(id);
  if (it == open_.end() || it->second.file) {
    return false;
  }
  it->second.file = std::move(file);
  return true;
}

Result<FileTransfers::Transfer*> FileTransfers::find(std::uint32_t id) {
  auto it = open_.find(id);
  if (it == open_.end()) {
    // Ids are handed out in rising order, so a positive one below next_ that is not in the map
    // belonged to a transfer that is over.
    return Error{id > 0 && id < next_ ? transferName(id) + " has ended"
                                      : "no transfer has the id " + std::to_string(id)};
  }
  if (!it->second.file) {
    return Error{transferName(id) + " is not open yet"};
  }
  // Points into the map, and is valid only until the entry is erased.
  return &it->second;
}

Error FileTransfers::end(std::uint32_t id, const std::string& why) {
  // References obtained from find() dangle from here on. Callers build `why` from the transfer
  // beforehand, as the argument is complete before this body runs.
  open_.erase(id);
  return Error{why + "; the transfer has ended"};
}

Result<std::shared_ptr<PendingFile>> FileTransfers::piece(std::uint32_t id,
                                                          std::uint64_t offset,
                                                          std::uint64_t size) {
  Result<Transfer*> found = find(id);
  if (!found) {
    return found.error();
  }
  Transfer& transfer = **found;
  if (offset != transfer.received) {
    return end(id, transferName(id) + " takes its next piece at byte " +
                       std::to_string(transfer.received) + ", not at byte " +
                       std::to_string(offset));
  }
  // Compared by subtraction because offset + size could wrap around; received never exceeds size,
  // so the difference cannot. With 6 of 10 bytes received, a piece of 4 fits and one of 5 ends the
  // transfer.
  if (size > transfer.size - transfer.received) {
    return end(id, "a piece of " + std::to_string(size) + " bytes at byte " +
                       std::to_string(offset) + " goes past the end of the " +
                       std::to_string(transfer.size) + " bytes of " + transferName(id));
  }
  // Counted when the piece is accepted, not when it is on disk, so the next piece may arrive while
  // this one is still being written. Each accepted piece, even an empty one, needs its own
  // written() call.
  transfer.received += size;
  ++transfer.writing;
  // A shared copy, so a write under way keeps its file even if the transfer ends meanwhile.
  return transfer.file;
}

void FileTransfers::written(std::uint32_t id, bool ok) {
  auto it = open_.find(id);
  // Not an error: another piece's failure or an abort may have removed the transfer during this
  // write.
  if (it == open_.end()) {
    return;
  }
  if (!ok) {
    open_.erase(it);
    return;
  }
  --it->second.writing;
}

Result<std::shared_ptr<PendingFile>> FileTransfers::commit(std::uint32_t id) {
  Result<Transfer*> found = find(id);
  if (!found) {
    return found.error();
  }
  Transfer& transfer = **found;
  // This refusal leaves the transfer open, so the commit can be repeated once written() has been
  // called. The shortfall below ends it instead.
  if (transfer.writing > 0) {
    return Error{transferName(id) + " still has a piece being written"};
  }
  if (transfer.received != transfer.size) {
    return end(id, transferName(id) + " has " + std::to_string(transfer.received) + " of its " +
                       std::to_string(transfer.size) + " bytes");
  }
  // Taken out before the erase, which destroys the entry that `transfer` refers to; the caller now
  // holds the file.
  std::shared_ptr<PendingFile> file = std::move(transfer.file);
  open_.erase(id);
  return file;
}

Result<bool> FileTransfers::abort(std::uint32_t id) {
  // Looks in the map directly, because find() would refuse a transfer whose file is not open yet,
  // and that one can be aborted too. For an absent id, find() only supplies the message.
  auto it = open_.find(id);
  if (it == open_.end()) {
    return find(id).error();
  }
  open_.erase(it);
  return true;
}

}  // namespace quillon::host
