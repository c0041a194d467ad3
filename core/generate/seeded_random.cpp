#include "core/generate/seeded_random.h"

#include <cmath>

namespace quillon::generate {

namespace {

constexpr double kMultiplier = 1103515245.0;
constexpr double kIncrement = 12345.0;
constexpr double kTwoTo32 = 4294967296.0;
constexpr std::uint32_t kLow31Bits = 0x7fffffffU;
constexpr double kStateMax = 2147483647.0;

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) : state_(seed) {}

double SeededRandom::next() {
  // Two separately rounded double operations; a fused multiply-add would round only once and
  // change the sequence, hence the named intermediate.
  volatile double product = kMultiplier * static_cast<double>(state_);
  double x = product + kIncrement;
  // x is a whole number (every double at or above 2^53 is); fmod is exact, and a negative
  // remainder is shifted into [0, 2^32) as two's complement wrapping would.
  double wrapped = std::fmod(x, kTwoTo32);
  if (wrapped < 0) {
    wrapped += kTwoTo32;
  }
  state_ = static_cast<std::uint32_t>(wrapped) & kLow31Bits;
  return static_cast<double>(state_) / kStateMax;
}

std::uint32_t SeededRandom::state() const {
  return static_cast<std::uint32_t>(state_);
}

}  // namespace quillon::generate
