// The pieces the flag tables are built from: one row per flag, its spellings and what its value
// does to the options record. The figlet-compatible flags live in their own table.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/common/result.h"

namespace quillon::cli {

using Apply =
    std::function<std::optional<Error>(CliOptions&, std::string_view flag, std::string_view value)>;

struct Flag {
  char shortName;  // 0 when there is none
  std::string_view longName;
  bool takesValue;
  Apply apply;
};

// figlet's and toilet's own flags with their meanings.
std::vector<Flag> figletFlags();

// What -F list and -E list print.
std::string filterList();
std::string exportList();

// "\"a\", \"b\", \"c\""
std::string quotedList(std::span<const std::string_view> values);

Error badValue(std::string_view flag, std::string_view value, const std::string& advice);

// The value as a whole number, or an error saying it is none or is out of range.
Result<int> wholeNumber(std::string_view flag, std::string_view text);

}  // namespace quillon::cli
