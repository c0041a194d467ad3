// The values the flags take, read and applied to the options record: whole numbers and ranges,
// names from the core's tables (frames, moods, logos, templates, themes), the custom frame's
// characters, shadows, effects, formats, limits and segments. Each answers an error that names
// the flag and says what to give instead; the flag rows (cli/options.cpp) only wire them up.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/flag_table.h"
#include "cli/options.h"
#include "core/common/result.h"

namespace quillon::cli {

// "\"a\", \"b\", \"c\""
std::string quotedList(std::span<const std::string_view> values);

Error badValue(std::string_view flag, std::string_view value, const std::string& advice);

// The value as a whole number, or an error saying it is none or is out of range.
Result<int> wholeNumber(std::string_view flag, std::string_view text);

// The whole text as a decimal int, or nothing ("12px", "" and out-of-range numbers are not).
std::optional<int> parseWhole(std::string_view text);

// A whole number from `low` to `high`; `what` names it in the error ("The padding").
Result<int> numberIn(std::string_view flag,
                     std::string_view text,
                     int low,
                     int high,
                     std::string_view what);

bool contains(std::span<const std::string_view> values, std::string_view value);
Error notOneOf(std::string_view flag,
               std::string_view value,
               std::span<const std::string_view> valid);

// Row builders: a flag that sets a switch, one that takes any text but the empty one (`what`
// says what to give), and one that takes one of `valid`.
Apply setFlag(bool CliOptions::*member);
Apply setText(std::string_view what, std::function<void(CliOptions&, std::string)> set);
Apply oneOf(std::span<const std::string_view> valid,
            std::function<void(CliOptions&, std::string)> set);

Result<void> applyPadding(CliOptions& o, std::string_view flag, std::string_view v);
Result<void> applyBorder(CliOptions& o, std::string_view flag, std::string_view v);
Result<void> applyTitle(CliOptions& o, std::string_view flag, std::string_view v);
Result<void> applyBorderChars(CliOptions& o, std::string_view flag, std::string_view v);
// STYLE[:DIR]
Result<void> applyShadow(CliOptions& o, std::string_view flag, std::string_view v);
// NAME[=VALUE], one effect a flag (cli/effect_values.cpp).
Result<void> applyEffect(CliOptions& o, std::string_view flag, std::string_view request);
Result<void> applyMood(CliOptions& o, std::string_view flag, std::string_view v);
Result<void> applyLogo(CliOptions& o, std::string_view flag, std::string_view v);
Result<void> applyTemplate(CliOptions& o, std::string_view flag, std::string_view v);
// N:TEXT
Result<void> applySegment(CliOptions& o, std::string_view flag, std::string_view value);
// KIND[:THEME] or KIND[:ZOOM]
Result<void> applyFormat(CliOptions& o, std::string_view flag, std::string_view value);
// W[xL][,ascii][,cp437]
Result<void> applyLimit(CliOptions& o, std::string_view flag, std::string_view value);
Result<void> applyColorDepth(CliOptions& o, std::string_view flag, std::string_view v);

}  // namespace quillon::cli
