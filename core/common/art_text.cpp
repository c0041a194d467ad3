/*
 * Converts art between one string and a vector of lines, and measures and pads those lines by code
 * point. Splitting and joining are inverses, so a trailing line break survives the round trip as
 * an empty last line.
 */
#include "core/common/art_text.h"

#include <algorithm>

#include "core/common/utf8.h"

namespace quillon {

Lines splitLines(std::u32string_view text) {
  Lines lines;
  std::size_t start = 0;
  // Runs one step past the last character so the final line is stored too: "a\n" yields "a" at 1
  // and "" at 2.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

Lines toLines(std::string_view art) {
  return splitLines(decodeUtf8(art));
}

std::u32string joinLines(const Lines& lines) {
  // One separator fewer than there are lines, with zero lines handled apart because the unsigned
  // subtraction would wrap.
  std::size_t total = lines.empty() ? 0 : lines.size() - 1;
  for (const auto& line : lines) {
    total += line.size();
  }
  std::u32string out;
  out.reserve(total);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      out.push_back(U'\n');
    }
    out += lines[i];
  }
  return out;
}

std::string fromLines(const Lines& lines) {
  return encodeUtf8(joinLines(lines));
}

std::size_t longestLine(const Lines& lines) {
  std::size_t width = 0;
  for (const auto& line : lines) {
    width = std::max(width, line.size());
  }
  return width;
}

void padLines(Lines& lines, std::size_t width) {
  for (auto& line : lines) {
    if (line.size() < width) {
      line.append(width - line.size(), U' ');
    }
  }
}

}  // namespace quillon
