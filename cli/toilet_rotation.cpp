#include "cli/toilet_rotation.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "core/common/art_text.h"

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

// Every line padded to the longest, and to an even width so that the last pair is whole.
Lines evenCanvas(std::string_view art) {
  Lines lines;
  for (const std::u32string& line : toLines(art)) {
    std::u32string cells;
    for (char32_t c : line) {
      cells += c;
      if (kDoubleWidth.find(c) != std::u32string_view::npos) {
        cells += kRightHalf;
      }
    }
    lines.push_back(std::move(cells));
  }
  const std::size_t width = (longestLine(lines) + 1) / 2 * 2;
  for (std::u32string& line : lines) {
    line.resize(width, U' ');
  }
  return lines;
}

// Row `k` of the turned art: pair `k` of every line, from the first line or from the last.
std::u32string turnedRow(const Lines& lines,
                         std::size_t k,
                         bool fromTop,
                         std::span<const TurnedPair> pairs) {
  std::u32string row;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& line = lines[fromTop ? i : lines.size() - 1 - i];
    for (char32_t c : turned(pairs, std::u32string_view(line).substr(2 * k, 2))) {
      if (c != kRightHalf) {
        row += c;
      }
    }
  }
  return row;
}

}  // namespace

std::string toiletRotateLeft(std::string_view art) {
  const Lines lines = evenCanvas(art);
  const std::size_t rows = lines.empty() ? 0 : lines.front().size() / 2;
  Lines out;
  for (std::size_t k = rows; k-- > 0;) {
    out.push_back(turnedRow(lines, k, true, kLeftPairs));
  }
  return fromLines(out);
}

std::string toiletRotateRight(std::string_view art) {
  const Lines lines = evenCanvas(art);
  const std::size_t rows = lines.empty() ? 0 : lines.front().size() / 2;
  Lines out;
  for (std::size_t k = 0; k < rows; ++k) {
    out.push_back(turnedRow(lines, k, false, kRightPairs));
  }
  return fromLines(out);
}

}  // namespace quillon::cli
