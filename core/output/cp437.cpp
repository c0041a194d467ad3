#include "core/output/cp437.h"

#include <algorithm>

#include "core/common/utf8.h"

namespace quillon::output {

namespace {

// Bytes kept free after an encoded text for what a file adds to it: a SAUCE record and a few
// comment lines.
constexpr std::size_t TrailerRoom = 1024;

// The upper half of the standard mapping; the lower half is ASCII.
constexpr std::array<char16_t, 128> UpperHalf{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

// The pictures of 0x00-0x1F; 0x00 is drawn blank.
constexpr std::array<char16_t, 32> ControlGlyphs{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
};
constexpr char16_t DeleteGlyph = 0x2302;  // ⌂

// `character` is as wide as a code point, so the search compares without narrowing. Cut to 16
// bits, U+100C7 would match the entry for U+00C7.
struct Reverse {
  char32_t character;
  std::uint8_t byte;
};

// The upper half sorted by character, for the encoder's binary search.
constexpr std::array<Reverse, 128> sortedUpperHalf() {
  std::array<Reverse, 128> out{};
  for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
    // The index is the byte less 0x80: i = 0x49 holds U+2554, so the entry becomes {U+2554, 0xC9}.
    out[i] = {UpperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
  }
  // unicodeToCp437 searches with the same ordering, so the two comparisons must stay alike. Byte
  // order would not do: U+00A0 is the last byte, 0xFF, but sorts first.
  std::sort(out.begin(), out.end(),
            [](const Reverse& a, const Reverse& b) { return a.character < b.character; });
  return out;
}
constexpr std::array<Reverse, 128> UpperHalfByCharacter = sortedUpperHalf();

// True for all of 0x80-0xFF as well. The encoder uses it to turn away control characters, which do
// have a byte of their own.
bool isPrintableByte(std::uint8_t byte) {
  return byte >= 0x20 && byte != 0x7F;
}

// Counts one occurrence of `c` in `changes`, remembering the first cell.
void note(std::vector<Cp437Change>& changes,
          char32_t c,
          std::optional<char32_t> replacement,
          std::size_t line,
          std::size_t column) {
  // Matching is by character alone, and a repeat leaves the stored place untouched. Appending new
  // entries at the end keeps the list in order of first occurrence.
  for (Cp437Change& change : changes) {
    if (change.character == c) {
      ++change.count;
      return;
    }
  }
  changes.push_back({c, replacement, 1, line, column});
}

std::size_t occurrences(const std::vector<Cp437Change>& changes) {
  std::size_t total = 0;
  for (const Cp437Change& change : changes) {
    total += change.count;
  }
  return total;
}

std::string characterText(char32_t c) {
  std::string out;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
    // A control character would act rather than show.
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    out = "U+00";
    // Two hex digits are enough because the values that get here lie below 0xA0: 0x1B gives "1"
    // and "B", so "U+001B".
    out.push_back(Hex[(c >> 4) & 0xF]);
    out.push_back(Hex[c & 0xF]);
    return out;
  }
  appendUtf8(out, c);
  return out;
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string describeChanges(const std::vector<Cp437Change>& changes) {
  std::string out;
  for (const Cp437Change& change : changes) {
    if (!out.empty()) {
      out += ", ";
    }
    out += characterText(change.character);
    // Entries of the missing list have no replacement, so they go without the arrow.
    if (change.replacement) {
      out += " → " + characterText(*change.replacement);
    }
    out += " (" + std::to_string(change.count) + "×, first at line " + std::to_string(change.line) +
           ", column " + std::to_string(change.column) + ")";
  }
  return out;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{UpperHalf[byte - 0x80]};
}

// A result does not mean a printable byte: U+001B gives 0x1B. Callers that write text must check
// that themselves.
std::optional<std::uint8_t> unicodeToCp437(char32_t c) {
  if (c < 0x80) {
    return static_cast<std::uint8_t>(c);
  }
  // The search stops at the first entry not below `c`, which need not be `c`: U+2501 lands on
  // U+2502. Hence the equality test, after the test for the end, which is where anything above
  // U+25A0 lands.
  const auto* found =
      std::lower_bound(UpperHalfByCharacter.begin(), UpperHalfByCharacter.end(), c,
                       [](const Reverse& entry, char32_t key) { return entry.character < key; });
  if (found != UpperHalfByCharacter.end() && found->character == c) {
    return found->byte;
  }
  return std::nullopt;
}

// Gives a picture for line structure too, such as U+25D9 for 0x0A, so decodeCp437 sorts those
// bytes out before calling.
char32_t cp437Glyph(std::uint8_t byte) {
  if (byte < 0x20) {
    return ControlGlyphs[byte];
  }
  return byte == 0x7F ? char32_t{DeleteGlyph} : cp437ToUnicode(byte);
}

// Relies on the header's table being in ascending order of `from`; an entry out of place could be
// missed.
std::optional<char32_t> cp437Substitute(char32_t c) {
  const auto* found = std::lower_bound(
      Cp437Substitutions.begin(), Cp437Substitutions.end(), c,
      [](const Cp437Substitution& entry, char32_t key) { return entry.from < key; });
  if (found != Cp437Substitutions.end() && found->from == c) {
    return found->to;
  }
  return std::nullopt;
}

std::size_t Cp437Report::substitutedCount() const {
  return occurrences(substituted);
}

std::size_t Cp437Report::missingCount() const {
  return occurrences(missing);
}

Cp437Text encodeCp437(std::string_view art, std::string_view lineEnd) {
  Cp437Text out;
  // At most a byte a character and the line ends, and room for a trailer (a SAUCE record), so
  // that a large text is never copied by its own growth.
  const std::size_t lineFeeds = static_cast<std::size_t>(std::count(art.begin(), art.end(), '\n'));
  // For "a\nb" with "\r\n" this is 3 + 1 * 2 + 1024 = 1029 bytes.
  out.bytes.reserve(art.size() + lineFeeds * lineEnd.size() + TrailerRoom);
  std::size_t line = 1;
  std::size_t column = 0;
  std::size_t i = 0;
  while (i < art.size()) {
    const char32_t c = nextCodePoint(art, i);
    // Must come before the lookup: a line feed has the byte 0x0A, which is not printable, and
    // would end up as "?".
    if (c == U'\n') {
      out.bytes += lineEnd;
      ++line;
      column = 0;
      continue;
    }
    // Raised before the character is handled, so the first one on a line is column 1. It counts
    // code points, not bytes.
    ++column;
    const std::optional<std::uint8_t> byte = unicodeToCp437(c);
    if (byte && isPrintableByte(*byte)) {
      out.bytes.push_back(static_cast<char>(*byte));
      continue;
    }
    if (const std::optional<char32_t> stand = cp437Substitute(c)) {
      // Dereferenced without a check, so every `to` in the table must have a CP437 code; the
      // substitution table's test holds it to that.
      out.bytes.push_back(static_cast<char>(*unicodeToCp437(*stand)));
      note(out.report.substituted, c, stand, line, column);
      continue;
    }
    out.bytes.push_back(Cp437Missing);
    note(out.report.missing, c, std::nullopt, line, column);
  }
  return out;
}

std::string describeCp437Report(const Cp437Report& report) {
  std::string out;
  if (!report.substituted.empty()) {
    const std::size_t n = report.substitutedCount();
    out += plural(n, "character", "characters") +
           " replaced for CP437: " + describeChanges(report.substituted);
  }
  if (!report.missing.empty()) {
    if (!out.empty()) {
      out += "; ";
    }
    // Counts occurrences, so one character left out twice reads "2 characters have".
    const std::size_t n = report.missingCount();
    out += plural(n, "character has", "characters have") + " no CP437 code and " +
           (n == 1 ? "was" : "were") + " written as ?: " + describeChanges(report.missing);
  }
  return out;
}

std::string decodeCp437(std::string_view bytes, Cp437Controls controls) {
  std::string out;
  out.reserve(bytes.size());
  for (char raw : bytes) {
    // Where char is signed, 0xC9 would be negative and pass for a control byte in the comparison
    // with 0x20.
    const auto byte = static_cast<std::uint8_t>(raw);
    const bool kept = byte == '\t' || byte == '\n' || byte == '\r' || byte == 0x1A || byte == 0x1B;
    // With Glyphs, 0x00 comes out as a space, so encoding the result again does not give the same
    // bytes.
    if (controls == Cp437Controls::Glyphs && !kept && (byte < 0x20 || byte == 0x7F)) {
      appendUtf8(out, cp437Glyph(byte));
    } else {
      appendUtf8(out, cp437ToUnicode(byte));
    }
  }
  return out;
}

}  // namespace quillon::output
