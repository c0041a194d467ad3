/*
 * Converts art between UTF-8 text and lines of code points, and measures it without holding all
 * its lines. `splitLines` and `joinLines` undo each other for any non-empty list of lines without
 * LFs inside, and `ArtLines` must agree with `toLines` on both line count and lengths.
 */
#include "core/common/art_text.h"

#include <algorithm>

#include "core/common/utf8.h"

namespace quillon {

Lines splitLines(std::u32string_view text) {
  Lines lines;
  std::size_t start = 0;
  // Runs one step past the last character so that the final line, which no LF ends, is added too,
  // even when empty.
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
  // One LF between neighbours: "ab" and "c" need 1 + 3 = 4. An empty list is handled apart because
  // `size() - 1` would wrap.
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

// Invalid bytes take the decoder `toLines` uses, so both give the same line; valid ones are
// decoded straight into the reused buffer.
void ArtLines::decodeInto(std::string_view bytes, std::u32string& line) {
  if (!isValidUtf8(bytes)) {
    line = decodeUtf8(bytes);
    return;
  }
  line.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    line.push_back(nextCodePoint(bytes, i));
  }
}

std::size_t ArtLines::lengthOf(std::string_view bytes) {
  return isValidUtf8(bytes) ? codePointCount(bytes) : decodeUtf8(bytes).size();
}

std::size_t ArtLines::longest() const {
  std::size_t width = 0;
  eachLength([&width](std::size_t length) { width = std::max(width, length); });
  return width;
}

std::size_t ArtLines::paddedBytes(std::size_t width) const {
  std::size_t bytes = art_.size();
  // A space is one byte, so code points missing equal bytes added: "ab\n\ncde\n" is 8 bytes and,
  // at width 2, gains 2 for each empty line, making 12.
  eachLength([&](std::size_t length) { bytes += width > length ? width - length : 0; });
  return bytes;
}

std::size_t ArtLines::count() const {
  return static_cast<std::size_t>(std::count(art_.begin(), art_.end(), '\n')) + 1;
}

void appendLine(std::string& out, std::u32string_view line) {
  for (const char32_t c : line) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      appendUtf8(out, c);
    }
  }
}

}  // namespace quillon
