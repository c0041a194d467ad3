// Readable test failures for the composition records.
#pragma once

#include <ostream>
#include <string>

#include "core/compose/composition.h"
#include "core/compose/composition_json.h"
#include "core/compose/constraints.h"

namespace quillon::compose {

inline void PrintTo(const Segment& segment, std::ostream* out) {
  Composition holder;
  holder.segments.push_back(segment);
  *out << compositionToJson(holder);
}

inline void PrintTo(const Composition& composition, std::ostream* out) {
  *out << compositionToJson(composition);
}

inline void PrintTo(const ConstraintWarning& warning, std::ostream* out) {
  *out << "{" << warning.type << ": " << warning.message << "}";
}

}  // namespace quillon::compose
