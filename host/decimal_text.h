// Whole numbers that arrive as text in the bridge's headers (sizes, offsets, ids).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::host {

// Decimal digits of a whole number no larger than `max`: no sign, no space, no leading zeros
// ("0" itself is taken), nothing else; nothing when the text is not so.
std::optional<std::uint64_t> parseDecimal(std::string_view text, std::uint64_t max);

}  // namespace quillon::host
