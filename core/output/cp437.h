// Code page 437, the character set of DOS and of the scene's viewers (NFO viewers, ansilove,
// BBS software): the table in both directions, an encoder that says what it could not keep, and
// a decoder for opening such files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::output {

// The standard mapping (as Unicode's CP437.TXT and Python's "cp437" codec): the bytes 0x00-0x7F
// are ASCII, control characters included; 0x80-0xFF are the IBM PC's accented letters, Greek,
// mathematics, box-drawing and block characters.
//   cp437ToUnicode(0xC9) == U'╔'   cp437ToUnicode(0xDB) == U'█'   cp437ToUnicode(0x41) == U'A'
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte that stands for `c` in the standard mapping, or nothing. Every byte round-trips:
// unicodeToCp437(cp437ToUnicode(b)) == b for all 256.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// The IBM PC draws the control bytes 0x01-0x1F and 0x7F as pictures (☺ ♥ ♪ ► ◄ ↑ → ⌂ ...). A
// text file cannot carry them (0x1A ends the file for DOS viewers, 0x1B starts an escape, the
// others are taken as controls), but files made in DOS editors do hold them as pictures.
//   cp437Glyph(0x03) == U'♥'   cp437Glyph(0x1A) == U'→'   cp437Glyph(0x41) == U'A'
char32_t cp437Glyph(std::uint8_t byte);

// The documented stand-ins for characters our fonts, frames, shadows and effects produce that
// CP437 lacks (or has only as a control-byte picture): each becomes the CP437 character nearest
// in look, in one cell. Heavy lines become double lines, rounded corners square ones, dashed
// lines solid ones, eighth blocks and quadrants the nearest half or full block, pointers and
// arrows their ASCII shapes, accented letters their base letter, typographic punctuation its
// ASCII form, wide and narrow spaces a space, a tab a space.
struct Cp437Substitution {
  char32_t from;
  char32_t to;  // a character that unicodeToCp437 maps to a printable byte
};

// Sorted by `from`, so that a lookup is a binary search.
inline constexpr std::array<Cp437Substitution, 246> Cp437Substitutions{{
    {U'\t', U' '},     {U'¤', U'o'},      {U'¦', U'|'},      {U'§', U'S'},      {U'¨', U'"'},
    {U'©', U'c'},      {U'\u00AD', U'-'}, {U'®', U'R'},      {U'¯', U'-'},      {U'³', U'3'},
    {U'´', U'\''},     {U'¶', U'P'},      {U'¸', U','},      {U'¹', U'1'},      {U'¾', U'½'},
    {U'À', U'A'},      {U'Á', U'A'},      {U'Â', U'A'},      {U'Ã', U'A'},      {U'È', U'E'},
    {U'Ê', U'E'},      {U'Ë', U'E'},      {U'Ì', U'I'},      {U'Í', U'I'},      {U'Î', U'I'},
    {U'Ï', U'I'},      {U'Ð', U'D'},      {U'Ò', U'O'},      {U'Ó', U'O'},      {U'Ô', U'O'},
    {U'Õ', U'O'},      {U'×', U'x'},      {U'Ø', U'O'},      {U'Ù', U'U'},      {U'Ú', U'U'},
    {U'Û', U'U'},      {U'Ý', U'Y'},      {U'Þ', U'P'},      {U'ã', U'a'},      {U'ð', U'd'},
    {U'õ', U'o'},      {U'ø', U'o'},      {U'ý', U'y'},      {U'þ', U'p'},      {U'\u2000', U' '},
    {U'\u2001', U' '}, {U'\u2002', U' '}, {U'\u2003', U' '}, {U'\u2004', U' '}, {U'\u2005', U' '},
    {U'\u2006', U' '}, {U'\u2007', U' '}, {U'\u2008', U' '}, {U'\u2009', U' '}, {U'\u200A', U' '},
    {U'‐', U'-'},      {U'‑', U'-'},      {U'‒', U'-'},      {U'–', U'-'},      {U'—', U'-'},
    {U'―', U'-'},      {U'‘', U'\''},     {U'’', U'\''},     {U'‚', U'\''},     {U'“', U'"'},
    {U'”', U'"'},      {U'„', U'"'},      {U'•', U'∙'},      {U'‣', U'>'},      {U'…', U'.'},
    {U'\u202F', U' '}, {U'′', U'\''},     {U'″', U'"'},      {U'‼', U'!'},      {U'\u205F', U' '},
    {U'←', U'<'},      {U'↑', U'^'},      {U'→', U'>'},      {U'↓', U'v'},      {U'↔', U'-'},
    {U'↕', U'|'},      {U'↨', U'|'},      {U'∟', U'└'},      {U'∶', U':'},      {U'⌂', U'^'},
    {U'━', U'═'},      {U'┃', U'║'},      {U'┄', U'─'},      {U'┅', U'═'},      {U'┆', U'│'},
    {U'┇', U'║'},      {U'┈', U'─'},      {U'┉', U'═'},      {U'┊', U'│'},      {U'┋', U'║'},
    {U'┍', U'┌'},      {U'┎', U'┌'},      {U'┏', U'╔'},      {U'┑', U'┐'},      {U'┒', U'┐'},
    {U'┓', U'╗'},      {U'┕', U'└'},      {U'┖', U'└'},      {U'┗', U'╚'},      {U'┙', U'┘'},
    {U'┚', U'┘'},      {U'┛', U'╝'},      {U'┝', U'├'},      {U'┞', U'├'},      {U'┟', U'├'},
    {U'┠', U'├'},      {U'┡', U'├'},      {U'┢', U'├'},      {U'┣', U'╠'},      {U'┥', U'┤'},
    {U'┦', U'┤'},      {U'┧', U'┤'},      {U'┨', U'┤'},      {U'┩', U'┤'},      {U'┪', U'┤'},
    {U'┫', U'╣'},      {U'┭', U'┬'},      {U'┮', U'┬'},      {U'┯', U'┬'},      {U'┰', U'┬'},
    {U'┱', U'┬'},      {U'┲', U'┬'},      {U'┳', U'╦'},      {U'┵', U'┴'},      {U'┶', U'┴'},
    {U'┷', U'┴'},      {U'┸', U'┴'},      {U'┹', U'┴'},      {U'┺', U'┴'},      {U'┻', U'╩'},
    {U'┽', U'┼'},      {U'┾', U'┼'},      {U'┿', U'┼'},      {U'╀', U'┼'},      {U'╁', U'┼'},
    {U'╂', U'┼'},      {U'╃', U'┼'},      {U'╄', U'┼'},      {U'╅', U'┼'},      {U'╆', U'┼'},
    {U'╇', U'┼'},      {U'╈', U'┼'},      {U'╋', U'╬'},      {U'╌', U'─'},      {U'╍', U'═'},
    {U'╎', U'│'},      {U'╏', U'║'},      {U'╭', U'┌'},      {U'╮', U'┐'},      {U'╯', U'┘'},
    {U'╰', U'└'},      {U'╱', U'/'},      {U'╲', U'\\'},     {U'╳', U'X'},      {U'╴', U'─'},
    {U'╵', U'│'},      {U'╶', U'─'},      {U'╷', U'│'},      {U'╸', U'═'},      {U'╹', U'║'},
    {U'╺', U'═'},      {U'╻', U'║'},      {U'╼', U'═'},      {U'╽', U'║'},      {U'╾', U'═'},
    {U'╿', U'║'},      {U'▁', U'_'},      {U'▂', U'▄'},      {U'▃', U'▄'},      {U'▅', U'▄'},
    {U'▆', U'█'},      {U'▇', U'█'},      {U'▉', U'█'},      {U'▊', U'█'},      {U'▋', U'▌'},
    {U'▍', U'▌'},      {U'▎', U'▌'},      {U'▏', U'▌'},      {U'▔', U'▀'},      {U'▕', U'▐'},
    {U'▖', U'▄'},      {U'▗', U'▄'},      {U'▘', U'▀'},      {U'▙', U'█'},      {U'▚', U'▒'},
    {U'▛', U'█'},      {U'▜', U'█'},      {U'▝', U'▀'},      {U'▞', U'▒'},      {U'▟', U'█'},
    {U'▪', U'■'},      {U'▬', U'■'},      {U'▲', U'^'},      {U'△', U'^'},      {U'▴', U'^'},
    {U'▵', U'^'},      {U'▶', U'>'},      {U'▷', U'>'},      {U'▸', U'>'},      {U'▹', U'>'},
    {U'►', U'>'},      {U'▻', U'>'},      {U'▼', U'v'},      {U'▽', U'v'},      {U'▾', U'v'},
    {U'▿', U'v'},      {U'◀', U'<'},      {U'◁', U'<'},      {U'◂', U'<'},      {U'◃', U'<'},
    {U'◄', U'<'},      {U'◅', U'<'},      {U'◆', U'■'},      {U'◇', U'o'},      {U'◈', U'■'},
    {U'○', U'o'},      {U'●', U'O'},      {U'◘', U'■'},      {U'◙', U'■'},      {U'★', U'*'},
    {U'☆', U'*'},      {U'☺', U'o'},      {U'☻', U'o'},      {U'☼', U'*'},      {U'♀', U'o'},
    {U'♂', U'o'},      {U'♠', U'*'},      {U'♣', U'*'},      {U'♥', U'*'},      {U'♦', U'*'},
    {U'♪', U'd'},      {U'♫', U'd'},      {U'✦', U'*'},      {U'✧', U'*'},      {U'✱', U'*'},
    {U'✶', U'*'},      {U'✷', U'*'},      {U'✸', U'*'},      {U'✹', U'*'},      {U'✺', U'*'},
    {U'\u3000', U' '},
}};

// The stand-in for `c`, or nothing when the table has none.
std::optional<char32_t> cp437Substitute(char32_t c);

// One character that did not go into the file as itself: how often it occurred and where first
// (line and column counted from 1, in characters). `replacement` is its stand-in, or nothing when
// it had no CP437 code and no stand-in and was left out (written as "?").
struct Cp437Change {
  char32_t character;
  std::optional<char32_t> replacement;
  std::size_t count;
  std::size_t line;
  std::size_t column;

  bool operator==(const Cp437Change&) const = default;
};

// Every change the encoder made, in order of first occurrence; nothing is changed silently.
struct Cp437Report {
  std::vector<Cp437Change> substituted;
  std::vector<Cp437Change> missing;

  bool clean() const { return substituted.empty() && missing.empty(); }
  std::size_t substitutedCount() const;  // occurrences, not distinct characters
  std::size_t missingCount() const;
  bool operator==(const Cp437Report&) const = default;
};

struct Cp437Text {
  std::string bytes;
  Cp437Report report;
};

// Written for a character that has neither a CP437 code nor a stand-in.
inline constexpr char Cp437Missing = '?';

// The art (UTF-8, lines joined by line feeds) in CP437 with `lineEnd` between lines and none
// after the last. The bytes never hold a control byte other than those of `lineEnd`: a control
// character in the art (0x1A and 0x1B among them) is left out as "?", a tab becomes a space.
//   encodeCp437("╔═╗\n╚═╝").bytes == "\xC9\xCD\xBB\r\n\xC8\xCD\xBC"
//   encodeCp437("╭─╮").bytes == "\xDA\xC4\xBF", reported as two substitutions
inline constexpr std::string_view Cp437LineEnd = "\r\n";
Cp437Text encodeCp437(std::string_view art, std::string_view lineEnd = Cp437LineEnd);

// A short account of a report for a person, or "" when it is clean:
//   "2 characters replaced for CP437: ╭ → ┌ (1×, first at line 1, column 1), ╮ → ┐ (1×, first
//    at line 1, column 3)"
// and, for left-out characters, "1 character has no CP437 code and was written as ?: ..."
// sentences joined by "; ".
std::string describeCp437Report(const Cp437Report& report);

// How the decoder reads the control bytes.
enum class Cp437Controls {
  Keep,    // as the controls they are (the standard mapping)
  Glyphs,  // as the IBM PC's pictures, except tab, line feed, carriage return, 0x1A and 0x1B
};

// CP437 bytes as UTF-8 text, byte for byte; line ends are left as they are.
//   decodeCp437("\xC9\xCD\xBB") == "╔═╗"
//   decodeCp437("\x03", Cp437Controls::Glyphs) == "♥"
std::string decodeCp437(std::string_view bytes, Cp437Controls controls = Cp437Controls::Keep);

}  // namespace quillon::output
