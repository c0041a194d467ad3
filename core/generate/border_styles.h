// The frame catalogue: how each border style is drawn, and how the Style tab groups them.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace quillon::generate {

enum class BorderLineType {
  kFull,  // the fill runs across the whole width
  kEdge,  // `left` + fill + `right`
};

// One full-width line above or below the content of a pattern-form style.
struct BorderLine {
  BorderLineType type = BorderLineType::kFull;
  std::u32string_view left;   // empty for kFull
  std::u32string_view right;  // empty for kFull
  std::u32string_view fill;   // one or three characters, repeated by fillPattern
};

// A style has one of two forms. Corner form: four corners (one or three characters each, equal
// lengths on both ends so the frame stays rectangular), a one-character fill `h` of the top and
// bottom lines and a one-character side `v`. Pattern form: sides `vLeft`/`vRight` and whole lines
// stacked above and below the content.
struct BorderStyle {
  std::string_view id;
  bool pattern = false;
  std::u32string_view tl, tr, bl, br, h, v;
  std::u32string_view vLeft, vRight;
  std::span<const BorderLine> topLines, bottomLines;
};

// The drawing of a catalogue style, or nullptr for "none", "custom" and unknown ids (which the
// frame step draws as "ascii" or from the caller's characters).
const BorderStyle* findBorderStyle(std::string_view id);

// One button of the Style tab's border list; an empty preview shows the label instead.
struct BorderChoice {
  std::string_view id;
  std::string_view label;
  std::string_view preview;
};

struct BorderGroup {
  std::string_view name;
  std::span<const BorderChoice> styles;
};

// "Basic", "Scene", "Decorative", in display order; together they hold every border style id.
extern const std::array<BorderGroup, 3> BorderGroups;

}  // namespace quillon::generate
