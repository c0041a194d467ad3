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

// The art as one block of cells, row after row: every line padded to the longest, and to an even
// width so that the last pair is whole. A turn must see every line at once, and this is the one
// copy it holds.
class Canvas {
 public:
  explicit Canvas(std::string_view art) {
    const ArtLines lines(art);
    std::size_t widest = 0;
    lines.each([&](const std::u32string& line) {
      widest = std::max(widest, line.size() + static_cast<std::size_t>(std::count_if(
                                                  line.begin(), line.end(), doubleWidth)));
    });
    width_ = (widest + 1) / 2 * 2;
    rows_ = lines.count();
    cells_.reserve(rows_ * width_);
    lines.each([&](const std::u32string& line) {
      const std::size_t start = cells_.size();
      for (char32_t c : line) {
        cells_ += c;
        if (doubleWidth(c)) {
          cells_ += kRightHalf;
        }
      }
      cells_.resize(start + width_, U' ');
    });
  }

  std::size_t rows() const { return rows_; }
  // How many pairs each row holds: the rows of the turned art.
  std::size_t pairs() const { return width_ / 2; }
  std::u32string_view pair(std::size_t row, std::size_t k) const {
    return std::u32string_view(cells_).substr(row * width_ + 2 * k, 2);
  }

 private:
  std::u32string cells_;
  std::size_t width_ = 0;
  std::size_t rows_ = 0;
};

// Row `k` of the turned art: pair `k` of every line, from the first line or from the last.
void turnedRow(const Canvas& canvas,
               std::size_t k,
               bool fromTop,
               std::span<const TurnedPair> pairs,
               std::u32string& row) {
  row.clear();
  for (std::size_t i = 0; i < canvas.rows(); ++i) {
    const std::size_t line = fromTop ? i : canvas.rows() - 1 - i;
    for (char32_t c : turned(pairs, canvas.pair(line, k))) {
      if (c != kRightHalf) {
        row += c;
      }
    }
  }
}

}  // namespace

std::string toiletRotateLeft(std::string_view art) {
  const Canvas canvas(art);
  generate::ArtWriter out(canvas.rows() * canvas.pairs() * 2 + canvas.pairs());
  std::u32string row;
  for (std::size_t k = canvas.pairs(); k-- > 0;) {
    turnedRow(canvas, k, true, kLeftPairs, row);
    out.take(row);
  }
  return out.text();
}

std::string toiletRotateRight(std::string_view art) {
  const Canvas canvas(art);
  generate::ArtWriter out(canvas.rows() * canvas.pairs() * 2 + canvas.pairs());
  std::u32string row;
  for (std::size_t k = 0; k < canvas.pairs(); ++k) {
    turnedRow(canvas, k, false, kRightPairs, row);
    out.take(row);
  }
  return out.text();
}

}  // namespace quillon::cli
