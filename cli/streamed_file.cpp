/*
 * Drawn text passes from an ostream through a filter that delays each trailing LF, then into a
 * descriptor buffer over a temporary file. `streamText` drives that chain, and the target is
 * replaced only after a clean flush. An early return skips the commit.
 */
#include "cli/streamed_file.h"

#include <ostream>

#include "cli/atomic_file.h"
#include "cli/fd_streams.h"

namespace quillon::cli {

bool FinalLineFeedHeld::owed() {
  // Must run before newer bytes go out, or the held LF would land after them.
  if (held_) {
    held_ = false;
    return next_.sputc('\n') != traits_type::eof();
  }
  return true;
}

FinalLineFeedHeld::int_type FinalLineFeedHeld::overflow(int_type c) {
  // No character comes with eof, so a held LF stays held.
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  if (!owed()) {
    return traits_type::eof();
  }
  if (traits_type::to_char_type(c) == '\n') {
    held_ = true;
    return c;
  }
  return next_.sputc(traits_type::to_char_type(c));
}

std::streamsize FinalLineFeedHeld::xsputn(const char* text, std::streamsize count) {
  if (count <= 0) {
    return 0;
  }
  if (!owed()) {
    return 0;
  }
  // For "a\n" then "\n", "a" passes first; the second call writes the held LF and holds its own.
  const bool lineFeedLast = text[count - 1] == '\n';
  const std::streamsize passed = count - (lineFeedLast ? 1 : 0);
  if (next_.sputn(text, passed) != passed) {
    return 0;
  }
  held_ = lineFeedLast;
  return count;
}

Result<Streamed> streamIntoFile(Streams& streams,
                                const CliOptions& options,
                                fonts::FontCache& figFonts) {
  ReplacingFile file;
  if (std::optional<std::string> error = file.open(*options.output)) {
    return Error{*error};
  }
  FdWriteBuffer written(file.fd());
  FinalLineFeedHeld held(written);
  std::ostream out(&held);
  Streams into{streams.in,        out,
               streams.err,       false,
               streams.noColor,   streams.colorTerm,
               streams.readError, [&written] { return written.error(); },
               std::nullopt};
  Result<Streamed> streamed = streamText(into, options, figFonts);
  if (!streamed || streamed->text) {
    return streamed;  // the temporary file goes with `file`
  }
  out.flush();
  // `streamText` also returns normally after a failed write, so the error is checked here before
  // the commit.
  if (written.pubsync() != 0 || written.error() != 0) {
    return Error{file.fail(written.error() != 0 ? written.error() : EIO)};
  }
  if (std::optional<std::string> error = file.commit()) {
    return Error{*error};
  }
  return streamed;
}

}  // namespace quillon::cli
