#include "core/compose/persisted_composition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/compose/composition_fields.h"
#include "core/compose/panel_operations.h"
#include "core/fonts/catalogue.h"
#include "core/generate/border_styles.h"

namespace quillon::compose {

namespace {

using generate::StoredValue;

bool isBorderStyle(std::string_view id) {
  return std::any_of(generate::BorderGroups.begin(), generate::BorderGroups.end(),
                     [id](const generate::BorderGroup& group) {
                       return std::any_of(group.styles.begin(), group.styles.end(),
                                          [id](const auto& choice) { return choice.id == id; });
                     });
}

bool isFont(std::string_view id) {
  return fonts::findCatalogueFont(id) != nullptr;
}

bool isChoice(const CompositionField& field, std::string_view id) {
  return std::any_of(field.choices.begin(), field.choices.end(),
                     [id](const FieldChoice& choice) { return choice.id == id; });
}

// Reads the fields of one stored object into a record. A field that is present but cannot be
// held makes the whole reading fail, so each setter answers whether it could take its value.
class FieldReader {
 public:
  explicit FieldReader(const StoredFields& stored) : stored_(stored) {}

  bool ok() const { return ok_; }

  // One field by its row: a name must be one the row's kind knows, a number within what the
  // panel makes. Ids and the segment list are read elsewhere.
  void operator()(const CompositionField& field, std::string& member) {
    if (field.kind == CompositionFieldKind::Id) {
      return;
    }
    if (const StoredValue* value = find(field.name)) {
      const auto* held = std::get_if<std::string>(value);
      accept(held && isKnown(field, *held), [&] { member = *held; });
    }
  }
  void operator()(const CompositionField& field, std::optional<std::string>& member) {
    optionalText(field.name, member);
  }
  void operator()(const CompositionField& field, bool& member) { flag(field.name, member); }
  void operator()(const CompositionField& field, int& member) {
    whole(field.name, member, field.least, field.mostInPanel);
  }
  void operator()(const CompositionField& /*field*/, std::vector<Segment>& /*member*/) {}

  // A template's limit: a count from 0 (no limit) up, or a flag; an absent one stays unset.
  void limit(std::string_view key, std::optional<int>& field) {
    if (find(key) != nullptr) {
      int count = 0;
      whole(key, count, 0, std::numeric_limits<int>::max());
      field = count;
    }
  }
  void limit(std::string_view key, std::optional<bool>& field) {
    if (find(key) != nullptr) {
      bool set = false;
      flag(key, set);
      field = set;
    }
  }

 private:
  static bool isKnown(const CompositionField& field, std::string_view id) {
    switch (field.kind) {
      case CompositionFieldKind::Font:
        return isFont(id);
      case CompositionFieldKind::Frame:
        return isBorderStyle(id);
      case CompositionFieldKind::Choice:
        return isChoice(field, id);
      default:
        return true;
    }
  }

  void optionalText(std::string_view key, std::optional<std::string>& field) {
    if (const StoredValue* value = find(key)) {
      const auto* held = std::get_if<std::string>(value);
      accept(held != nullptr, [&] { field = *held; });
    }
  }

  void flag(std::string_view key, bool& field) {
    if (const StoredValue* value = find(key)) {
      const auto* held = std::get_if<bool>(value);
      accept(held != nullptr, [&] { field = *held; });
    }
  }

  void whole(std::string_view key, int& field, int least, int most) {
    if (const StoredValue* value = find(key)) {
      const auto* held = std::get_if<double>(value);
      const bool fits = held && *held >= least && *held <= most && std::floor(*held) == *held;
      accept(fits, [&] { field = static_cast<int>(*held); });
    }
  }

  const StoredValue* find(std::string_view key) const {
    auto found = stored_.keys.find(key);
    return found == stored_.keys.end() ? nullptr : &found->second;
  }

  template <typename Take>
  void accept(bool fits, Take take) {
    if (fits) {
      take();
    } else {
      ok_ = false;
    }
  }

  const StoredFields& stored_;
  bool ok_ = true;
};

std::optional<Segment> restoredSegment(const StoredFields& stored, SegmentIdCounter& ids) {
  Segment segment;
  FieldReader read(stored);
  forEachField(segment, read);
  if (!read.ok()) {
    return std::nullopt;
  }
  segment.id = nextSegmentId(ids);
  return segment;
}

// The limits kept with the composition: none when none were stored, `std::nullopt` when they
// cannot be held.
std::optional<std::optional<TemplateConstraints>> restoredConstraints(
    const StoredComposition& stored) {
  if (!stored.constraints) {
    return std::optional<TemplateConstraints>{};
  }
  if (!*stored.constraints) {
    return std::nullopt;
  }
  TemplateConstraints limits;
  FieldReader read(**stored.constraints);
  read.limit("maxWidth", limits.maxWidth);
  read.limit("maxLines", limits.maxLines);
  read.limit("asciiOnly", limits.asciiOnly);
  read.limit("cp437Only", limits.cp437Only);
  if (!read.ok()) {
    return std::nullopt;
  }
  return std::optional(limits);
}

std::optional<RestoredComposition> restoredWhole(const StoredComposition& stored,
                                                 SegmentIdCounter& ids) {
  if (!stored.readable || !stored.segments || stored.segments->empty()) {
    return std::nullopt;
  }
  std::optional<std::optional<TemplateConstraints>> limits = restoredConstraints(stored);
  if (!limits) {
    return std::nullopt;
  }
  Composition composition;
  FieldReader read(stored.fields);
  forEachField(composition, read);
  if (!read.ok()) {
    return std::nullopt;
  }
  // Ids are drawn only once the whole value is known to be good, so a refused value costs none.
  SegmentIdCounter trial = ids;
  for (const auto& entry : *stored.segments) {
    std::optional<Segment> segment = entry ? restoredSegment(*entry, trial) : std::nullopt;
    if (!segment) {
      return std::nullopt;
    }
    composition.segments.push_back(std::move(*segment));
  }
  ids = trial;
  return RestoredComposition{std::move(composition), *limits};
}

}  // namespace

RestoredComposition restoredComposition(const std::optional<StoredComposition>& stored,
                                        SegmentIdCounter& ids) {
  if (stored) {
    if (std::optional<RestoredComposition> restored = restoredWhole(*stored, ids)) {
      return *restored;
    }
  }
  return {initialComposition(ids), std::nullopt};
}

}  // namespace quillon::compose
