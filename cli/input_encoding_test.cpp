/*
 * Feeds byte strings to InputDecoder and compares the codes that come out with an expected string.
 * rulesFor picks the encoding, and decoded runs a fresh decoder over the pieces, so no shift or
 * half-read character leaks from one case to the next. The two tables pass their bytes as one
 * piece; the checks outside them cut the input inside sequences and pairs, to exercise the state
 * kept between calls.
 */
#include "cli/input_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::cli {
namespace {

using Codes = std::u32string;

// The G sets and halves keep their defaults, so in ISO 2022 a plain "A" gives 0x41 through G0 and
// the byte 0xC1 gives 0xC1 through G1.
EncodingRules rulesFor(InputEncoding encoding) {
  EncodingRules rules;
  rules.encoding = encoding;
  return rules;
}

// One decoder takes the pieces in order and appends to one string. Nothing is flushed at the end:
// a first byte or an escape sequence still waiting gives no code.
std::u32string decoded(const EncodingRules& rules, const std::vector<std::string>& pieces) {
  InputDecoder decoder(rules);
  std::u32string codes;
  for (const std::string& piece : pieces) {
    decoder.decode(piece, codes);
  }
  return codes;
}

// Each case as figlet reads the same bytes (with the same g lines), code for code.
TEST(InputEncoding, Iso2022ReadsAsFigletDoes) {
  // A hex escape runs on through any hex digits after it, so the literals are split where one
  // follows: "\x0EA" would be a single escape, not SO and "A". In the row with a shift inside a
  // single shift, 0x8E saves halves (0, 1) and points both at G2, then SO sets the left to G1. "A"
  // is read there as 0x41 | 0x80 = 0xC1, the saved halves return, and "B" is ASCII again.
  const struct {
    const char* what;
    std::string bytes;
    std::u32string codes;
  } cases[] = {
      {"ASCII left, Latin-1 right, SO and SI",
       "A\xC1\x0E"
       "A\x0F"
       "A",
       Codes{U'A', 0xC1, 0xC1, U'A'}},
      {"a 94 set designated into G0 and back to ASCII", "\x1B(IA\x1B(BA", Codes{0x490041, U'A'}},
      {"single shifts by ESC and by C1 bytes",
       "\x1B*I\x1B+J\x1BNAA\x8E"
       "A\x1BO"
       "A\x8F"
       "A",
       Codes{0x490041, U'A', 0x490041, 0x4A0041, 0x4A0041}},
      {"locking shifts of either half",
       "\x1B*I\x1B+J\x1BnA\x1BoA\x0F"
       "A\x1B~\xC1\x1B}\xC1\x1B|\xC1",
       Codes{0x490041, 0x4A0041, U'A', 0xC1, 0x490041, 0x4A0041}},
      {"a 96 set keeps the high bit",
       "\x1B-MA\xC1\xA0\xFF\x0E"
       "A \x7F",
       Codes{U'A', 0x4D00C1, 0x4D00A0, 0x4D00FF, 0x4D00C1, U' ', 0x7F}},
      {"a 94x94 set reads pairs", "\x1B$B0!AB\x1B(BAB", Codes{0x423021, 0x424142, U'A', U'B'}},
      {"a 94x94 set in G1, read by the right half and after SO",
       "\x1B$)A\xB0\xA1\x0E"
       "0!",
       Codes{0x41B0A1, 0x413021}},
      {"space, DEL and controls stand alone; a second byte is taken whatever it is",
       "\x1B$B !0\x7F\t0\n", Codes{U' ', 0x422130, 0x7F, 0x9, 0x42300A}},
      {"the right half's edges in a 94 set; C1 bytes stand alone", "\x1B)I\xA0\xFF\x85",
       Codes{0x490020, 0x49007F, 0x85}},
      {"an unknown escape goes with its next byte", "A\x1BZA\x1B,MA",
       Codes{U'A', U'A', U'M', U'A'}},
      {"a second single shift takes the first one's place",
       "\x1B*I\x1B+J\x8E\x8F"
       "AB",
       Codes{0x4A0041, U'B'}},
      {"a shift within a single shift counts for one character",
       "\x1B*I\x8E\x0E"
       "AB\x1B)I\x8E\x1B}\xC1\xC1",
       Codes{0xC1, U'B', 0x490041, 0x490041}},
      {"a designation within a single shift stays", "\x1B*I\x8E\x1B(JAB",
       Codes{0x490041, 0x4A0042}},
      {"a single shift into a 94x94 set lasts the pair",
       "\x1B$*B\x8E"
       "0!A\x1B*I\x8E\x0E"
       "0!A",
       Codes{0x423021, U'A', 0xB0, U'!', U'A'}},
      {"a single shift is used up by a control", "\x1B*I\x1BN\tA", Codes{0x9, U'A'}},
      {"a 96x96 designation is left out", "\x1B$-AB", Codes{U'B'}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message; EXPECT_EQ then lets the remaining rows run.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoded(rulesFor(InputEncoding::Iso2022), {c.bytes}), c.codes);
  }
}

// The cuts fall where the decoder holds something back: after an intermediate byte, between the
// two bytes of a pair, and after a shift.
TEST(InputEncoding, Iso2022ShiftsAndHalfCharactersCarryOverPieces) {
  const EncodingRules rules = rulesFor(InputEncoding::Iso2022);
  // The designation of "I" into G0 is finished by the second piece and outlasts the line feed, so
  // the last "A" is still 0x490041. The extra parentheses keep the macro from splitting its
  // arguments at the commas within braces.
  EXPECT_EQ((decoded(rules, {"\x1B(", "IA", "\n", "A"})), (Codes{0x490041, 0xA, 0x490041}));
  EXPECT_EQ((decoded(rules, {"\x1B$B0", "!"})), (Codes{0x423021}));
  // SO gives no code itself; it only leaves the left half on G1, where "A" becomes 0xC1.
  EXPECT_EQ((decoded(rules, {"\x0E", "A"})), (Codes{0xC1}));
  // The G sets and halves the g lines chose are where the input starts.
  EncodingRules jis = rules;
  jis.sets[0] = {CharacterSet::Of94, U'J'};
  jis.sets[1] = {CharacterSet::Of94, U'I'};
  jis.right = 1;
  // The high bit selects the half and is then dropped for a 94 set: 0xB1 goes to G1 and gives 0x49
  // times 0x10000 plus 0x31.
  EXPECT_EQ((decoded(jis, {"A\xB1"})), (Codes{0x4A0041, 0x490031}));
  // With both halves on G0, 0xC1 loses its high bit and reads as "A" in "J".
  jis.right = 0;
  EXPECT_EQ((decoded(jis, {"\xC1"})), (Codes{0x4A0041}));
}

// These codes carry no set number: "0!" in GB mode is 0x30 and 0x21 joined to 0x3021. The
// Shift-JIS and DBCS rows try bytes on both sides of the lead ranges, such as 0xDF against 0xE0,
// and show that SO and ESC are ordinary codes there.
TEST(InputEncoding, HzShiftJisAndDbcsReadAsFigletDoes) {
  const struct {
    const char* what;
    InputEncoding encoding;
    std::string bytes;
    std::u32string codes;
  } cases[] = {
      {"HZ: ~~ is ~, ~ before a line break joins, any other ~ pair is left out", InputEncoding::Hz,
       "A~~B~xC~\nD", Codes{U'A', U'~', U'B', U'C', U'D'}},
      {"HZ: GB pairs after ~{", InputEncoding::Hz, "A~{0!AB", Codes{U'A', 0x3021, 0x4142}},
      {"HZ: 8-bit bytes stand alone outside GB, pair inside", InputEncoding::Hz, "A\xB0~{\xB0\xA1",
       Codes{U'A', 0xB0, 0xB0A1}},
      // figlet never leaves GB mode; HZ's own rule is that ~} does.
      {"HZ: ~} ends GB", InputEncoding::Hz, "~{0!~}A~~", Codes{0x3021, U'A', U'~'}},
      {"HZ: a line break in GB mode stays one", InputEncoding::Hz, "~{0!\n0!",
       Codes{0x3021, 0xA, 0x3021}},
      {"Shift-JIS: lead bytes 0x80-0x9F and 0xE0-0xEF", InputEncoding::ShiftJis,
       "A\x81\x40\x88\x9F\xA1\xDF\xE0\x40\xEF\xFC\xF0\xFF",
       Codes{U'A', 0x8140, 0x889F, 0xA1, 0xDF, 0xE040, 0xEFFC, 0xF0, 0xFF}},
      {"Shift-JIS: the second byte is taken whatever it is", InputEncoding::ShiftJis,
       "\x81\nA\x0E\x1B(I", Codes{0x810A, U'A', 0xE, 0x1B, U'(', U'I'}},
      {"DBCS reads as Shift-JIS does", InputEncoding::Dbcs, "\x9F\x40\xA0\x40\xE0\x40\xFE",
       Codes{0x9F40, 0xA0, U'@', 0xE040, 0xFE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoded(rulesFor(c.encoding), {c.bytes}), c.codes);
  }
  // Cut between "~" and "{" and again within the pair, so both the pending escape and the pending
  // first byte must survive a call.
  EXPECT_EQ((decoded(rulesFor(InputEncoding::Hz), {"~", "{0", "!"})), (Codes{0x3021}));
  EXPECT_EQ((decoded(rulesFor(InputEncoding::ShiftJis), {"\x81", "\x40"})), (Codes{0x8140}));
}

}  // namespace
}  // namespace quillon::cli
