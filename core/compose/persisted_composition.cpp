#include "core/compose/persisted_composition.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/compose/panel_operations.h"
#include "core/compose/renderer.h"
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

bool isSeparatorStyle(std::string_view id) {
  return std::any_of(SeparatorStyles.begin(), SeparatorStyles.end(),
                     [id](const SeparatorStyle& style) { return style.id == id; });
}

bool isAlignment(std::string_view id) {
  return id == "left" || id == "center" || id == "right";
}

bool isFont(std::string_view id) {
  return fonts::findCatalogueFont(id) != nullptr;
}

bool anyText(std::string_view) {
  return true;
}

// Reads the fields of one stored object into a record. A field that is present but cannot be
// held makes the whole reading fail, so each setter answers whether it could take its value.
class FieldReader {
 public:
  explicit FieldReader(const StoredFields& stored) : stored_(stored) {}

  bool ok() const { return ok_; }

  void text(std::string_view key, std::string& field, bool (*known)(std::string_view)) {
    if (const StoredValue* value = find(key)) {
      const auto* held = std::get_if<std::string>(value);
      accept(held && known(*held), [&] { field = *held; });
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

  void whole(std::string_view key, int& field, int max) {
    if (const StoredValue* value = find(key)) {
      const auto* held = std::get_if<double>(value);
      const bool fits = held && *held >= 0 && *held <= max && std::floor(*held) == *held;
      accept(fits, [&] { field = static_cast<int>(*held); });
    }
  }

 private:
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
  read.text("text", segment.text, anyText);
  read.text("font", segment.font, isFont);
  read.text("border", segment.border, isBorderStyle);
  read.flag("shadow", segment.shadow);
  read.whole("padding", segment.padding, MaxStoredSegmentPadding);
  read.optionalText("borderTitle", segment.borderTitle);
  read.optionalText("customBorderChars", segment.customBorderChars);
  if (!read.ok()) {
    return std::nullopt;
  }
  segment.id = nextSegmentId(ids);
  return segment;
}

std::optional<Composition> restoredWhole(const StoredComposition& stored, SegmentIdCounter& ids) {
  if (!stored.readable || !stored.segments || stored.segments->empty()) {
    return std::nullopt;
  }
  Composition composition;
  FieldReader read(stored.fields);
  read.text("separator", composition.separator, isSeparatorStyle);
  read.text("alignment", composition.alignment, isAlignment);
  read.text("outerBorder", composition.outerBorder, isBorderStyle);
  read.whole("outerPadding", composition.outerPadding, MaxOuterPaddingChoice);
  read.optionalText("outerBorderTitle", composition.outerBorderTitle);
  read.optionalText("outerCustomBorderChars", composition.outerCustomBorderChars);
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
  return composition;
}

}  // namespace

Composition restoredComposition(const std::optional<StoredComposition>& stored,
                                SegmentIdCounter& ids) {
  if (stored) {
    if (std::optional<Composition> restored = restoredWhole(*stored, ids)) {
      return *restored;
    }
  }
  return initialComposition(ids);
}

}  // namespace quillon::compose
