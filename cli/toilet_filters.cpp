#include "cli/toilet_filters.h"

#include <algorithm>
#include <string_view>

#include "core/common/art_text.h"

namespace quillon::cli {

namespace {

// Pairs of characters that turn into each other, as toilet turns them. toilet also turns a few
// letters into characters outside the Basic Multilingual Plane (B and P); those are kept.
constexpr std::u32string_view kFlipPairs =
    U"()/\\<>[]{}`´bdpqcɔeɘ,ˎ;⁏1߁CϽDᗡEƎJᒐL⅃NИRЯSƧ▌▐┌┐└┘├┤╔╗╚╝╠╣▖▗▘▝▙▟▛▜▚▞┏┓┗┛┣┫╸╺";
constexpr std::u32string_view kFlopPairs =
    U"/\\!¡\"„'.,`_‾A∀JᒉLГMWNИPЬRʁSƧUՈVΛY⅄bpdqfthμiᴉjḷlȷmɯnuvʌwʍyλ▀▄┌└┐┘┬┴╔╚╗╝╦╩▖▘▗▝▙▛▜▟▚▞"
    U"┏┗┓┛┳┻╹╻";
constexpr std::u32string_view kTurnPairs =
    U"!¡\"„&⅋'.(),´3Ɛ4ᔭ69;؛<>?¿A∀CϽDᗡEƎFℲG⅁JᒋL⅂MWPԀQΌRᴚT⊥UՈVΛY⅄[]_‾`ˎaɐbqcɔdpeǝfɟgᵷhɥiᴉjḷkʞ"
    U"lȷmɯnurɹtʇvʌwʍyʎ{}▀▄▌▐┌┘┐└├┤┬┴╔╝╗╚╠╣╦╩▖▝▗▘▙▜▛▟┏┛┓┗┣┫┳┻╸╺╹╻";

char32_t partner(char32_t c, std::u32string_view pairs) {
  const std::size_t at = pairs.find(c);
  if (at == std::u32string_view::npos) {
    return c;
  }
  return pairs[at % 2 == 0 ? at + 1 : at - 1];
}

// Every line padded to the longest, as toilet's canvas is.
Lines padded(std::string_view art) {
  Lines lines = toLines(art);
  const std::size_t width = longestLine(lines);
  for (std::u32string& line : lines) {
    line.resize(width, U' ');
  }
  return lines;
}

void turn(Lines& lines, std::u32string_view pairs) {
  for (std::u32string& line : lines) {
    std::transform(line.begin(), line.end(), line.begin(),
                   [pairs](char32_t c) { return partner(c, pairs); });
  }
}

}  // namespace

std::string toiletFlip(std::string_view art) {
  Lines lines = padded(art);
  for (std::u32string& line : lines) {
    std::reverse(line.begin(), line.end());
  }
  turn(lines, kFlipPairs);
  return fromLines(lines);
}

std::string toiletFlop(std::string_view art) {
  Lines lines = padded(art);
  std::reverse(lines.begin(), lines.end());
  turn(lines, kFlopPairs);
  return fromLines(lines);
}

std::string toiletRotate180(std::string_view art) {
  Lines lines = padded(art);
  std::reverse(lines.begin(), lines.end());
  for (std::u32string& line : lines) {
    std::reverse(line.begin(), line.end());
  }
  turn(lines, kTurnPairs);
  return fromLines(lines);
}

}  // namespace quillon::cli
