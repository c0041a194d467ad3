// The limits a template may set on its rendered composition, and the check that reports where the
// art breaks them. The check only reports; the art is never cut or refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::compose {

// An absent, zero or false field sets no limit of its kind.
struct TemplateConstraints {
  std::optional<int> maxWidth;  // longest allowed line, in characters
  std::optional<int> maxLines;
  std::optional<bool> asciiOnly;  // only codes 0 to 127
  std::optional<bool> cp437Only;  // only characters that CP437 files hold as themselves

  bool operator==(const TemplateConstraints&) const = default;
};

struct ConstraintWarning {
  std::string type;     // "width", "lines" or "ascii"
  std::string message;  // shown after "Warning: "

  bool operator==(const ConstraintWarning&) const = default;
};

// The broken limits in the order width, lines, ascii, cp437; none when the art keeps every limit. A
// line exactly `maxWidth` long and exactly `maxLines` lines are within the limits.
//   art 46 wide and 12 lines under {45, 10}:
//     {"width", "Width 46 exceeds max 45 chars"}, {"lines", "12 lines exceeds max 10"}
//   "╭━╮" under cp437Only:
//     {"cp437", "3 characters have no CP437 code (CP437 only required)"}
std::vector<ConstraintWarning> checkConstraints(std::string_view art,
                                                const TemplateConstraints& constraints);

}  // namespace quillon::compose
