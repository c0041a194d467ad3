#include "host/decimal_text.h"

namespace quillon::host {

std::optional<std::uint64_t> parseDecimal(std::string_view text, std::uint64_t max) {
  // 19 digits stay below 2^64, so that the sum below cannot wrap.
  if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= max ? std::optional<std::uint64_t>(value) : std::nullopt;
}

}  // namespace quillon::host
