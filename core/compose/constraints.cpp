/*
 * Measures finished art against up to three optional limits and collects a warning for each one
 * broken, without stopping at the first. Width and line count come from the split lines, while the
 * ASCII check scans the raw bytes.
 */
#include "core/compose/constraints.h"

#include <algorithm>

#include "core/common/art_text.h"

namespace quillon::compose {

std::vector<ConstraintWarning> checkConstraints(std::string_view art,
                                                const TemplateConstraints& constraints) {
  Lines lines = toLines(art);
  std::vector<ConstraintWarning> warnings;

  // An absent limit becomes 0, and the test for > 0 then drops it along with zero and negative
  // values, so the cast to std::size_t only sees positive numbers.
  int maxWidth = constraints.maxWidth.value_or(0);
  std::size_t width = longestLine(lines);
  if (maxWidth > 0 && width > static_cast<std::size_t>(maxWidth)) {
    warnings.push_back({"width", "Width " + std::to_string(width) + " exceeds max " +
                                     std::to_string(maxWidth) + " chars"});
  }

  int maxLines = constraints.maxLines.value_or(0);
  if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines)) {
    warnings.push_back(
        {"lines", std::to_string(lines.size()) + " lines exceeds max " + std::to_string(maxLines)});
  }

  // UTF-8 spends a byte above 127 exactly on the characters above 127.
  bool nonAscii = std::any_of(art.begin(), art.end(),
                              [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (constraints.asciiOnly.value_or(false) && nonAscii) {
    warnings.push_back({"ascii", "Contains non-ASCII characters (ASCII only required)"});
  }
  return warnings;
}

}  // namespace quillon::compose
