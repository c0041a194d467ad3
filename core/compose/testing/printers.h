// Readable test failures for the composition records: every field of the table by its name.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/compose/composition.h"
#include "core/compose/composition_fields.h"
#include "core/compose/constraints.h"
#include "core/compose/persisted_composition.h"

namespace quillon::compose {

namespace printing {

// "name=value" for each field; an absent optional text is left out, segments are listed last.
template <typename Record>
void fields(const Record& record, std::ostream& out) {
  // Stays empty until a field has been written, so the space falls between fields even when the
  // first ones are absent and skipped.
  const char* gap = "";
  forEachField(record, [&](const CompositionField& field, const auto& member) {
    using Member = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
      if (member) {
        out << gap << field.name << "=\"" << *member << "\"";
        gap = " ";
      }
    } else if constexpr (std::is_same_v<Member, std::string>) {
      out << gap << field.name << "=\"" << member << "\"";
      // The segment vector matches no branch and is passed over here; PrintTo for a Composition
      // lists it after the other fields.
      gap = " ";
    } else if constexpr (!std::is_same_v<Member, std::vector<Segment>>) {
      out << gap << field.name << "=" << member;
      gap = " ";
    }
  });
}

}  // namespace printing

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the records and not in `printing`.
inline void PrintTo(const Segment& segment, std::ostream* out) {
  *out << "{";
  printing::fields(segment, *out);
  *out << "}";
}

inline void PrintTo(const Composition& composition, std::ostream* out) {
  *out << "{";
  printing::fields(composition, *out);
  *out << " segments=[";
  for (const Segment& segment : composition.segments) {
    PrintTo(segment, out);
  }
  *out << "]}";
}

inline void PrintTo(const ConstraintWarning& warning, std::ostream* out) {
  *out << "{" << warning.type << ": " << warning.message << "}";
}

inline void PrintTo(const TemplateConstraints& limits, std::ostream* out) {
  // Asks whether a limit is set, not what it holds. The FILE_ID.DIZ limits print as "{ maxWidth=45
  // maxLines=10 asciiOnly=1 }".
  auto show = [out](const char* name, const auto& limit) {
    if (limit) {
      *out << " " << name << "=" << *limit;
    }
  };
  *out << "{";
  show("maxWidth", limits.maxWidth);
  show("maxLines", limits.maxLines);
  show("asciiOnly", limits.asciiOnly);
  show("cp437Only", limits.cp437Only);
  *out << " }";
}

inline void PrintTo(const RestoredComposition& restored, std::ostream* out) {
  PrintTo(restored.composition, out);
  *out << " limits ";
  // Absent constraints print as "none" and constraints with no limit set as "{ }", so a failure
  // tells the two apart.
  if (restored.constraints) {
    PrintTo(*restored.constraints, out);
  } else {
    *out << "none";
  }
}

}  // namespace quillon::compose
