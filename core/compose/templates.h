// The ready-made compositions of the template picker: classic scene and BBS layouts, one of which
// (FILE_ID.DIZ) carries size and character-set limits.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/compose/composition.h"
#include "core/compose/constraints.h"

namespace quillon::compose {

// A segment as the table stores it; loading gives it a fresh id.
struct TemplateSegment {
  std::string_view text;
  std::string_view font;
  std::string_view border = "none";
  bool shadow = false;
  int padding = 0;
};

struct CompositionTemplate {
  std::string_view id;
  std::string_view name;
  std::string_view description;
  std::string_view category;  // "BBS", "Scene" or "Retro"
  std::optional<TemplateConstraints> constraints;
  // The composition loading puts into the panel (`alignment` is "center" in every template).
  std::span<const TemplateSegment> segments;
  std::string_view separator;
  std::string_view outerBorder;
  int outerPadding = 0;
  std::optional<std::string_view> outerBorderTitle;
};

// The eight templates, in picker order.
extern const std::array<CompositionTemplate, 8> CompositionTemplates;

const CompositionTemplate* findTemplate(std::string_view id);

// The template's composition with every field copied and every segment given a fresh id from
// `ids`, as loading a template needs it: no two loads share a segment id.
Composition templateComposition(const CompositionTemplate& tmpl, SegmentIdCounter& ids);

}  // namespace quillon::compose
