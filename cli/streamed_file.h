// Streamed art written into the --output file as it is drawn, rather than held whole: a
// temporary file beside the target takes the rows and is renamed over it at the end.
#pragma once

#include <streambuf>

#include "cli/app.h"
#include "cli/options.h"
#include "cli/streamed_text.h"
#include "core/common/result.h"
#include "core/fonts/font_cache.h"

namespace quillon::cli {

// Passes bytes on to `next`, except a final LF: the one after the last row is held back until
// more follows, since a written file ends without one.
class FinalLineFeedHeld : public std::streambuf {
 public:
  explicit FinalLineFeedHeld(std::streambuf& next) : next_(next) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return next_.pubsync(); }

 private:
  bool owed();

  std::streambuf& next_;
  bool held_ = false;
};

// `streamText` into the file `options.output`: replaced once the art is whole, left as it was
// when drawing, reading or writing fails (the error names the file). When the text takes the
// whole-input road after all, nothing was written and the file is left alone.
Result<Streamed> streamIntoFile(Streams& streams,
                                const CliOptions& options,
                                fonts::FontCache& figFonts);

}  // namespace quillon::cli
