// The JSON form of a composition, as every face reads and writes it in a file. The fields carry the
// records' own names:
//   {"separator": "blank", "alignment": "center", "outerBorder": "double", "outerPadding": 1,
//    "outerBorderTitle": "...", "outerCustomBorderChars": "...",
//    "segments": [{"id": "seg-1", "text": "GROUP", "font": "Bloody", "border": "none",
//                  "shadow": true, "padding": 1, "borderTitle": "...",
//                  "customBorderChars": "..."}]}
// The fields and their ranges and choices are the rows of composition_fields.h. Every field may be
// left out and then takes the record's default; a segment without an id gets
// a fresh one. The command line reads compositions from files; the interface saves and opens
// them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/compose/composition.h"
#include "core/generate/options.h"

namespace quillon::compose {

// Compositions of more segments are refused: all of them are held while they are stacked, and
// the templates have at most a handful.
inline constexpr std::size_t MaxJsonSegments = 64;

// The composition in `json`, or an error naming the line and the field at fault:
//   "line 4: segments[0].padding: expected a whole number from 0 to 100"
//   "line 2: outerBorderTitel: unknown field"
//   "line 3: segments[1]: syntax error while parsing object key - ..."
Result<Composition> compositionFromJson(std::string_view json, SegmentIdCounter& ids);

// The composition as JSON (two-space indents), every field written but the absent optional ones;
// `compositionFromJson` reads it back to the same value.
std::string compositionToJson(const Composition& composition);

}  // namespace quillon::compose
