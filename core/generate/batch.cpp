/*
 * Builds the combined text of a batch and decides whether there is anything to run.
 */
#include "core/generate/batch.h"

#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::generate {

bool batchWanted(std::string_view text, std::size_t fontCount) {
  return fontCount > 0 && !trimWhiteSpace(decodeUtf8(text)).empty();
}

std::string batchArt(std::span<const BatchEntry> entries) {
  std::string out;
  for (const BatchEntry& entry : entries) {
    // Each entry writes at least its heading, so `out` is empty only before the first one and no
    // separator leads the text.
    if (!out.empty()) {
      out += "\n\n";
    }
    out.append("--- ").append(entry.font).append(" ---");
    if (entry.art) {
      out.append("\n").append(*entry.art);
    } else {
      out.append(" [error]");
    }
  }
  return out;
}

}  // namespace quillon::generate
