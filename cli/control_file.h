// figlet's control files (.flc), which map input characters to others before they are drawn:
// "t" lines translate characters and ranges, lines of two numbers translate one code, "f"
// starts a new stage that works on what the stages before it made, and "u", "h", "j", "b" and
// "g" name the input's encoding (UTF-8, HZ, Shift-JIS, DBCS, ISO 2022 with the G sets "g" lines
// make). Within a stage the first translation of a character wins; the last encoding named wins,
// and without one the input is UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/input_encoding.h"
#include "core/common/result.h"

namespace quillon::cli {

class CharTranslation {
 public:
  bool empty() const { return stages_.empty() && encoding_.encoding == InputEncoding::Utf8; }

  // Adds the commands of one control file, read from `text`; `name` names it in the messages:
  //   "The control file 'x.flc', line 3: 't' needs a character and what it becomes."
  Result<void> add(std::string_view text, const std::string& name);

  char32_t map(char32_t c) const;
  // The text read in the input's encoding, every character mapped, as UTF-8.
  std::string apply(std::string_view text) const;
  // The same for one piece of a longer input, read on from where `decoder` left the last one.
  std::string apply(std::string_view text, InputDecoder& decoder) const;
  // What reads the input from its start.
  InputDecoder decoder() const { return InputDecoder(encoding_); }
  bool readsUtf8() const { return encoding_.encoding == InputEncoding::Utf8; }

 private:
  struct Range {
    char32_t from;
    char32_t last;
    char32_t to;  // what `from` becomes; the rest of the range follows it
  };
  using Stage = std::vector<Range>;
  std::optional<std::string> readEncoding(const std::u32string& line, std::size_t i);

  std::vector<Stage> stages_;
  EncodingRules encoding_;
};

// Reads the control files named by -C in order: a path as given, with ".flc" added, or either
// in the -d folder or (for a name without a folder) in figlet's font folder. Fails as reading or
// parsing them does.
Result<CharTranslation> readControlFiles(const std::vector<std::string>& names,
                                         const std::optional<std::string>& folder);

}  // namespace quillon::cli
