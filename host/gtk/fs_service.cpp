// fs: whole-file writes, reads of picked files, files opened for writing, files written in
// pieces; resources.close. What a request names is checked on the main thread, the bytes are
// read and written off it.
#include "host/gtk/bridge_services.h"

#include <unistd.h>

#include <optional>
#include <utility>

namespace quillon::host::bridge {
namespace fs = std::filesystem;

namespace {

Error endingError() {
  return Error{"the program is ending; nothing more is written"};
}

void writeFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileWriteRequest> parsed = parseFileWriteRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  // Decided here, on the main thread, where the dialog's picks are recorded.
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (answerFailure(reply, path)) {
    return;
  }
  if (state.ending) {
    return answer(std::move(reply), replyError(endingError().message));
  }
  // The bytes are written where they arrived; the request keeps them alive until then.
  auto write = std::make_shared<FileWriteRequest>(std::move(parsed.value()));
  auto ok = std::make_shared<bool>(false);
  state.saves.began(*path);
  answerOffMainThread(
      state, std::move(reply),
      [path = *path, write, ok] {
        Result<std::size_t> written =
            writeWholeFile(path, write->bytes, {write->append, write->create, write->createNew});
        *ok = static_cast<bool>(written);
        return replyDone(written);
      },
      [&state, path = *path, ok] {
        state.saves.ended(path);
        if (*ok) {
          recordWritten(state, path);
        }
      });
}

// fs.open: a file in the scope, opened for writing; answers its resource id.
void openFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<FileOpenRequest> parsed = parseFileOpenRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (answerFailure(reply, path)) {
    return;
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  auto opened = std::make_shared<std::optional<Result<int>>>();
  runOffMainThread(
      state,
      [path = *path, mode = parsed->mode, opened] { opened->emplace(openForWriting(path, mode)); },
      [&state, path = *path, pending, opened] {
        const Result<int>& fd = **opened;
        if (answerFailure(*pending, fd)) {
          return;
        }
        Result<std::uint32_t> id = state.files.add(*fd, path);
        answer(std::move(*pending), replyOf(id));
      });
}

// fs.read_picked_file: the bytes of a file picked in the open dialog, as Base64 text. Decided
// on the main thread, where the picks are recorded; read on a worker.
void readPickedFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::string> parsed = parseFileReadRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  Result<fs::path> path = checkReadPath(state.pickedReads, *parsed);
  if (answerFailure(reply, path)) {
    return;
  }
  answerOffMainThread(state, std::move(reply), [path = *path] {
    Result<std::string> bytes = readWholeFile(path);
    return bytes ? replyValue(base64Encode(*bytes)) : replyError(bytes.error().message);
  });
}

// fs.write: bytes to a file fs.open opened; answers how many were written. The write uses a
// duplicate of the descriptor, so a close meanwhile cannot hand it to another file.
void writeOpenFile(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<ResourceWriteRequest> parsed = parseResourceWriteRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  const OpenFiles::Entry* file = state.files.find(parsed->resourceId);
  if (!file) {
    return answer(std::move(reply), replyError("no open file has the resource id " +
                                               std::to_string(parsed->resourceId)));
  }
  int fd = dup(file->fd);
  if (fd < 0) {
    return answer(std::move(reply), replyError("failed to write file at path: " +
                                               file->path.string() + ": too many open files"));
  }
  auto write = std::make_shared<ResourceWriteRequest>(std::move(parsed.value()));
  answerOffMainThread(state, std::move(reply), [fd, path = file->path, write] {
    Result<std::size_t> written = writeAll(fd, write->bytes, path);
    close(fd);
    return replyOf(written);
  });
}

// fs.transfer_begin: the target checked as a whole-file write's, its new file made off the
// main thread; answers the transfer's id.
void beginTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<TransferBeginRequest> parsed = parseTransferBeginRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  Result<fs::path> path = checkWritePath(state.scope, state.picked, parsed->path);
  if (answerFailure(reply, path)) {
    return;
  }
  if (state.ending) {
    return answer(std::move(reply), replyError(endingError().message));
  }
  Result<std::uint32_t> id = state.transfers.begin(*path, parsed->size);
  if (answerFailure(reply, id)) {
    return;
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  struct Made {
    std::shared_ptr<PendingFile> file;
    std::string error;
  };
  auto made = std::make_shared<Made>();
  runOffMainThread(
      state,
      [path = *path, mode = parsed->mode, made] {
        Result<std::unique_ptr<PendingFile>> file = PendingFile::create(path, mode);
        if (file) {
          made->file = std::move(file.value());
        } else {
          made->error = file.error().message;
        }
      },
      [&state, id = *id, pending, made] {
        if (!made->file) {
          (void)state.transfers.abort(id);
          return answer(std::move(*pending), replyError(made->error));
        }
        if (!state.transfers.opened(id, std::move(made->file))) {
          return answer(std::move(*pending),
                        replyError("the transfer " + std::to_string(id) + " has ended"));
        }
        answer(std::move(*pending), replyValue(id));
      });
}

// fs.transfer_piece: the bytes written where they belong in the transfer's file, off the main
// thread, where they arrived.
void writeTransferPiece(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<TransferPieceRequest> parsed = parseTransferPieceRequest(request);
  if (answerFailure(reply, parsed)) {
    return;
  }
  Result<std::shared_ptr<PendingFile>> file =
      state.transfers.piece(parsed->transfer, parsed->offset, parsed->bytes.size());
  if (answerFailure(reply, file)) {
    return;
  }
  auto pending = std::make_shared<std::unique_ptr<PendingReply>>(std::move(reply));
  auto piece = std::make_shared<TransferPieceRequest>(std::move(parsed.value()));
  auto written = std::make_shared<std::optional<Result<std::size_t>>>();
  runOffMainThread(
      state,
      [file = *file, piece, written] {
        written->emplace(file->writeAt(piece->offset, piece->bytes));
      },
      [&state, id = piece->transfer, pending, written] {
        const Result<std::size_t>& result = **written;
        state.transfers.written(id, static_cast<bool>(result));
        answer(std::move(*pending),
               result ? replyValue(nullptr)
                      : replyError(result.error().message + "; the transfer has ended"));
      });
}

// fs.transfer_commit: the transfer's file flushed and renamed over its target, off the main
// thread.
void commitTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::uint32_t> id = parseTransferIdRequest(request);
  if (answerFailure(reply, id)) {
    return;
  }
  Result<std::shared_ptr<PendingFile>> file = state.transfers.commit(*id);
  if (answerFailure(reply, file)) {
    return;
  }
  // Out of the table now, but under way until it has been renamed into place.
  fs::path target = (*file)->path();
  auto ok = std::make_shared<bool>(false);
  state.saves.began(target);
  answerOffMainThread(
      state, std::move(reply),
      [file = *file, ok] {
        Result<bool> committed = file->commit();
        *ok = static_cast<bool>(committed);
        return replyDone(committed);
      },
      [&state, target, ok] {
        state.saves.ended(target);
        if (*ok) {
          recordWritten(state, target);
        }
      });
}

void abortTransfer(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::uint32_t> id = parseTransferIdRequest(request);
  if (answerFailure(reply, id)) {
    return;
  }
  Result<bool> ended = state.transfers.abort(*id);
  answer(std::move(reply), replyDone(ended));
}

struct Operation {
  std::string_view name;
  Handler run;
};

constexpr Operation kOperations[] = {
    {"write_file", writeFile},
    {"write_text_file", writeFile},
    {"open", openFile},
    {"read_picked_file", readPickedFile},
    {"write", writeOpenFile},
    {"transfer_begin", beginTransfer},
    {"transfer_piece", writeTransferPiece},
    {"transfer_commit", commitTransfer},
    {"transfer_abort", abortTransfer},
};

}  // namespace

void handleFs(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  for (const Operation& operation : kOperations) {
    if (request.operation == operation.name) {
      return operation.run(state, request, std::move(reply));
    }
  }
  answer(std::move(reply), replyError("not permitted: fs." + request.operation));
}

// resources.close: the files fs.open opened.
void handleResources(State& state, BridgeRequest& request, std::unique_ptr<PendingReply> reply) {
  Result<std::uint32_t> id = parseResourceCloseRequest(request);
  if (answerFailure(reply, id)) {
    return;
  }
  Result<bool> closed = state.files.close(*id);
  if (answerFailure(reply, closed)) {
    return;
  }
  answer(std::move(reply), *closed ? replyValue(nullptr)
                                   : replyError("no resource has the id " + std::to_string(*id)));
}

}  // namespace quillon::host::bridge
