#include "cli/toilet_filters.h"

#include <algorithm>
#include <string_view>

#include "core/common/art_text.h"
#include "core/generate/effect_stages.h"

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

void turn(std::u32string& line, std::u32string_view pairs) {
  std::transform(line.begin(), line.end(), line.begin(),
                 [pairs](char32_t c) { return partner(c, pairs); });
}

// Every line of `art` padded to the longest, as toilet's canvas is, turned by `pairs` and mirrored
// left to right with `mirror`, in order or from the last line with `upsideDown`. One line is held
// at a time.
std::string turned(std::string_view art, std::u32string_view pairs, bool mirror, bool upsideDown) {
  const ArtLines lines(art);
  const std::size_t width = lines.longest();
  generate::ArtWriter out(lines.paddedBytes(width));
  std::u32string cells;
  auto take = [&](const std::u32string& line) {
    cells = line;
    cells.resize(width, U' ');
    if (mirror) {
      std::reverse(cells.begin(), cells.end());
    }
    turn(cells, pairs);
    out.take(cells);
  };
  if (upsideDown) {
    lines.eachFromLast(take);
  } else {
    lines.each(take);
  }
  return out.text();
}

}  // namespace

std::string toiletFlip(std::string_view art) {
  return turned(art, kFlipPairs, true, false);
}

std::string toiletFlop(std::string_view art) {
  return turned(art, kFlopPairs, false, true);
}

std::string toiletRotate180(std::string_view art) {
  return turned(art, kTurnPairs, true, true);
}

}  // namespace quillon::cli
