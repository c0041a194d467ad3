// Shadows cast by the text of an art block onto the cells below and beside it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillon::generate {

// Casts a shadow of `style` ("drop", "long", "block" or "gradient"; anything else is drawn as
// "drop") towards `direction` ("right", "left" or "both"; anything else is taken as "right").
// Lines are padded to the longest first and the result has a margin on both sides wide enough
// for the shadow; a shadow is only ever drawn over spaces, never over the text.
//   applyShadow("##\n##", "drop", "right") == " ## \n ##░\n ░░ "
//   applyShadow("##\n##", "long", "right") ==
//       "    ##    \n    ##░   \n     ░░░  \n      ░░░ \n       ░░ "
// The shadow styles and directions a caller may choose, in the order the Style tab lists them.
inline constexpr std::array<std::string_view, 4> ShadowStyles{"drop", "long", "block", "gradient"};
inline constexpr std::array<std::string_view, 3> ShadowDirections{"right", "left", "both"};
// Their labels on the Style tab's buttons, in the same order.
inline constexpr std::array<std::string_view, 4> ShadowStyleLabels{"Drop", "Long", "Block",
                                                                   "Gradient"};
inline constexpr std::array<std::string_view, 3> ShadowDirectionLabels{"Right", "Left", "Both"};

std::string applyShadow(std::string_view art, std::string_view style, std::string_view direction);

}  // namespace quillon::generate
