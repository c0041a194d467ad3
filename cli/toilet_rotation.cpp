#include "cli/toilet_rotation.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "core/common/art_text.h"
#include "core/generate/effect_stages.h"

namespace quillon::cli {

namespace {

struct TurnedPair {
  std::u32string_view from;
  // One code point where toilet puts a double-width character in the pair's place.
  std::u32string_view to;
};

// The pairs toilet turns, in code point order; every other pair keeps its characters.
constexpr TurnedPair kLeftPairs[] = {
    {U" '", U"` "},       {U" (", U"︶"},       {U" )", U"´`"},        {U" ,", U" `"},
    {U" .", U" '"},       {U" /", U"`-"},       {U" :", U"''"},        {U" <", U" v"},
    {U" V", U"> "},       {U" \\", U"-´"},      {U" _", U" ╵"},        {U" `", U"´ "},
    {U" v", U"> "},       {U" {", U"︸"},       {U" |", U"‾‾"},        {U" ´", U" ˎ"},
    {U" ʌ", U" <"},       {U" ˎ", U"` "},       {U" ‾", U"╵ "},        {U" ╵", U"‾ "},
    {U" ╷", U" ‾"},       {U" ▀", U"▀ "},       {U" ▄", U" ▀"},        {U" █", U"▀▀"},
    {U" ░", U"⠛⠛"},       {U" ▒", U"⠿⠿"},       {U"' ", U". "},        {U"''", U": "},
    {U"'-", U"/ "},       {U"( ", U"ˎ,"},       {U"(_", U"‿|"},        {U"(‾", U"|‿"},
    {U") ", U"︵"},       {U", ", U" ´"},       {U",-", U" \\"},       {U"-'", U"\\ "},
    {U"--", U"丨"},       {U"-.", U" /"},       {U"-´", U"\\ "},       {U"-ˎ", U" /"},
    {U". ", U" ,"},       {U".-", U" \\"},      {U"..", U" :"},        {U"._", U".╵"},
    {U".╵", U"‾'"},       {U"/ ", U"-ˎ"},       {U"/\\", U"＜"},       {U"/_", U"_\\"},
    {U"/|", U"＜"},       {U"/‾", U"\\_"},      {U": ", U".."},        {U"> ", U"ʌ "},
    {U"V ", U"> "},       {U"\\ ", U",-"},      {U"\\/", U"＞"},       {U"\\_", U"_/"},
    {U"\\|", U"＞"},      {U"\\‾", U"/_"},      {U"_ ", U" ╷"},        {U"_)", U"⁀|"},
    {U"_,", U" \\"},      {U"_/", U"‾\\"},      {U"_\\", U"‾/"},       {U"__", U" |"},
    {U"_|", U"‾|"},       {U"` ", U", "},       {U"`-", U"/ "},        {U"v ", U"> "},
    {U"| ", U"__"},       {U"|/", U"＞"},       {U"|\\", U"＜"},       {U"|_", U"_|"},
    {U"||", U"⼆"},       {U"|‾", U"|_"},       {U"|‿", U"_)"},        {U"|⁀", U"(_"},
    {U"} ", U"︷"},       {U"´ ", U"ˎ "},       {U"´`", U"( "},        {U"´‾", U"\\ "},
    {U"ʌ ", U" <"},       {U"ˎ ", U" ,"},       {U"ˎ,", U" )"},        {U"‾ ", U"╷ "},
    {U"‾'", U"╷'"},       {U"‾)", U"|⁀"},       {U"‾/", U"\\‾"},       {U"‾\\", U"/‾"},
    {U"‾|", U"|‾"},       {U"‾‾", U"| "},       {U"‿|", U"‾)"},        {U"⁀|", U"(‾"},
    {U"╵ ", U"_ "},       {U"╷ ", U" _"},       {U"╷'", U"._"},        {U"▀ ", U"▄ "},
    {U"▀▀", U"█ "},       {U"▀▄", U"▄▀"},       {U"▀█", U"█▀"},        {U"▄ ", U" ▄"},
    {U"▄▀", U"▀▄"},       {U"▄▄", U" █"},       {U"▄█", U"▀█"},        {U"█ ", U"▄▄"},
    {U"█▀", U"█▄"},       {U"█▄", U"▄█"},       {U"░ ", U"⣤⣤"},        {U"▒ ", U"⣶⣶"},
    {U"⠛⠛", U"░ "},       {U"⠿⠿", U"▒ "},       {U"⣤⣤", U" ░"},        {U"⣶⣶", U" ▒"},
    {U"⼆\uFFFF", U"||"}, {U"丨\uFFFF", U"--"}, {U"︵\uFFFF", U" ("},  {U"︶\uFFFF", U") "},
    {U"︷\uFFFF", U" {"}, {U"︸\uFFFF", U"} "}, {U"＜\uFFFF", U"\\/"}, {U"＞\uFFFF", U"/\\"},
};

constexpr TurnedPair kRightPairs[] = {
    {U" '", U" ."},       {U" (", U"︵"},       {U" )", U"ˎ,"},        {U" ,", U"ˎ "},
    {U" .", U", "},       {U" /", U"-ˎ"},       {U" :", U".."},        {U" <", U"ʌ "},
    {U" V", U" <"},       {U" \\", U",-"},      {U" _", U"╷ "},        {U" `", U" ,"},
    {U" v", U" <"},       {U" {", U"︷"},       {U" |", U"__"},        {U" ´", U", "},
    {U" ʌ", U"> "},       {U" ˎ", U" ´"},       {U" ‾", U" ╷"},        {U" ╵", U" _"},
    {U" ╷", U"_ "},       {U" ▀", U" ▄"},       {U" ▄", U"▄ "},        {U" █", U"▄▄"},
    {U" ░", U"⣤⣤"},       {U" ▒", U"⣶⣶"},       {U"' ", U" `"},        {U"''", U" :"},
    {U"'-", U" /"},       {U"( ", U"´`"},       {U"(_", U"|⁀"},        {U"(‾", U"⁀|"},
    {U") ", U"︶"},       {U", ", U"` "},       {U",-", U"\\ "},       {U"-'", U" \\"},
    {U"--", U"丨"},       {U"-.", U"/ "},       {U"-´", U" \\"},       {U"-ˎ", U"/ "},
    {U". ", U"' "},       {U".-", U"\\ "},      {U"..", U": "},        {U"._", U"╷'"},
    {U".╵", U"._"},       {U"/ ", U"`-"},       {U"/\\", U"＞"},       {U"/_", U"\\‾"},
    {U"/|", U"＞"},       {U"/‾", U"‾\\"},      {U": ", U"''"},        {U"> ", U" v"},
    {U"V ", U" <"},       {U"\\ ", U"-´"},      {U"\\/", U"＜"},       {U"\\_", U"/‾"},
    {U"\\|", U"＜"},      {U"\\‾", U"‾/"},      {U"_ ", U"╵ "},        {U"_)", U"|‿"},
    {U"_,", U"\\ "},      {U"_/", U"\\_"},      {U"_\\", U"/_"},       {U"__", U"| "},
    {U"_|", U"|_"},       {U"` ", U" ˎ"},       {U"`-", U" /"},        {U"v ", U" <"},
    {U"| ", U"‾‾"},       {U"|/", U"＜"},       {U"|\\", U"＞"},       {U"|_", U"|‾"},
    {U"||", U"⼆"},       {U"|‾", U"‾|"},       {U"|‿", U"(‾"},        {U"|⁀", U"‾)"},
    {U"} ", U"︸"},       {U"´ ", U" `"},       {U"´`", U" )"},        {U"´‾", U" \\"},
    {U"ʌ ", U"> "},       {U"ˎ ", U"´ "},       {U"ˎ,", U"( "},        {U"‾ ", U" ╵"},
    {U"‾'", U".╵"},       {U"‾)", U"‿|"},       {U"‾/", U"_\\"},       {U"‾\\", U"_/"},
    {U"‾|", U"_|"},       {U"‾‾", U" |"},       {U"‿|", U"(_"},        {U"⁀|", U"_)"},
    {U"╵ ", U" ‾"},       {U"╷ ", U"‾ "},       {U"╷'", U"‾'"},        {U"▀ ", U" ▀"},
    {U"▀▀", U" █"},       {U"▀▄", U"▄▀"},       {U"▀█", U"▄█"},        {U"▄ ", U"▀ "},
    {U"▄▀", U"▀▄"},       {U"▄▄", U"█ "},       {U"▄█", U"█▄"},        {U"█ ", U"▀▀"},
    {U"█▀", U"▀█"},       {U"█▄", U"█▀"},       {U"░ ", U"⠛⠛"},        {U"▒ ", U"⠿⠿"},
    {U"⠛⠛", U" ░"},       {U"⠿⠿", U" ▒"},       {U"⣤⣤", U"░ "},        {U"⣶⣶", U"▒ "},
    {U"⼆\uFFFF", U"||"}, {U"丨\uFFFF", U"--"}, {U"︵\uFFFF", U") "},  {U"︶\uFFFF", U" ("},
    {U"︷\uFFFF", U"} "}, {U"︸\uFFFF", U" {"}, {U"＜\uFFFF", U"/\\"}, {U"＞\uFFFF", U"\\/"},
};

std::u32string_view turned(std::span<const TurnedPair> pairs, std::u32string_view pair) {
  const auto at =
      std::lower_bound(pairs.begin(), pairs.end(), pair,
                       [](const TurnedPair& p, std::u32string_view v) { return p.from < v; });
  return at != pairs.end() && at->from == pair ? at->to : pair;
}

// The double-width characters toilet draws in a turned pair's place fill two cells: the second
// is marked so that a second turn sees the pair whole.
constexpr std::u32string_view kDoubleWidth = U"⼆丨︵︶︷︸＜＞";
constexpr char32_t kRightHalf = U'\uFFFF';

bool doubleWidth(char32_t c) {
  return kDoubleWidth.find(c) != std::u32string_view::npos;
}

// What a canvas must know of an art before it holds it.
struct Shape {
  std::size_t width = 0;  // in cells, even
  std::size_t rows = 0;
  char32_t largest = 0;  // the largest code point, so that cells can be as narrow as it allows
};

Shape measure(const ArtLines& lines) {
  Shape shape;
  std::size_t widest = 0;
  lines.each([&](const std::u32string& line) {
    for (char32_t c : line) {
      shape.largest = std::max(shape.largest, c);
    }
    widest = std::max(widest, line.size() + static_cast<std::size_t>(std::count_if(
                                                line.begin(), line.end(), doubleWidth)));
  });
  shape.width = (widest + 1) / 2 * 2;
  shape.rows = lines.count();
  return shape;
}

// The art as one block of cells, row after row: every line padded to the longest, and to an even
// width so that the last pair is whole. A turn must see every line at once, and this is the one
// copy it holds, in cells no wider than its characters need (one byte for an ASCII art).
template <typename Cell>
class Canvas {
 public:
  Canvas(const ArtLines& lines, const Shape& shape) : width_(shape.width), rows_(shape.rows) {
    cells_.reserve(rows_ * width_);
    lines.each([&](const std::u32string& line) {
      const std::size_t start = cells_.size();
      for (char32_t c : line) {
        cells_ += static_cast<Cell>(c);
        if (doubleWidth(c)) {
          cells_ += static_cast<Cell>(kRightHalf);
        }
      }
      cells_.resize(start + width_, Cell{' '});
    });
  }

  std::size_t rows() const { return rows_; }
  // How many pairs each row holds: the rows of the turned art.
  std::size_t pairs() const { return width_ / 2; }
  std::u32string_view pair(std::size_t row, std::size_t k, char32_t (&into)[2]) const {
    const std::size_t at = row * width_ + 2 * k;
    into[0] = static_cast<char32_t>(cells_[at]);
    into[1] = static_cast<char32_t>(cells_[at + 1]);
    return {into, 2};
  }

 private:
  std::basic_string<Cell> cells_;
  std::size_t width_;
  std::size_t rows_;
};

// Row `k` of the turned art: pair `k` of every line, from the first line or from the last.
template <typename Cell>
void turnedRow(const Canvas<Cell>& canvas,
               std::size_t k,
               bool fromTop,
               std::span<const TurnedPair> pairs,
               std::u32string& row) {
  row.clear();
  char32_t cells[2];
  for (std::size_t i = 0; i < canvas.rows(); ++i) {
    const std::size_t line = fromTop ? i : canvas.rows() - 1 - i;
    for (char32_t c : turned(pairs, canvas.pair(line, k, cells))) {
      if (c != kRightHalf) {
        row += c;
      }
    }
  }
}

// The turned art, its rows in order (`leftward`: from the last pair of every line to the first,
// the lines from the top; else from the first pair, the lines from the bottom).
template <typename Cell>
std::string turnedArt(const Canvas<Cell>& canvas, bool leftward) {
  generate::ArtWriter out(canvas.rows() * canvas.pairs() * 2 + canvas.pairs());
  std::u32string row;
  for (std::size_t i = 0; i < canvas.pairs(); ++i) {
    const std::size_t k = leftward ? canvas.pairs() - 1 - i : i;
    turnedRow(canvas, k, leftward, leftward ? kLeftPairs : kRightPairs, row);
    out.take(row);
  }
  return out.text();
}

std::string turnedArt(std::string_view art, bool leftward) {
  const ArtLines lines(art);
  const Shape shape = measure(lines);
  if (shape.largest < 0x80) {
    return turnedArt(Canvas<char>(lines, shape), leftward);
  }
  // The right half's mark is U+FFFF, the last of the 16-bit cells.
  if (shape.largest < 0x10000) {
    return turnedArt(Canvas<char16_t>(lines, shape), leftward);
  }
  return turnedArt(Canvas<char32_t>(lines, shape), leftward);
}

}  // namespace

std::string toiletRotateLeft(std::string_view art) {
  return turnedArt(art, true);
}

std::string toiletRotateRight(std::string_view art) {
  return turnedArt(art, false);
}

}  // namespace quillon::cli
