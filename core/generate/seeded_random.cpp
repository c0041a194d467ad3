#include "core/generate/seeded_random.h"

namespace quillon::generate {

namespace {

constexpr std::int64_t kMultiplier = 1103515245;
constexpr double kIncrement = 12345.0;
constexpr std::uint32_t kLow31Bits = 0x7fffffffU;
constexpr double kStateMax = 2147483647.0;

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) : state_(seed) {}

double SeededRandom::next() {
  // A double multiplication rounds the exact product to the nearest double once, and so does the
  // conversion of the exact integer product (of magnitude below 2^62), with no fused
  // multiply-add to skip the rounding; the increment is then added in double precision. The sum
  // is a whole number, so it converts back exactly and its low 32 bits are the two's complement
  // wrap. A glitch draws about once a cell: this takes a few ns where a floating-point remainder
  // took about 90.
  const double x = static_cast<double>(kMultiplier * state_) + kIncrement;
  state_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(x)) & kLow31Bits;
  return static_cast<double>(state_) / kStateMax;
}

std::uint32_t SeededRandom::state() const {
  return static_cast<std::uint32_t>(state_);
}

}  // namespace quillon::generate
