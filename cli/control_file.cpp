#include "cli/control_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "cli/font_choice.h"
#include "cli/input_file.h"
#include "core/common/utf8.h"

namespace quillon::cli {

namespace {

constexpr char32_t kNegative = 0xC0000000;  // where figlet's negative code 0 would be
// ISO 2022's codes reach 0x7E7EFF (see input_encoding.h); figlet's codes go further, and a code
// kept below this never meets a negative one.
constexpr char32_t kMostCode = 0x3FFFFFFF;

// Reads one character of a "t" line at `i`: a plain character, or after a backslash a code in
// decimal, hexadecimal (0x...) or octal (0...), negative with "-", or the character escaped.
// With `bare`, a digit starts a code as if a backslash stood before it. Codes above `most` are
// refused.
std::optional<char32_t> readCode(const std::u32string& line,
                                 std::size_t& i,
                                 bool bare,
                                 char32_t most) {
  if (i >= line.size()) {
    return std::nullopt;
  }
  const bool numeric = line[i] >= U'0' && line[i] <= U'9';
  if (line[i] != U'\\' && !(bare && numeric)) {
    return line[i++];
  }
  if (line[i] == U'\\') {
    ++i;
  }
  if (i >= line.size()) {
    return std::nullopt;
  }
  const bool negative = line[i] == U'-';
  std::size_t at = i + (negative ? 1 : 0);
  if (at >= line.size() || line[at] < U'0' || line[at] > U'9') {
    return line[i++];  // an escaped character stands for itself
  }
  int base = 10;
  if (line[at] == U'0' && at + 1 < line.size() && (line[at + 1] == U'x' || line[at + 1] == U'X')) {
    base = 16;
    at += 2;
  } else if (line[at] == U'0') {
    base = 8;
  }
  long long value = 0;
  std::size_t digits = 0;
  for (; at < line.size(); ++at, ++digits) {
    const char32_t c = line[at];
    int digit = -1;
    if (c >= U'0' && c <= U'9') {
      digit = static_cast<int>(c - U'0');
    } else if (base == 16 && c >= U'a' && c <= U'f') {
      digit = static_cast<int>(c - U'a') + 10;
    } else if (base == 16 && c >= U'A' && c <= U'F') {
      digit = static_cast<int>(c - U'A') + 10;
    }
    if (digit < 0 || digit >= base) {
      break;
    }
    value = value * base + digit;
    if (value > static_cast<long long>(most)) {
      return std::nullopt;
    }
  }
  if (base == 16 && digits == 0) {
    return std::nullopt;
  }
  i = at;
  // figlet's negative codes name characters of its own fonts; as code points they are none, so
  // they are kept apart from every real character, in their order, so that ranges still work.
  return negative ? static_cast<char32_t>(kNegative - static_cast<char32_t>(value))
                  : static_cast<char32_t>(value);
}

void skipBlanks(const std::u32string& line, std::size_t& i) {
  while (i < line.size() && (line[i] == U' ' || line[i] == U'\t')) {
    ++i;
  }
}

// A character or a range "a-z".
std::optional<std::pair<char32_t, char32_t>> readRange(const std::u32string& line,
                                                       std::size_t& i,
                                                       bool bare,
                                                       char32_t most) {
  const std::optional<char32_t> from = readCode(line, i, bare, most);
  if (!from) {
    return std::nullopt;
  }
  if (i + 1 < line.size() && line[i] == U'-' && line[i + 1] != U' ' && line[i + 1] != U'\t') {
    ++i;
    const std::optional<char32_t> last = readCode(line, i, bare, most);
    if (!last || *last < *from) {
      return std::nullopt;
    }
    return std::pair{*from, *last};
  }
  return std::pair{*from, *from};
}

bool endsWord(const std::u32string& line, std::size_t i) {
  return i >= line.size() || line[i] == U' ' || line[i] == U'\t';
}

}  // namespace

// "u", "h", "j" and "b" (the rest of the line unread, as figlet leaves it), or "g" with a G set
// and what it holds ("g 1 94 I", "g 0 94x94 B") or a half and the G set it reads ("g R 1").
std::optional<std::string> CharTranslation::readEncoding(const std::u32string& line,
                                                         std::size_t i) {
  const char32_t command = line[i - 1];
  if (command != U'g') {
    encoding_.encoding = command == U'u'   ? InputEncoding::Utf8
                         : command == U'h' ? InputEncoding::Hz
                         : command == U'j' ? InputEncoding::ShiftJis
                                           : InputEncoding::Dbcs;
    return std::nullopt;
  }
  const std::string usage =
      "'g' needs a G set (0 to 3), 94, 96 or 94x94 and the set's final character "
      "(\"g 1 94 I\"), or L or R and the G set that half reads (\"g R 1\").";
  auto gSet = [&]() -> int {
    skipBlanks(line, i);
    if (i < line.size() && line[i] >= U'0' && line[i] <= U'3' && endsWord(line, i + 1)) {
      return static_cast<int>(line[i++] - U'0');
    }
    return -1;
  };
  skipBlanks(line, i);
  if (i < line.size() && (line[i] == U'L' || line[i] == U'R')) {
    int& half = line[i++] == U'L' ? encoding_.left : encoding_.right;
    const int g = gSet();
    if (g < 0) {
      return usage;
    }
    half = g;
    encoding_.encoding = InputEncoding::Iso2022;
    return std::nullopt;
  }
  const int g = gSet();
  if (g < 0) {
    return usage;
  }
  skipBlanks(line, i);
  std::size_t end = i;
  while (!endsWord(line, end)) {
    ++end;
  }
  const std::u32string size = line.substr(i, end - i);
  i = end;
  skipBlanks(line, i);
  const bool hasFinal =
      i < line.size() && line[i] >= U'0' && line[i] <= U'~' && endsWord(line, i + 1);
  if (!hasFinal || (size != U"94" && size != U"96" && size != U"94x94")) {
    return usage;
  }
  encoding_.sets[static_cast<std::size_t>(g)] = {size == U"94"   ? CharacterSet::Of94
                                                 : size == U"96" ? CharacterSet::Of96
                                                                 : CharacterSet::Of94x94,
                                                 line[i]};
  encoding_.encoding = InputEncoding::Iso2022;
  return std::nullopt;
}

Result<void> CharTranslation::add(std::string_view text, const std::string& name) {
  const std::string what = "The control file '" + name + "'";
  const std::u32string decoded = decodeUtf8(text);
  std::size_t start = 0;
  std::size_t number = 0;
  stages_.emplace_back();
  while (start <= decoded.size()) {
    std::size_t end = decoded.find(U'\n', start);
    end = end == std::u32string::npos ? decoded.size() : end;
    std::u32string line = decoded.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == U'\r') {
      line.pop_back();
    }
    // The signature is figlet's, but figlet reads files without it too (some it ships do).
    if (number == 1 && line.rfind(U"flc2", 0) == 0) {
      continue;
    }
    const std::string at = what + ", line " + std::to_string(number) + ": ";
    std::size_t i = 0;
    skipBlanks(line, i);
    if (i == line.size() || line[i] == U'#') {
      continue;
    }
    const char32_t command = line[i];
    if (command == U'f') {
      stages_.emplace_back();
      continue;
    }
    if (command == U'u' || command == U'h' || command == U'j' || command == U'b' ||
        command == U'g') {
      if (std::optional<std::string> bad = readEncoding(line, i + 1)) {
        stages_.pop_back();
        return Error{at + *bad};
      }
      continue;
    }
    // A line of two codes, or ranges, without a command translates as "t" does; its codes may
    // be written without a backslash ("0xA1 0x0104").
    const bool bare = command != U't';
    if (bare && command != U'\\' && (command < U'0' || command > U'9')) {
      stages_.pop_back();
      return Error{at + "not a command of a control file."};
    }
    if (!bare) {
      ++i;
      skipBlanks(line, i);
    }
    // Only ISO 2022 reads codes beyond Unicode's: in any other encoding such a line is a slip.
    const char32_t most = encoding_.encoding == InputEncoding::Iso2022 ? kMostCode : 0x10FFFF;
    const std::optional<std::pair<char32_t, char32_t>> from = readRange(line, i, bare, most);
    skipBlanks(line, i);
    std::optional<char32_t> to;
    if (const auto target = from ? readRange(line, i, bare, most) : std::nullopt) {
      to = target->first;
    }
    if (!from || !to) {
      stages_.pop_back();
      return Error{at + (command == U't' ? "'t' needs a character and what it becomes."
                                         : "not a command of a control file.")};
    }
    stages_.back().push_back({from->first, from->second, *to});
  }
  return {};
}

char32_t CharTranslation::map(char32_t c) const {
  for (const Stage& stage : stages_) {
    for (const Range& range : stage) {
      if (c >= range.from && c <= range.last) {
        c = range.to + (c - range.from);
        break;
      }
    }
  }
  return c;
}

std::string CharTranslation::apply(std::string_view text) const {
  InputDecoder decoder = this->decoder();
  return apply(text, decoder);
}

std::string CharTranslation::apply(std::string_view text, InputDecoder& decoder) const {
  std::u32string decoded;
  if (readsUtf8()) {
    decoded = decodeUtf8(text);
  } else {
    decoder.decode(text, decoded);
  }
  for (char32_t& c : decoded) {
    c = map(c);
  }
  // A negative code left over names a character of figlet's own fonts, and one beyond Unicode a
  // character of an ISO 2022 set that no translation made Unicode: nothing draws either.
  std::erase_if(decoded, [](char32_t c) { return c > 0x10FFFF; });
  return encodeUtf8(decoded);
}

Result<CharTranslation> readControlFiles(const std::vector<std::string>& names,
                                         const std::optional<std::string>& folder) {
  CharTranslation translation;
  for (const std::string& name : names) {
    // Without a file of its own, since input without control files is UTF-8 already; after
    // files that switch to another encoding it switches back.
    if (name == "utf8" || name == "utf-8") {
      if (Result<void> added = translation.add("u\n", name); !added) {
        return added.error();
      }
      continue;
    }
    std::vector<std::string> candidates = {name};
    if (!name.ends_with(".flc")) {
      candidates.push_back(name + ".flc");
    }
    const std::size_t given = candidates.size();
    auto inFolder = [&](const std::string& where) {
      for (std::size_t c = 0; c < given; ++c) {
        candidates.push_back((std::filesystem::path(where) / candidates[c]).string());
      }
    };
    if (folder && !std::filesystem::path(name).is_absolute()) {
      inFolder(*folder);
    }
    // Where figlet keeps its own (jis0201.flc, hz.flc, ...), as -f looks for fonts there.
    if (name.find('/') == std::string::npos) {
      inFolder(figletFontFolder());
    }
    std::string found = candidates.front();
    for (const std::string& candidate : candidates) {
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0) {
        found = candidate;
        break;
      }
    }
    Result<std::string> text = readInputFile(found, "control file");
    if (!text) {
      return text.error();
    }
    if (Result<void> added = translation.add(*text, name); !added) {
      return added.error();
    }
  }
  return translation;
}

}  // namespace quillon::cli
