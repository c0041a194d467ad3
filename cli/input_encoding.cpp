#include "cli/input_encoding.h"

namespace quillon::cli {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr unsigned char kSingleShift2 = 0x8E;
constexpr unsigned char kSingleShift3 = 0x8F;

// A double-byte character's code: both bytes as they came.
char32_t bothBytes(int first, unsigned char second) {
  return static_cast<char32_t>((first << 8) | second);
}

char32_t inSet(const CharacterSet& set, char32_t code) {
  return (set.finalByte << 16) | code;
}

// The G set a designation's intermediate byte names: "(" to "+" a 94 set in G0 to G3, "-" to
// "/" a 96 set in G1 to G3 (ISO 2022 has no 96 set in G0).
int designated94(char c) {
  return c >= '(' && c <= '+' ? c - '(' : -1;
}
int designated96(char c) {
  return c >= '-' && c <= '/' ? c - ',' : -1;
}

}  // namespace

void InputDecoder::decode(std::string_view bytes, std::u32string& codes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_.encoding) {
      case InputEncoding::Iso2022:
        decodeIso2022(byte, codes);
        break;
      case InputEncoding::Hz:
        decodeHz(byte, codes);
        break;
      case InputEncoding::ShiftJis:
      case InputEncoding::Dbcs:
        decodeDoubleByte(byte, codes);
        break;
      case InputEncoding::Utf8:
        codes += static_cast<char32_t>(byte);
        break;
    }
  }
}

void InputDecoder::decodeIso2022(unsigned char byte, std::u32string& codes) {
  if (inEscape_) {
    escape(byte);
    return;
  }
  // The second byte of a double-byte character is taken whatever it is, as figlet takes it.
  if (first_ >= 0) {
    codes += inSet(firstSet_, bothBytes(first_, byte));
    first_ = -1;
    endSingleShift();
    return;
  }
  switch (byte) {
    case kEscape:
      inEscape_ = true;
      sequence_.clear();
      return;
    case kShiftOut:
      state_.left = 1;
      return;
    case kShiftIn:
      state_.left = 0;
      return;
    case kSingleShift2:
      singleShift(2);
      return;
    case kSingleShift3:
      singleShift(3);
      return;
    default:
      break;
  }
  // Controls, the space and DEL stand for themselves in any set; so do C1's controls.
  if (byte < 0x21 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) {
    codes += static_cast<char32_t>(byte);
    endSingleShift();
    return;
  }
  const int g = byte < 0x80 ? state_.left : state_.right;
  const CharacterSet& set = state_.sets[static_cast<std::size_t>(g)];
  switch (set.size) {
    case CharacterSet::Of94: {
      const char32_t low = byte & 0x7F;
      codes += set.finalByte == U'B' ? low : inSet(set, low);
      endSingleShift();
      break;
    }
    case CharacterSet::Of96: {
      const char32_t high = byte | 0x80;
      codes += set.finalByte == U'A' ? high : inSet(set, high);
      endSingleShift();
      break;
    }
    case CharacterSet::Of94x94:
      first_ = byte;
      firstSet_ = set;
      break;
  }
}

// As figlet has it, a single shift makes G2 or G3 both halves until the next character is read,
// and then puts back the halves from before it: a shift between the two (SO, "ESC n", ...)
// counts for that one character only.
void InputDecoder::singleShift(int g) {
  if (!shifted_) {
    shifted_ = true;
    beforeShift_ = {state_.left, state_.right};
  }
  state_.left = g;
  state_.right = g;
}

void InputDecoder::endSingleShift() {
  if (shifted_) {
    shifted_ = false;
    state_.left = beforeShift_.first;
    state_.right = beforeShift_.second;
  }
}

// ESC and what follows it: designations ("ESC ( J", "ESC $ B", "ESC $ ) A", ...), locking
// shifts of either half ("ESC n", "ESC ~", ...) and single shifts ("ESC N", "ESC O"). Any other
// sequence is left out with its first byte after ESC.
void InputDecoder::escape(unsigned char byte) {
  const char c = static_cast<char>(byte);
  auto designate = [&](int g, CharacterSet::Size size) {
    inEscape_ = false;
    if (g >= 0) {
      state_.sets[static_cast<std::size_t>(g)] = {size, static_cast<char32_t>(byte)};
    }
  };
  if (sequence_.empty()) {
    if (designated94(c) >= 0 || designated96(c) >= 0 || c == '$') {
      sequence_ += c;
      return;
    }
    inEscape_ = false;
    switch (c) {
      case 'N':
        singleShift(2);
        break;
      case 'O':
        singleShift(3);
        break;
      case 'n':
        state_.left = 2;
        break;
      case 'o':
        state_.left = 3;
        break;
      case '~':
        state_.right = 1;
        break;
      case '}':
        state_.right = 2;
        break;
      case '|':
        state_.right = 3;
        break;
      default:
        break;
    }
    return;
  }
  if (sequence_ == "$") {
    if (designated94(c) >= 0 || designated96(c) >= 0) {
      sequence_ += c;
      return;
    }
    designate(0, CharacterSet::Of94x94);  // "ESC $ @", "ESC $ A", "ESC $ B": into G0
    return;
  }
  const char intermediate = sequence_.back();
  if (sequence_.size() == 2) {
    // A 96x96 set is no set figlet reads: its designation is left out whole.
    designate(designated94(intermediate), CharacterSet::Of94x94);
    return;
  }
  if (designated94(intermediate) >= 0) {
    designate(designated94(intermediate), CharacterSet::Of94);
  } else {
    designate(designated96(intermediate), CharacterSet::Of96);
  }
}

// HZ: ASCII, and GB's double bytes between "~{" and "~}"; "~~" is "~", and "~" before a line
// break joins the two lines.
void InputDecoder::decodeHz(unsigned char byte, std::u32string& codes) {
  if (hzDoubleBytes_) {
    if (first_ >= 0) {
      if (first_ == '~' && byte == '}') {
        hzDoubleBytes_ = false;
      } else {
        codes += bothBytes(first_, byte);
      }
      first_ = -1;
    } else if (byte >= 0x21 && byte != 0x7F) {
      first_ = byte;
    } else {
      codes += static_cast<char32_t>(byte);
    }
    return;
  }
  if (inEscape_) {
    inEscape_ = false;
    if (byte == '~') {
      codes += U'~';
    } else if (byte == '{') {
      hzDoubleBytes_ = true;
    }
    return;
  }
  if (byte == '~') {
    inEscape_ = true;
    return;
  }
  codes += static_cast<char32_t>(byte);
}

// Shift-JIS and DBCS alike: 0x80 to 0x9F and 0xE0 to 0xEF start a two-byte character.
void InputDecoder::decodeDoubleByte(unsigned char byte, std::u32string& codes) {
  if (first_ >= 0) {
    codes += bothBytes(first_, byte);
    first_ = -1;
    return;
  }
  if ((byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF)) {
    first_ = byte;
    return;
  }
  codes += static_cast<char32_t>(byte);
}

}  // namespace quillon::cli
