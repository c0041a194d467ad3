// The input encodings figlet's control files switch to: ISO 2022 with its four G sets and
// shifts, HZ, Shift-JIS and DBCS. Each turns bytes into figlet's character codes, which the
// control file's translations then map (to Unicode, as jis0201.flc does):
//   ASCII (94 set "B") and Latin-1 (96 set "A") give their own codes; another 94 or 96 set gives
//   its final character times 0x10000 plus the byte (7-bit for 94 sets, 8-bit for 96 sets): "A"
//   in the 94 set "J" is 0x4A0041; a 94x94 set gives the final times 0x10000 plus both bytes:
//   "0!" in "B" is 0x423021. HZ, Shift-JIS and DBCS give a two-byte character as its two bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace quillon::cli {

enum class InputEncoding { Utf8, Iso2022, Hz, ShiftJis, Dbcs };

struct CharacterSet {
  enum Size { Of94, Of96, Of94x94 };
  Size size = Of94;
  char32_t finalByte = U'B';
};

// What the control files chose: the encoding the last of their h, j, b, g and u lines named,
// and the G sets their g lines made.
struct EncodingRules {
  InputEncoding encoding = InputEncoding::Utf8;
  // G0 and G2, G3 ASCII, G1 Latin-1's upper half; G0 read by the left half, G1 by the right.
  std::array<CharacterSet, 4> sets = {
      CharacterSet{CharacterSet::Of94, U'B'}, CharacterSet{CharacterSet::Of96, U'A'},
      CharacterSet{CharacterSet::Of94, U'B'}, CharacterSet{CharacterSet::Of94, U'B'}};
  int left = 0;
  int right = 1;
};

// Turns bytes in one of the encodings into character codes, a piece at a time: shifts, a
// character's first byte and an escape sequence carry over to the next piece.
class InputDecoder {
 public:
  explicit InputDecoder(const EncodingRules& rules) : state_(rules) {}

  // Appends the codes of `bytes` to `codes`.
  void decode(std::string_view bytes, std::u32string& codes);

 private:
  void decodeIso2022(unsigned char byte, std::u32string& codes);
  void escape(unsigned char byte);
  void singleShift(int g);
  void endSingleShift();
  void decodeHz(unsigned char byte, std::u32string& codes);
  void decodeDoubleByte(unsigned char byte, std::u32string& codes);

  EncodingRules state_;  // the G sets and halves as the input's shifts have left them
  // Within a single shift, and the halves' G sets before it.
  bool shifted_ = false;
  std::pair<int, int> beforeShift_;
  // A double-byte character's first byte, waiting for its second (with the set it reads).
  int first_ = -1;
  CharacterSet firstSet_;
  // Within an escape sequence (after ESC, or HZ's "~"), and its bytes after ESC so far.
  bool inEscape_ = false;
  std::string sequence_;
  bool hzDoubleBytes_ = false;  // between HZ's "~{" and "~}"
};

}  // namespace quillon::cli
