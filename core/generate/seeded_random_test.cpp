/*
 * Pins the generator to exact numbers, so a change in its arithmetic shows up as a different state
 * and not merely as different art. `statesAfter` collects states for whole sequences; the other
 * tests read draws or the starting state directly.
 */
#include "core/generate/seeded_random.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace quillon::generate {
namespace {

// Advances before reading, so the seed itself is not in the list and index 0 is the state after
// the first draw.
std::vector<std::uint32_t> statesAfter(std::int32_t seed, int draws) {
  SeededRandom random(seed);
  std::vector<std::uint32_t> states;
  for (int i = 0; i < draws; ++i) {
    random.next();
    states.push_back(random.state());
  }
  return states;
}

// The third state is where the double rounding of the product shows: exact 64-bit arithmetic
// would give 72367401 (a draw of 0.0337...).
TEST(SeededRandom, ReproducesTheDoubleRoundedSequence) {
  EXPECT_EQ(statesAfter(96354, 3),
            (std::vector<std::uint32_t>{1897549299U, 686123520U, 1274696192U}));
  EXPECT_NE(statesAfter(96354, 3)[2], 72367401U);
}

TEST(SeededRandom, DrawIsTheStateOverTwoToThe31MinusOne) {
  SeededRandom random(96354);
  double first = random.next();
  EXPECT_DOUBLE_EQ(first, 1897549299.0 / 2147483647.0);
  EXPECT_NEAR(first, 0.8836, 1e-4);
  EXPECT_NEAR(random.next(), 0.3195, 1e-4);
  EXPECT_NEAR(random.next(), 0.5936, 1e-4);
}

TEST(SeededRandom, EdgeSeedsWrapAsTwosComplementAndStayInRange) {
  struct Case {
    std::int32_t seed;
    std::uint32_t firstState;
  };
  // With seed 0 the product vanishes and only the increment 12345 remains.
  const Case cases[] = {
      {0, 12345U},
      // -1103515245 + 12345 wraps to 3191464396, whose low 31 bits are 1043980748.
      {-1, 1043980748U},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(statesAfter(c.seed, 1)[0], c.firstState);
  }
  // Negative seeds matter only for the first step: the state is then masked to 31 bits, so later
  // steps start from 0 to 2147483647, which divided by the maximum stays within [0, 1].
  for (std::int32_t seed : {INT32_MIN, INT32_MAX, -96354}) {
    SeededRandom random(seed);
    for (int i = 0; i < 1000; ++i) {
      double draw = random.next();
      ASSERT_GE(draw, 0.0);
      ASSERT_LE(draw, 1.0);
    }
  }
}

TEST(SeededRandom, StateBeforeTheFirstDrawIsTheSeed) {
  EXPECT_EQ(SeededRandom(96354).state(), 96354U);
  EXPECT_EQ(SeededRandom(-1).state(), 0xffffffffU);
}

TEST(SeededRandom, EqualSeedsGiveEqualSequences) {
  EXPECT_EQ(statesAfter(-123456789, 50), statesAfter(-123456789, 50));
  // Guards against a generator that ignores its seed, which would pass the equality above.
  EXPECT_NE(statesAfter(1, 5), statesAfter(2, 5));
}

}  // namespace
}  // namespace quillon::generate
