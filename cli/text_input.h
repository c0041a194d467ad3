// The text to render as the command line takes it in: figlet's paragraph mode and print
// direction, and a word on standard error for whatever cannot be drawn.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/font_types.h"

namespace quillon::cli {

// figlet's paragraph mode: a line break between two lines of a paragraph is a space; a blank line
// or a line opening with white space starts a new paragraph.
//   joinParagraphs("ab\ncd\n\nef\n  gh") == "ab cd\n\nef\n  gh"
std::string joinParagraphs(std::string_view text);

// Each line's characters in reverse order: laid out left to right, they read right to left.
std::u32string reverseLines(std::u32string_view text);

// The warnings for what is left out of `raw` (the bytes as given): bytes that are not UTF-8, and
// characters of the decoded `text` that `font` has no glyph for, each named once.
//   "2 bytes that are not UTF-8 were left out."
//   "The font \"Standard\" has no glyph for 'П', 'р', U+001B: they were left out."
std::vector<std::string> leftOutWarnings(std::string_view raw,
                                         std::u32string_view text,
                                         const fonts::FontRecord& font,
                                         std::string_view fontName);

// The same warnings gathered a line at a time, for text drawn as it is read: the invalid bytes
// counted and each character kept once, in the order first seen.
class LeftOutTally {
 public:
  void add(std::string_view raw, std::u32string_view text);
  std::vector<std::string> warnings(const fonts::FontRecord& font, std::string_view fontName) const;

 private:
  std::size_t bad_ = 0;
  std::array<bool, 128> seenAscii_{};
  std::set<char32_t> seen_;
  std::u32string distinct_;
};

}  // namespace quillon::cli
