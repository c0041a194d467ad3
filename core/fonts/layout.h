// The render operation: text laid out in a cached font with its fitting and smushing rules,
// wrapped by character at a width, figure lines stacked with the vertical rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/fonts/font_types.h"

namespace quillon::fonts {

// The values of the two layout overrides; any other value keeps the font's own rules.
inline constexpr std::array<std::string_view, 5> LayoutOverrides{
    "default", "full", "fitted", "controlled smushing", "universal smushing"};

struct RenderOptions {
  std::string font;              // empty: "Standard"
  std::string horizontalLayout;  // "default", "full", "fitted", "controlled smushing",
  std::string verticalLayout;    // "universal smushing"; anything else: the font's own
  std::optional<int> width;      // above 0 wraps
};

// The font's options as one render uses them: the caller's width (-1 for none) and the
// layout overrides applied.
FontOptions effectiveOptions(const FontOptions& font, const RenderOptions& options);

// Renders UTF-8 `input` with a cached font: rows joined by LF, no trailing LF.
// Fails with "Font is not loaded: <name>" when the font is not cached.
Result<std::string> renderText(std::string_view input, const RenderOptions& options = {});

// The same on a given record, bypassing the cache.
std::string renderWithFont(const FontRecord& font,
                           const FontOptions& effective,
                           std::u32string_view input);

}  // namespace quillon::fonts
