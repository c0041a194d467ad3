/*
 * Finds a theme by its id and writes the art in that theme's colours. buildAnsi seeds one
 * generator from the art and draws once for each non-space character in reading order, so an
 * added, skipped or moved draw changes the accents after it. The overload that takes an id adds
 * the lookup and its error.
 */
#include "core/output/ansi_export.h"

#include "core/common/art_text.h"
#include "core/common/utf8.h"
#include "core/generate/seeded_random.h"

namespace quillon::output {

namespace {

constexpr std::size_t SeedUnits = 200;
constexpr std::string_view Reset = "\x1b[0m";

std::string backgroundSequence(int colour) {
  return "\x1b[48;5;" + std::to_string(colour) + "m";
}

std::string foregroundSequence(int colour) {
  return "\x1b[38;5;" + std::to_string(colour) + "m";
}

}  // namespace

// The pointer refers to an entry of the constant table, so it stays valid and the caller does not
// own it.
const AnsiTheme* findAnsiTheme(std::string_view id) {
  for (const AnsiTheme& theme : AnsiThemes) {
    if (theme.id == id) {
      return &theme;
    }
  }
  return nullptr;
}

std::int32_t ansiSeed(std::string_view art) {
  // Unsigned arithmetic wraps where signed would overflow; the bit pattern is the same.
  std::uint32_t h = 0;
  std::size_t units = 0;
  // The limit is tested here as well as in the loop because one character can add two units: with
  // 199 taken, a pair's first half is hashed and its second half dropped.
  const auto add = [&](std::uint32_t unit) {
    if (units < SeedUnits) {
      // For "abc": 97, then 31 × 97 + 98 = 3105, then 31 × 3105 + 99 = 96354.
      h = 31U * h + unit;
      ++units;
    }
  };
  // Decoded as it is read: only the first few hundred characters matter, however large the art.
  for (std::size_t i = 0; i < art.size() && units < SeedUnits;) {
    const char32_t c = nextCodePoint(art, i);
    if (c < 0x10000) {
      add(c);
    } else {
      // Outside the Basic Multilingual Plane a character is a surrogate pair: two units.
      const char32_t offset = c - 0x10000;
      // For U+1F600 the offset is 0xF600, which gives the units 0xD83D and 0xDE00.
      add(0xD800 + (offset >> 10));
      add(0xDC00 + (offset & 0x3FF));
    }
  }
  return static_cast<std::int32_t>(h);
}

std::string buildAnsi(std::string_view art, const AnsiTheme& theme) {
  const std::string background = backgroundSequence(theme.bg);
  const std::string foreground = foregroundSequence(theme.fg);
  const std::string accent = foregroundSequence(theme.accent);
  generate::SeededRandom random(ansiSeed(art));

  std::string out;
  // An estimate that treats each byte as a coloured character; resets are not counted, and the
  // string still grows if it needs more.
  out.reserve(art.size() * (background.size() + foreground.size() + 1));
  bool firstLine = true;
  ArtLines(art).each([&](const std::u32string& line) {
    if (!firstLine) {
      out.push_back('\n');
    }
    firstLine = false;
    // True while a reset is owed. The colours are written again for each character, so this does
    // not track which colour is set.
    bool inRun = false;
    for (char32_t c : line) {
      if (c == U' ') {
        if (inRun) {
          out += Reset;
          inRun = false;
        }
        out.push_back(' ');
        continue;
      }
      out += background;
      out += random.next() < AnsiAccentBelow ? accent : foreground;
      appendUtf8(out, c);
      inRun = true;
    }
    if (inRun) {
      out += Reset;
    }
  });
  return out;
}

Result<std::string> buildAnsi(std::string_view art, std::string_view themeId) {
  const AnsiTheme* theme = findAnsiTheme(themeId);
  if (theme == nullptr) {
    return Error{"Unknown ANSI theme: " + std::string(themeId)};
  }
  return buildAnsi(art, *theme);
}

}  // namespace quillon::output
