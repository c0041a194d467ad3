// The FIGfont smushing rules: which two characters may share one cell, and what the cell shows.
#pragma once

#include <optional>

#include "core/fonts/font_types.h"

namespace quillon::fonts {

// The first enabled horizontal rule (1 to 6) that joins `a` on the left and `b` on the right,
// or nothing.
std::optional<char32_t> smushHorizontal(char32_t a,
                                        char32_t b,
                                        char32_t hardBlank,
                                        const FittingRules& rules);

// Whether a horizontal rule can make `c` out of two other characters (the opposite pair and
// big X rules draw "|", "Y" and "X").
bool horizontalJoinMakes(char32_t c);

// Whether an enabled vertical rule (1 to 4) joins `upper` over `lower` when an overlap is judged.
bool vertRuleJoins(char32_t upper, char32_t lower, const FittingRules& rules);

// The character of a merged cell under the first enabled vertical rule (5, 1, 2, 3, 4 in that
// order), or nothing when none applies.
std::optional<char32_t> smushVertical(char32_t upper, char32_t lower, const FittingRules& rules);

}  // namespace quillon::fonts
