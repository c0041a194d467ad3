// Readable test failures for the composition records.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/compose/composition.h"
#include "core/compose/constraints.h"

namespace quillon::compose {

namespace printing {

// An absent value prints nothing, while a present but empty string prints as name="", so a failure
// message tells the two apart.
inline void field(std::ostream& out, const char* name, const std::optional<std::string>& value) {
  if (value) {
    out << " " << name << "=\"" << *value << "\"";
  }
}

}  // namespace printing

// GoogleTest finds PrintTo through argument-dependent lookup on the record's type, and then uses
// it in place of a raw byte dump. The two optional fields appear only when set.
inline void PrintTo(const Segment& segment, std::ostream* out) {
  *out << "{" << segment.id << " \"" << segment.text << "\" font=" << segment.font
       << " border=" << segment.border << " shadow=" << segment.shadow
       << " padding=" << segment.padding;
  printing::field(*out, "borderTitle", segment.borderTitle);
  printing::field(*out, "customBorderChars", segment.customBorderChars);
  *out << "}";
}

inline void PrintTo(const Composition& composition, std::ostream* out) {
  *out << "{separator=" << composition.separator << " alignment=" << composition.alignment
       << " outerBorder=" << composition.outerBorder
       << " outerPadding=" << composition.outerPadding;
  printing::field(*out, "outerBorderTitle", composition.outerBorderTitle);
  printing::field(*out, "outerCustomBorderChars", composition.outerCustomBorderChars);
  *out << " segments=[";
  // Segments follow each other with no comma, in stored order; their own braces mark the borders,
  // so two of them read as [{...}{...}].
  for (const Segment& segment : composition.segments) {
    PrintTo(segment, out);
  }
  *out << "]}";
}

inline void PrintTo(const ConstraintWarning& warning, std::ostream* out) {
  *out << "{" << warning.type << ": " << warning.message << "}";
}

}  // namespace quillon::compose
