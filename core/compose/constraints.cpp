#include "core/compose/constraints.h"

#include <algorithm>

#include "core/common/art_text.h"
#include "core/output/cp437.h"

namespace quillon::compose {

std::vector<ConstraintWarning> checkConstraints(std::string_view art,
                                                const TemplateConstraints& constraints) {
  // Measured on the text itself: FILE_ID.DIZ checks whole outputs, however large.
  const ArtLines lines(art);
  const std::size_t lineCount = lines.count();
  std::vector<ConstraintWarning> warnings;

  int maxWidth = constraints.maxWidth.value_or(0);
  std::size_t width = lines.longest();
  if (maxWidth > 0 && width > static_cast<std::size_t>(maxWidth)) {
    warnings.push_back({"width", "Width " + std::to_string(width) + " exceeds max " +
                                     std::to_string(maxWidth) + " chars"});
  }

  int maxLines = constraints.maxLines.value_or(0);
  if (maxLines > 0 && lineCount > static_cast<std::size_t>(maxLines)) {
    warnings.push_back(
        {"lines", std::to_string(lineCount) + " lines exceeds max " + std::to_string(maxLines)});
  }

  // UTF-8 spends a byte above 127 exactly on the characters above 127.
  bool nonAscii = std::any_of(art.begin(), art.end(),
                              [](char c) { return static_cast<unsigned char>(c) > 127; });
  if (constraints.asciiOnly.value_or(false) && nonAscii) {
    warnings.push_back({"ascii", "Contains non-ASCII characters (ASCII only required)"});
  }

  if (constraints.cp437Only.value_or(false)) {
    // A character that a CP437 file would hold only as a stand-in or a "?" counts.
    const output::Cp437Report report = output::encodeCp437(art).report;
    const std::size_t count = report.substitutedCount() + report.missingCount();
    if (count > 0) {
      warnings.push_back({"cp437", std::to_string(count) +
                                       (count == 1 ? " character has" : " characters have") +
                                       " no CP437 code (CP437 only required)"});
    }
  }
  return warnings;
}

}  // namespace quillon::compose
