/*
 * Colours art by position, decoding one code point at a time while copying its original bytes. The
 * column and row select a palette entry, and the open colour is remembered so that an escape is
 * written only on a change.
 */
#include "cli/toilet_colours.h"

#include <array>
#include <cstddef>

#include "core/common/utf8.h"

namespace quillon::cli {

namespace {

constexpr std::array<std::string_view, 6> kGay = {"0;1;35;95", "0;1;31;91", "0;1;33;93",
                                                  "0;1;32;92", "0;1;36;96", "0;1;34;94"};
constexpr std::array<std::string_view, 4> kMetal = {"0;1;34;94", "0;34", "0;37", "0;1;30;90"};

std::string_view colourAt(ToiletPalette palette, std::size_t x, std::size_t y) {
  if (palette == ToiletPalette::Gay) {
    // Row 0 uses entry 0 for columns 0 and 1, entry 1 for columns 2 and 3; row 1 already starts at
    // entry 1.
    return kGay[(x / 2 + y) % kGay.size()];
  }
  // Column 8 has entry 0 in row 0, but (8 + 8) / 16 = 1 in row 1.
  return kMetal[((x + 8 * y) / 16) % kMetal.size()];
}

}  // namespace

std::string toiletColours(std::string_view art, ToiletPalette palette) {
  std::string out;
  out.reserve(art.size() * 4);
  std::size_t x = 0;
  std::size_t y = 0;
  std::string_view open;  // the colour in effect, empty when none is
  auto close = [&] {
    if (!open.empty()) {
      out += "\x1b[0m";
      open = {};
    }
  };
  std::size_t i = 0;
  while (i < art.size()) {
    const std::size_t start = i;
    const char32_t c = nextCodePoint(art, i);
    if (c == U'\n') {
      close();
      out += '\n';
      x = 0;
      ++y;
      continue;
    }
    if (c == U' ') {
      close();
      out += ' ';
    } else {
      const std::string_view colour = colourAt(palette, x, y);
      if (colour != open) {
        out += "\x1b[";
        out += colour;
        out += 'm';
        open = colour;
      }
      out.append(art.substr(start, i - start));
    }
    ++x;
  }
  close();
  return out;
}

}  // namespace quillon::cli
