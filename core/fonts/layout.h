// The render operation: text laid out in a parsed font with its fitting and smushing rules,
// wrapped by character at a width, figure lines stacked with the vertical rules. The font comes
// as its record: finding it by name (and failing when it is not loaded) is the caller's step.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/fonts/figure_justify.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// The values of the two layout overrides; any other value keeps the font's own rules.
inline constexpr std::array<std::string_view, 5> LayoutOverrides{
    "default", "full", "fitted", "controlled smushing", "universal smushing"};

struct RenderOptions {
  std::string horizontalLayout;  // "default", "full", "fitted", "controlled smushing",
  std::string verticalLayout;    // "universal smushing"; anything else: the font's own
  std::optional<int> width;      // above 0 wraps
};

// The font's options as one render uses them: the caller's width (-1 for none) and the
// layout overrides applied.
FontOptions effectiveOptions(const FontOptions& font, const RenderOptions& options);

// Renders UTF-8 `input` with `font`: rows joined by LF, no trailing LF.
std::string renderText(const FontRecord& font,
                       std::string_view input,
                       const RenderOptions& options = {});

// The same on decoded input with the options already applied to the font's; `justify` moves
// each figure line within a width, as figlet's -c and -r do.
std::string renderWithFont(const FontRecord& font,
                           const FontOptions& effective,
                           std::u32string_view input,
                           FigureJustify justify = {});

}  // namespace quillon::fonts
