// The one pseudo-random generator of art generation: equal seeds give equal sequences, on every
// platform, so glitched art and exported colours can be reproduced exactly.
#pragma once

#include <cstdint>

namespace quillon::generate {

// A linear congruential generator whose step is computed in double precision (the product
// 1103515245 × state rounded to the nearest double, then the increment added and rounded), not in
// exact integer arithmetic; the rounding is part of the sequence and must be kept.
//   SeededRandom r(96354);
//   r.next();  // state 1897549299, draw 0.8836...
//   r.next();  // state 686123520
//   r.next();  // state 1274696192 (exact 64-bit arithmetic would differ here)
class SeededRandom {
 public:
  explicit SeededRandom(std::int32_t seed);

  // One draw in [0, 1]: the new state divided by 2^31 - 1.
  double next();

  // The current state; before the first draw, the seed's 32-bit pattern.
  std::uint32_t state() const;

 private:
  std::int64_t state_;
};

}  // namespace quillon::generate
