// Opening an existing art file (.txt, .nfo, .asc, .diz, .ans) as art text: its SAUCE record read
// and stripped, its encoding told apart, and an ANSI file's escapes played as ANSI.SYS plays them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace quillon::output {

// Art files are a few kilobytes; a file past this is no art file a person touches up.
inline constexpr std::size_t ArtFileMaxBytes = std::size_t{1} << 20;
// The screen an ANSI file is drawn on when its SAUCE record gives no width.
inline constexpr int AnsiScreenWidth = 80;

struct OpenedArt {
  std::string art;       // lines joined by line feeds, no final line feed
  std::string encoding;  // "UTF-8" or "CP437"
  int width = 0;         // the SAUCE record's width, 0 without one
};

// The file's content without a SAUCE record (and its comment block and end-of-file byte) and
// without anything after a DOS end-of-file byte (0x1A), as text: CP437 (the control bytes as the
// IBM PC's pictures) when the file has a SAUCE record or its content is not valid UTF-8, else
// UTF-8 (a byte-order mark is dropped). CR LF and lone CRs end lines. A file ending in ".ans", or
// holding an escape byte, has its escapes played on a screen as wide as the SAUCE width (else 80
// columns): colours and other SGR sequences are dropped, cursor moves (A B C D H f s u), clears (J
// K) and line ends applied, and the lines end at their last written cell. Fails for a file larger
// than ArtFileMaxBytes.
Result<OpenedArt> readArtFile(std::string_view fileName, std::string_view bytes);

}  // namespace quillon::output
