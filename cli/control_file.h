// figlet's control files (.flc), which map input characters to others before they are drawn:
// "t" lines translate characters and ranges, lines of two numbers translate one code, "f"
// starts a new stage that works on what the stages before it made, and "u" (input is UTF-8) is
// what this program always reads. Within a stage the first translation of a character wins.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace quillon::cli {

class CharTranslation {
 public:
  bool empty() const { return stages_.empty(); }

  // Adds the commands of one control file, read from `text`; `name` names it in the messages:
  //   "The control file 'x.flc', line 3: 't' needs a character and what it becomes."
  Result<void> add(std::string_view text, const std::string& name);

  char32_t map(char32_t c) const;
  // The text with every character mapped, as UTF-8.
  std::string apply(std::string_view text) const;

 private:
  struct Range {
    char32_t from;
    char32_t last;
    char32_t to;  // what `from` becomes; the rest of the range follows it
  };
  using Stage = std::vector<Range>;
  std::vector<Stage> stages_;
};

// Reads the control files named by -C in order: a path as given, with ".flc" added, or either
// in the -d folder. Fails as reading or parsing them does.
Result<CharTranslation> readControlFiles(const std::vector<std::string>& names,
                                         const std::optional<std::string>& folder);

}  // namespace quillon::cli
