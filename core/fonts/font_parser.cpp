#include "core/fonts/font_parser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/common/text.h"
#include "core/common/utf8.h"

namespace quillon::fonts {

namespace {

// A font text is read from its code points, or, when it is all ASCII (as nearly every font
// is), straight from its bytes: the same characters, without decoding the whole text first.
template <typename Char>
using Text = std::basic_string_view<Char>;

template <typename Char>
bool isBlankLine(Text<Char> line) {
  return std::all_of(line.begin(), line.end(), [](Char c) { return isWhiteSpace(c); });
}

// Every CR LF pair and every lone CR become LF; the pieces between LFs are the lines. The views
// point into `text`.
template <typename Char>
std::vector<Text<Char>> splitFontLines(Text<Char> text) {
  std::vector<Text<Char>> lines;
  lines.reserve(text.size() / 16);
  if constexpr (std::is_same_v<Char, char>) {
    // Without a CR the lines end at LFs, which the C library finds faster than a loop.
    if (text.find('\r') == Text<Char>::npos) {
      std::size_t from = 0;
      for (std::size_t lf = text.find('\n'); lf != Text<Char>::npos; lf = text.find('\n', from)) {
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
      }
      lines.push_back(text.substr(from));
      return lines;
    }
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Header numbers are read leniently: leading white space, an optional sign, a run of digits;
// anything after the digits is ignored ("7abc" is 7). Values beyond int are clamped.
std::optional<int> lenientInt(std::u32string_view field) {
  std::size_t i = 0;
  while (i < field.size() && isWhiteSpace(field[i])) {
    ++i;
  }
  bool negative = false;
  if (i < field.size() && (field[i] == U'+' || field[i] == U'-')) {
    negative = field[i] == U'-';
    ++i;
  }
  std::int64_t value = 0;
  bool digits = false;
  for (; i < field.size() && field[i] >= U'0' && field[i] <= U'9'; ++i) {
    digits = true;
    if (value <= std::numeric_limits<int>::max()) {
      value = value * 10 + (field[i] - U'0');
    }
  }
  if (!digits) {
    return std::nullopt;
  }
  if (negative) {
    value = -value;
  }
  if (value > std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  if (value < std::numeric_limits<int>::min()) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

std::vector<std::u32string_view> splitAtSpaces(std::u32string_view header) {
  std::vector<std::u32string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= header.size(); ++i) {
    if (i == header.size() || header[i] == U' ') {
      fields.push_back(header.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::string utf8Of(std::string_view text) {
  return std::string(text);
}
std::string utf8Of(std::u32string_view text) {
  return encodeUtf8(text);
}

// A code tag's number in decimal, octal ("0" and octal digits) or hexadecimal ("0x"), each
// optionally negative. Magnitudes past 2^33 are clamped; they are out of range either way.
template <typename Char>
Result<std::int32_t> parseCodeTag(Text<Char> text) {
  const auto invalid = [&] { return Error{"Error parsing data. Invalid data: " + utf8Of(text)}; };
  Text<Char> digits = text;
  bool negative = false;
  if (!digits.empty() && digits[0] == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.size() > 1 && digits[0] == '0') {
    bool octal = true;
    for (const Char c : digits) {
      octal = octal && c >= '0' && c <= '7';
    }
    if (octal) {
      base = 8;
      digits.remove_prefix(1);
    }
  }
  if (digits.empty()) {
    return invalid();
  }
  constexpr std::int64_t kClamp = std::int64_t{1} << 33;
  std::int64_t value = 0;
  for (const Char c : digits) {
    int d = hexDigitValue(static_cast<char32_t>(c));
    if (d < 0 || d >= base) {
      return invalid();
    }
    value = std::min(kClamp, value * base + d);
  }
  if (negative) {
    value = -value;
  }
  if (value == -1) {
    return Error{"Error parsing data. The char code -1 is not permitted."};
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return Error{"Error parsing data. The char code cannot be less than -2147483648."};
  }
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return Error{"Error parsing data. The char code cannot be greater than 2147483647."};
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

// The layout value is taken apart from its highest bit down, each bit once: vertical smushing
// (16384) and fitting (8192), vertical rules 5 to 1 (4096 to 256), horizontal smushing (128) and
// fitting (64), horizontal rules 6 to 1 (32 to 1). A negative value sets nothing; one of 32768 or
// more sets every bit.
FittingRules deriveFittingRules(int oldLayout, std::optional<int> fullLayout) {
  FittingRules rules;
  std::int64_t v = fullLayout.value_or(oldLayout);
  auto take = [&v](std::int64_t bit) {
    if (v < bit) {
      return false;
    }
    v -= bit;
    return true;
  };
  const bool vSmushing = take(16384);
  const bool vFitting = take(8192);
  for (std::size_t i = rules.vRules.size(); i-- > 0;) {
    rules.vRules[i] = take(std::int64_t{256} << i);
  }
  const bool hSmushing = take(128);
  const bool hFitting = take(64);
  for (std::size_t i = rules.hRules.size(); i-- > 0;) {
    rules.hRules[i] = take(std::int64_t{1} << i);
  }
  auto isOn = [](bool rule) { return rule; };
  const bool anyH = std::any_of(rules.hRules.begin(), rules.hRules.end(), isOn);
  const bool anyV = std::any_of(rules.vRules.begin(), rules.vRules.end(), isOn);
  // Without a horizontal layout bit the old layout decides: 0 fitting, -1 full width, else
  // smushing.
  const bool hFit = !hSmushing && (hFitting || oldLayout == 0);
  const bool hFull = !hSmushing && !hFitting && oldLayout == -1;
  rules.hLayout = hFit    ? LayoutMode::Fitting
                  : hFull ? LayoutMode::FullWidth
                  : anyH  ? LayoutMode::ControlledSmushing
                          : LayoutMode::Smushing;
  if (vSmushing) {
    rules.vLayout = anyV ? LayoutMode::ControlledSmushing : LayoutMode::Smushing;
  } else if (vFitting) {
    rules.vLayout = LayoutMode::Fitting;
  } else {
    rules.vLayout = anyV ? LayoutMode::ControlledSmushing : LayoutMode::FullWidth;
  }
  return rules;
}

namespace {

template <typename Char>
Text<Char> trimMark(Text<Char> row, bool lastRow) {
  std::size_t end = row.size();
  while (end > 0 && isWhiteSpace(row[end - 1])) {
    --end;
  }
  if (end == 0) {
    return row;
  }
  const Char mark = row[end - 1];
  --end;
  if (lastRow && end > 0 && row[end - 1] == mark) {
    --end;
  }
  return row.substr(0, end);
}

// figlet's reading of a row: every copy of the end mark that ends it goes, on any row.
template <typename Char>
Text<Char> trimEveryMark(Text<Char> row) {
  std::size_t end = row.size();
  while (end > 0 && isWhiteSpace(row[end - 1])) {
    --end;
  }
  if (end == 0) {
    return row;
  }
  const Char mark = row[end - 1];
  while (end > 0 && row[end - 1] == mark) {
    --end;
  }
  return row.substr(0, end);
}

}  // namespace

std::u32string_view trimEndMark(std::u32string_view row, bool lastRow) {
  return trimMark(row, lastRow);
}

std::u32string removeEndMark(std::u32string_view row, bool lastRow) {
  return std::u32string(trimEndMark(row, lastRow));
}

namespace {

// The header line's fields into `opts`, or false when a required one is missing or no number.
bool readHeader(std::u32string_view header, FontOptions& opts) {
  const std::vector<std::u32string_view> fields = splitAtSpaces(header);
  if (fields.size() < 6 || fields[0].size() < 6) {
    return false;
  }
  opts.hardBlank = fields[0][5];
  int* required[] = {&opts.height, &opts.baseline, &opts.maxLength, &opts.oldLayout,
                     &opts.numCommentLines};
  for (int i = 0; i < 5; ++i) {
    std::optional<int> number = lenientInt(fields[1 + i]);
    if (!number) {
      return false;
    }
    *required[i] = *number;
  }
  auto optionalField = [&](std::size_t index) -> std::optional<std::u32string_view> {
    if (index < fields.size() && !fields[index].empty()) {
      return fields[index];
    }
    return std::nullopt;
  };
  if (auto field = optionalField(6)) {
    // A print direction that is not a number reads as left to right.
    opts.printDirection = lenientInt(*field).value_or(0);
  }
  if (auto field = optionalField(7)) {
    // A full layout that is not a number is present but sets no rule.
    opts.fullLayout = lenientInt(*field).value_or(0);
  }
  if (auto field = optionalField(8)) {
    opts.codeTagCount = lenientInt(*field).value_or(0);
  }
  opts.fittingRules = deriveFittingRules(opts.oldLayout, opts.fullLayout);
  return true;
}

// How a character is named in a warning: itself, or its code where it cannot be shown.
std::string characterName(std::int32_t code) {
  if (code == ' ') {
    return "space";
  }
  if (code <= ' ' || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return "code " + std::to_string(code);
  }
  std::string name;
  appendUtf8(name, static_cast<char32_t>(code));
  return name;
}

std::string characterList(const std::vector<std::int32_t>& codes) {
  std::string list;
  for (std::int32_t code : codes) {
    list += (list.empty() ? "" : " ") + characterName(code);
  }
  return list;
}

// Reads the body of a font, line after line, into its record. With `warnings` the body is read
// as figlet reads a font from elsewhere: glyphs past the end of the file are absent, a code tag
// figlet would not store is skipped, and a line that is no code tag ends the font; each such
// mending is said in `warnings`. Without it the rules of the built-in fonts hold.
template <typename Char>
class BodyReader {
 public:
  BodyReader(const std::vector<Text<Char>>& lines,
             FontRecord& record,
             std::vector<std::string>* warnings = nullptr)
      : lines_(lines),
        record_(record),
        height_(std::max(0, record.options.height)),
        warnings_(warnings),
        // A file that ends in LF has an empty last piece, which is no glyph row.
        end_(warnings && lines.size() > 1 && lines.back().empty() ? lines.size() - 1
                                                                  : lines.size()) {}

  // The comment lines after the header, joined with line feeds.
  void readComment() {
    const std::int64_t comments = std::max(0, record_.options.numCommentLines);
    const std::size_t commentEnd = std::min<std::size_t>(lines_.size(), next_ + comments);
    std::basic_string<Char> comment;
    for (std::size_t i = next_; i < commentEnd; ++i) {
      if (i > next_) {
        comment.push_back('\n');
      }
      comment += lines_[i];
    }
    record_.comment = utf8Of(comment);
    next_ = commentEnd;
  }

  // The 102 glyphs every font has, in their fixed order.
  void readRequiredGlyphs() {
    std::vector<std::int32_t> missing;
    for (std::int32_t code : kRequiredCodes) {
      if (warnings_ && next_ >= end_) {
        missing.push_back(code);
        continue;
      }
      record_.glyphs[code] = readGlyph(code);
      ++record_.numChars;
    }
    if (!missing.empty()) {
      warnings_->push_back("this font has no glyphs for " + characterList(missing));
    }
  }

  // The code-tagged glyphs up to the end of the file or the first blank line.
  Result<void> readTaggedGlyphs() {
    while (next_ < lines_.size()) {
      const Text<Char> line = lines_[next_];
      if (isBlankLine(line)) {
        break;
      }
      const std::size_t space = line.find(' ');
      Result<std::int32_t> code = parseCodeTag(line.substr(0, space));
      if (!code && warnings_) {
        if (!code.error().message.starts_with("Error parsing data. Invalid data: ")) {
          // -1 and codes past 32 bits: figlet reads the glyph and keeps nothing of it.
          warnings_->push_back("the glyph tagged " + utf8Of(line.substr(0, space)) +
                               " was skipped, as figlet skips it");
          ++next_;
          next_ = std::min(end_, next_ + static_cast<std::size_t>(height_));
          continue;
        }
        warnings_->push_back("reading stopped at line " + std::to_string(next_ + 1) + ", '" +
                             utf8Of(line.substr(0, space)) +
                             "', which is no character code; the glyphs after it are absent");
        break;
      }
      if (!code) {
        return code.error();
      }
      ++next_;
      record_.glyphs[*code] = readGlyph(*code);
      ++record_.numChars;
    }
    return {};
  }

 private:
  // Appends the next glyph's rows to the record and answers the index of its first row.
  std::uint32_t readGlyph(std::int32_t code) {
    const auto first = static_cast<std::uint32_t>(record_.rows.size());
    for (std::int64_t r = 0; r < height_; ++r) {
      Text<Char> row;  // rows past the end of the data are empty
      if (warnings_ && next_ == end_) {
        warnings_->push_back("the glyph for " + characterName(code) + " has " + std::to_string(r) +
                             " of its " + std::to_string(height_) +
                             " rows; the missing rows are empty");
        ++next_;  // said once
      }
      if (next_ < end_) {
        row = warnings_ ? trimEveryMark(lines_[next_]) : trimMark(lines_[next_], r == height_ - 1);
        ++next_;
      }
      const std::size_t firstInk = row.find_first_not_of(' ');
      const std::size_t lastInk = row.find_last_not_of(' ');
      record_.rows.push_back(
          {static_cast<std::uint32_t>(record_.cells.size()), static_cast<std::uint32_t>(row.size()),
           firstInk == Text<Char>::npos ? kNoInk : static_cast<std::uint32_t>(firstInk),
           lastInk == Text<Char>::npos ? kNoInk : static_cast<std::uint32_t>(lastInk)});
      if constexpr (std::is_same_v<Char, char32_t>) {
        record_.cells.append(row);
      } else {
        // Widened in place: appending another character type would build a string first.
        const std::size_t at = record_.cells.size();
        record_.cells.resize(at + row.size());
        std::copy(row.begin(), row.end(), record_.cells.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    return first;
  }

  const std::vector<Text<Char>>& lines_;
  FontRecord& record_;
  const std::int64_t height_;
  std::vector<std::string>* warnings_;
  const std::size_t end_;
  std::size_t next_ = 1;  // the header is line 0
};

}  // namespace

namespace {

template <typename Char>
Result<FontRecord> parseLines(Text<Char> text, std::vector<std::string>* warnings = nullptr) {
  const std::vector<Text<Char>> lines = splitFontLines(text);
  if (lines[0].empty()) {
    return Error{"Invalid font file: missing header"};
  }
  FontRecord record;
  FontOptions& opts = record.options;
  const std::u32string header(lines[0].begin(), lines[0].end());
  if (!readHeader(header, opts)) {
    return Error{"FIGlet header contains invalid values."};
  }

  const std::int64_t bodyLines = static_cast<std::int64_t>(lines.size()) - 1;
  // A negative comment count reads no comment lines (readComment), so it must not lower the
  // count either: otherwise a short header claims a huge height and the reservations below ask
  // for gigabytes before any glyph is read.
  const std::int64_t needed = std::max<std::int64_t>(0, opts.numCommentLines) +
                              static_cast<std::int64_t>(opts.height) * 102;
  // A font from elsewhere may lack glyphs, but one without a single glyph row is no font.
  const std::int64_t lenientNeeded =
      static_cast<std::int64_t>(std::max(0, opts.numCommentLines)) + 1;
  if (warnings && bodyLines - (lines.back().empty() ? 1 : 0) < lenientNeeded) {
    return Error{"The font has no glyphs: its " + std::to_string(bodyLines) +
                 " lines after the header are all comment lines (the header counts " +
                 std::to_string(opts.numCommentLines) + ")."};
  }
  if (!warnings && bodyLines < needed) {
    return Error{"FIGlet file is missing data. Line length: " + std::to_string(bodyLines) +
                 ". Comment lines: " + std::to_string(opts.numCommentLines) +
                 ". Height: " + std::to_string(opts.height) + ". Num chars: 102."};
  }

  record.cells.reserve(text.size());
  record.rows.reserve(static_cast<std::size_t>(std::max(0, opts.height)) *
                      (kRequiredCodes.size() + 16));
  record.glyphs.reserve(kRequiredCodes.size() + 16);
  BodyReader<Char> body(lines, record, warnings);
  body.readComment();
  body.readRequiredGlyphs();
  if (Result<void> tagged = body.readTaggedGlyphs(); !tagged) {
    return tagged.error();
  }
  return record;
}

bool isAscii(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) {
    any |= static_cast<unsigned char>(c);
  }
  return any < 0x80;
}

}  // namespace

Result<FontRecord> parseFontText(std::string_view text) {
  if (isAscii(text)) {
    return parseLines(text);
  }
  const std::u32string decoded = decodeUtf8(text);
  return parseLines(std::u32string_view(decoded));
}

Result<WildFont> parseWildFontText(std::string_view text) {
  WildFont font;
  Result<FontRecord> record = Error{};
  if (isAscii(text)) {
    record = parseLines(text, &font.warnings);
  } else if (isValidUtf8(text)) {
    const std::u32string decoded = decodeUtf8(text);
    record = parseLines(std::u32string_view(decoded), &font.warnings);
  } else {
    // Older fonts were written in an 8-bit code page; Latin-1 keeps every byte a character.
    const std::u32string widened(reinterpret_cast<const unsigned char*>(text.data()),
                                 reinterpret_cast<const unsigned char*>(text.data()) + text.size());
    font.warnings.insert(font.warnings.begin(),
                         "this font is not UTF-8; its bytes were read as Latin-1");
    record = parseLines(std::u32string_view(widened), &font.warnings);
  }
  if (!record) {
    return record.error();
  }
  font.record = std::move(record).value();
  return font;
}

}  // namespace quillon::fonts
