/*
 * Checks that a result gives up its value by move when it may and by copy when it is constant,
 * using a payload that tallies copies in an outside counter, and that a result without a value
 * still tells success from failure.
 */
#include "core/common/result.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quillon {
namespace {

// A value that counts its copies, to tell a move from a copy.
struct Counted {
  int* copies;
  explicit Counted(int* c) : copies(c) {}
  Counted(const Counted& other) : copies(other.copies) { ++*copies; }
  Counted(Counted&&) noexcept = default;
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() = default;
};

struct Holder {
  Counted field;
};

TEST(Result, MovingAFieldThroughTheArrowMovesIt) {
  int copies = 0;
  Result<Holder> result(Holder{Counted(&copies)});
  // Building the result may add to the tally, so counting starts after it.
  copies = 0;
  const Counted taken = std::move(result->field);
  EXPECT_EQ(copies, 0);
  // The defaulted move leaves the pointer in the moved-from field, so the same field can be taken
  // a second time.
  const Counted whole = std::move(*result).field;
  EXPECT_EQ(copies, 0);
  const Result<Holder>& constant = result;
  const Counted copied = constant->field;
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(taken.copies, whole.copies);
  EXPECT_EQ(copied.copies, &copies);
}

TEST(Result, VoidIsOkOrAnError) {
  const Result<void> fine;
  EXPECT_TRUE(fine.ok());
  EXPECT_TRUE(static_cast<bool>(fine));
  const Result<void> failed = Error{"no room"};
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "no room");
  const auto check = [](int n) -> Result<void> {
    if (n < 0) {
      return Error{"negative"};
    }
    return {};
  };
  EXPECT_TRUE(check(1).ok());
  EXPECT_EQ(check(-1).error().message, "negative");
}

}  // namespace
}  // namespace quillon
