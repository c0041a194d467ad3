#include "cli/control_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "cli/input_file.h"
#include "core/common/utf8.h"

namespace quillon::cli {

namespace {

constexpr char32_t kNegative = 0xC0000000;  // where figlet's negative code 0 would be

// Reads one character of a "t" line at `i`: a plain character, or after a backslash a code in
// decimal, hexadecimal (0x...) or octal (0...), negative with "-", or the character escaped.
// With `bare`, a digit starts a code as if a backslash stood before it.
std::optional<char32_t> readCode(const std::u32string& line, std::size_t& i, bool bare) {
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
    if (value > 0x10FFFF) {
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
                                                       bool bare) {
  const std::optional<char32_t> from = readCode(line, i, bare);
  if (!from) {
    return std::nullopt;
  }
  if (i + 1 < line.size() && line[i] == U'-' && line[i + 1] != U' ' && line[i + 1] != U'\t') {
    ++i;
    const std::optional<char32_t> last = readCode(line, i, bare);
    if (!last || *last < *from) {
      return std::nullopt;
    }
    return std::pair{*from, *last};
  }
  return std::pair{*from, *from};
}

}  // namespace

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
    if (command == U'u') {
      continue;  // UTF-8 input: what is always read here
    }
    if (command == U'f') {
      stages_.emplace_back();
      continue;
    }
    if (command == U'h' || command == U'j' || command == U'b' || command == U'g') {
      stages_.pop_back();
      return Error{at + "'" + encodeUtf8(std::u32string(1, command)) +
                   "' switches to an input encoding other than UTF-8, which is the only one "
                   "read here."};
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
    const std::optional<std::pair<char32_t, char32_t>> from = readRange(line, i, bare);
    skipBlanks(line, i);
    std::optional<char32_t> to;
    if (const auto target = from ? readRange(line, i, bare) : std::nullopt) {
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
  std::u32string decoded = decodeUtf8(text);
  for (char32_t& c : decoded) {
    c = map(c);
  }
  // A negative code left over names a character of figlet's own fonts: nothing draws it.
  std::erase_if(decoded, [](char32_t c) { return c > 0x10FFFF; });
  return encodeUtf8(decoded);
}

Result<CharTranslation> readControlFiles(const std::vector<std::string>& names,
                                         const std::optional<std::string>& folder) {
  CharTranslation translation;
  for (const std::string& name : names) {
    std::vector<std::string> candidates = {name};
    if (!name.ends_with(".flc")) {
      candidates.push_back(name + ".flc");
    }
    if (folder && !std::filesystem::path(name).is_absolute()) {
      const std::size_t given = candidates.size();
      for (std::size_t c = 0; c < given; ++c) {
        candidates.push_back((std::filesystem::path(*folder) / candidates[c]).string());
      }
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
