/*
 * Turns art into one string of mIRC colour text, a line at a time. A non-space character takes its
 * colour from its cell in the rainbow or from a random draw between the theme's foreground and
 * accent, both reduced to the palette in IrcColors. The code in force is remembered within a line,
 * so neighbours of one colour share it. One generator runs through the whole art, so the
 * characters must be visited in order.
 */
#include "core/output/irc_text.h"

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/generate/rainbow.h"
#include "core/generate/seeded_random.h"

namespace quillon::output {

namespace {

constexpr char Reset = '\x0f';
constexpr std::string_view LineEnd = "\r\n";

// Accepts either case; a character that is no hex digit counts as 0 rather than failing.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return 0;
}

// "#rrggbb", as the rainbow table writes its colours.
Rgb fromHex(std::string_view hex) {
  const auto channel = [&](std::size_t at) {
    return static_cast<std::uint8_t>(hexDigit(hex[at]) * 16 + hexDigit(hex[at + 1]));
  };
  // The length check keeps the reads, up to index 6, inside the text; another length gives black.
  // "#ff0088" becomes 255, 0, 8 * 16 + 8 = 136.
  return hex.size() == 7 ? Rgb{channel(1), channel(3), channel(5)} : Rgb{};
}

void appendVisible(std::string& out, char32_t c) {
  if (c == U'\t') {
    out.push_back(' ');
  } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
    out.push_back('?');
  } else {
    appendUtf8(out, c);
  }
}

}  // namespace

PaletteTheme ircThemeFor(const AnsiTheme& theme) {
  return themeInPalette(IrcColors, theme);
}

// Holds for numbers 0 to 99: 7 gives "07", 14 gives "14".
std::string ircColorCode(int fg, int bg) {
  std::string out = "\x03";
  out.push_back(static_cast<char>('0' + fg / 10));
  out.push_back(static_cast<char>('0' + fg % 10));
  out.push_back(',');
  out.push_back(static_cast<char>('0' + bg / 10));
  out.push_back(static_cast<char>('0' + bg % 10));
  return out;
}

std::string buildIrc(std::string_view art,
                     const AnsiTheme& theme,
                     std::optional<std::string_view> rainbowStyle) {
  const ArtLines lines(art);
  // The rainbow's colours depend on the art's size; the themes' do not, so they skip the count.
  const int rowCount = rainbowStyle ? static_cast<int>(lines.count()) : 0;
  const int columnCount = rainbowStyle ? static_cast<int>(lines.longest()) : 0;
  const int ground = nearestColor(IrcColors, GroundColor);
  const PaletteTheme colours = ircThemeFor(theme);
  generate::SeededRandom random(ansiSeed(art));

  std::string out;
  // The most a byte can become: a colour code and the character, or a reset and a space or CR LF.
  out.reserve(art.size() * (ircColorCode(0, 0).size() + 1));
  int row = 0;
  lines.each([&](const std::u32string& line) {
    if (row > 0) {
      out += LineEnd;
    }
    std::string current;  // the code in force, empty after a reset
    int column = 0;
    for (char32_t c : line) {
      if (c == U' ') {
        if (!current.empty()) {
          out.push_back(Reset);
          current.clear();
        }
        out.push_back(' ');
        // Spaces count as columns too, or the rainbow would shift after each one.
        ++column;
        continue;
      }
      // A draw is taken only here, for a non-space character without a rainbow; an extra draw
      // elsewhere would move every later accent.
      const std::string code =
          rainbowStyle
              ? ircColorCode(nearestColor(IrcColors,
                                          fromHex(generate::rainbowColor(
                                              row, column, rowCount, columnCount, *rainbowStyle)),
                                          ground),
                             ground)
              : ircColorCode(random.next() < AnsiAccentBelow ? colours.accent : colours.fg,
                             colours.bg);
      if (code != current) {
        out += code;
        current = code;
      }
      appendVisible(out, c);
      ++column;
    }
    if (!current.empty()) {
      out.push_back(Reset);
    }
    ++row;
  });
  return out;
}

}  // namespace quillon::output
