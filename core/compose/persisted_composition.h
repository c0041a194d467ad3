// The composition kept between runs under "quillon-composition". Reading the store and the JSON
// text belong to the platform; these rules decide what a stored value means.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/compose/composition.h"
#include "core/compose/constraints.h"
#include "core/generate/persisted_settings.h"

namespace quillon::compose {

// The scalar fields of one JSON object as the platform read them (a nested object or list is
// `std::monostate`, like null).
struct StoredFields {
  std::map<std::string, generate::StoredValue, std::less<>> keys;
};

// What "quillon-composition" held. `readable` is false when the text was not JSON or not a JSON
// object. `segments` is absent when the object had no "segments" list; an entry is absent when
// that list held something other than an object there. `constraints` is absent when the object
// had no "constraints" key and holds no fields when that key held something other than an object.
struct StoredComposition {
  bool readable = true;
  StoredFields fields;
  std::optional<std::vector<std::optional<StoredFields>>> segments;
  std::optional<std::optional<StoredFields>> constraints;
};

// A run's composition and the limits of the template it came from, which outlive the run with it.
struct RestoredComposition {
  Composition composition;
  std::optional<TemplateConstraints> constraints;

  bool operator==(const RestoredComposition&) const = default;
};

// The composition a run starts with. One rule holds for the whole value: a stored composition
// that it cannot hold (unreadable, no segments, a field of the wrong type, a separator, alignment,
// frame or font that does not exist, a padding not whole or above what the panel makes; the rows
// of composition_fields.h; limits that are no object, a width or line count not whole or below 0,
// a character-set flag that is no boolean) gives `initialComposition` without limits, so the panel
// never starts from half a composition. Missing fields take their defaults; fields the
// composition does not have are ignored. A value without "constraints" has no limits, as before
// they were kept. Stored segment ids are not trusted: every segment gets a fresh one from `ids`.
// `std::nullopt` means nothing was stored.
//   {"segments":[{"text":"Hi"}],"alignment":"left"} gives one "Hi" segment in "Stronger Than
//   All", aligned left; {"segments":[{"text":"Hi","font":"No Such Font"}]} gives the default;
//   {"segments":[{"text":"Hi"}],"constraints":{"maxWidth":45,"maxLines":10}} keeps both limits.
RestoredComposition restoredComposition(const std::optional<StoredComposition>& stored,
                                        SegmentIdCounter& ids);

}  // namespace quillon::compose
