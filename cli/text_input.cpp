/*
 * Prepares text before rendering and reports what a font cannot draw. Paragraph joining works on
 * bytes and line reversal on decoded code points. For the warnings, raw bytes and their decoded
 * text go in together: a tally counts the invalid bytes and collects distinct characters over any
 * number of calls, and the font is consulted only when the warnings are built.
 */
#include "cli/text_input.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <utility>

#include "core/common/utf8.h"

namespace quillon::cli {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Controls and unassigned-looking code points are named by number; the rest is shown as is.
std::string characterName(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
  }
  std::string shown = "'";
  appendUtf8(shown, c);
  return shown + "'";
}

std::size_t invalidBytes(std::string_view raw) {
  // Nearly every line is plain ASCII, which a loop that vectorises tells at once.
  unsigned char any = 0;
  for (const char c : raw) {
    any |= static_cast<unsigned char>(c);
  }
  if (any < 0x80) {
    return 0;
  }
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t before = i;
    const char32_t c = nextCodePoint(raw, i);
    // The decoder returns U+FFFD both for a bad byte and for a correctly encoded U+FFFD, so the
    // source bytes decide: FF counts as one, EF BF BD as none.
    if (c == 0xFFFD && !raw.substr(before, i - before).starts_with("\xEF\xBF\xBD")) {
      count += i - before;
    }
  }
  return count;
}

}  // namespace

std::string joinParagraphs(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Neighbours are read from the copy being edited, yet blank lines survive: in "a\n\nb" the
    // first break is followed by white space and the second preceded by a break, so both stay. A
    // break at either end of the text stays too.
    const bool insideParagraph =
        i > 0 && out[i - 1] != '\n' && i + 1 < out.size() && !isBlank(out[i + 1]);
    if (out[i] == '\n' && insideParagraph) {
      out[i] = ' ';
    }
  }
  return out;
}

std::u32string reverseLines(std::u32string_view text) {
  std::u32string out(text);
  auto start = out.begin();
  while (start != out.end()) {
    auto end = std::find(start, out.end(), U'\n');
    std::reverse(start, end);
    // Steps over the line break so it keeps its place; "ab\ncd" becomes "ba\ndc".
    start = end == out.end() ? end : end + 1;
  }
  return out;
}

void LeftOutTally::add(std::string_view raw, std::u32string_view text) {
  bad_ += invalidBytes(raw);
  // Texts are long and mostly ASCII: those characters are checked once each through a table.
  for (char32_t c : text) {
    // Both branches mark the character as seen and are true only if it already was, so repeats
    // never reach the ordered list.
    if (c < 128 ? std::exchange(seenAscii_[c], true) : !seen_.insert(c).second) {
      continue;
    }
    if (c != U'\n' && c != U'\r') {
      distinct_ += c;
    }
  }
}

std::vector<std::string> LeftOutTally::warnings(const fonts::FontRecord& font,
                                                std::string_view fontName) const {
  std::vector<std::string> warnings;
  if (bad_ > 0) {
    warnings.push_back(std::to_string(bad_) + (bad_ == 1 ? " byte that is" : " bytes that are") +
                       " not UTF-8 " + (bad_ == 1 ? "was" : "were") + " left out.");
  }
  std::string missing;
  for (char32_t c : distinct_) {
    if (bad_ > 0 && c == U'\uFFFD') {
      continue;  // what the invalid bytes decoded to, already reported
    }
    // Glyph keys are signed 32-bit, so a larger value counts as missing before the cast could turn
    // it negative.
    if (c > 0x7FFFFFFF || !font.glyphs.contains(static_cast<std::int32_t>(c))) {
      missing += (missing.empty() ? "" : ", ") + characterName(c);
    }
  }
  if (!missing.empty()) {
    warnings.push_back("The font \"" + std::string(fontName) + "\" has no glyph for " + missing +
                       ": left out.");
  }
  return warnings;
}

std::vector<std::string> leftOutWarnings(std::string_view raw,
                                         std::u32string_view text,
                                         const fonts::FontRecord& font,
                                         std::string_view fontName) {
  LeftOutTally tally;
  tally.add(raw, text);
  return tally.warnings(font, fontName);
}

}  // namespace quillon::cli
