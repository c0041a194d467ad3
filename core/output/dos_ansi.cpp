#include "core/output/dos_ansi.h"

#include "core/common/art_text.h"
#include "core/generate/seeded_random.h"

namespace quillon::output {

namespace {

constexpr std::string_view Reset = "\x1b[0m";
constexpr std::string_view LineEnd = "\r\n";

bool isBright(int colour) {
  return colour >= 8;
}

std::string sgr(int fg, int bg) {
  std::string out = "\x1b[0;";
  if (isBright(fg)) {
    out += "1;";
  }
  if (isBright(bg)) {
    out += "5;";
  }
  out += "3" + std::to_string(fg % 8) + ";4" + std::to_string(bg % 8) + "m";
  return out;
}

}  // namespace

PaletteTheme vgaThemeFor(const AnsiTheme& theme) {
  return themeInPalette(VgaColors, theme);
}

SceneFile buildDosAnsi(std::string_view art,
                       const AnsiTheme& theme,
                       const ReleaseInfo& release,
                       bool withSauce) {
  const PaletteTheme colours = vgaThemeFor(theme);
  const ArtLines lines(art);
  SauceRecord record = sauceFor(lines, release, SauceFileTypeAnsi);
  record.iceColours = isBright(colours.bg);
  const std::size_t rowCount = lines.count();

  // One byte per character, line feeds kept, so the bytes walk in step with the characters.
  Cp437Text text = encodeCp437(art, "\n");
  generate::SeededRandom random(ansiSeed(art));
  std::string out;
  // The most a byte can become: a colour and the character, or a reset and a space or the line end.
  out.reserve(text.bytes.size() * (sgr(15, 15).size() + 1) + SauceRecordSize + 1);
  std::size_t at = 0;
  std::size_t row = 0;
  lines.each([&](const std::u32string& line) {
    int current = -1;  // the foreground in force, -1 after a reset
    for (char32_t c : line) {
      const char byte = text.bytes[at++];
      if (c == U' ') {
        if (current >= 0) {
          out += Reset;
          current = -1;
        }
        out.push_back(byte);
        continue;
      }
      const int fg = random.next() < AnsiAccentBelow ? colours.accent : colours.fg;
      if (fg != current) {
        out += sgr(fg, colours.bg);
        current = fg;
      }
      out.push_back(byte);
    }
    if (current >= 0) {
      out += Reset;
    }
    ++at;  // the line feed
    if (++row < rowCount && line.size() != record.width) {
      out += LineEnd;
    }
  });
  if (withSauce) {
    out = appendSauce(std::move(out), record);
  }
  return {std::move(out), std::move(text.report)};
}

}  // namespace quillon::output
