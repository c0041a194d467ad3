#include "host/save_watch.h"

#include <gtest/gtest.h>

namespace quillon::host {
namespace {

using Names = std::vector<std::string>;

// Each step, then the names of the saves still under way after it.
TEST(SaveWatch, ASaveIsUnderWayFromItsAcceptanceUntilItsWriteEnds) {
  SaveWatch watch;
  SaveWatch::Clock::time_point start{};
  auto at = [&](int seconds) { return start + std::chrono::seconds(seconds); };
  EXPECT_TRUE(watch.idle(at(0)));

  watch.accepted("/home/u/Documents/big.ans", at(0));
  EXPECT_EQ(watch.underWay(at(1)), Names{"big.ans"});  // the page is still building the body
  watch.began("/home/u/Documents/big.ans");
  EXPECT_EQ(watch.underWay(at(100)), Names{"big.ans"});  // a long write never expires
  watch.began("/home/u/Documents/a.txt");                // a second save meanwhile
  EXPECT_EQ(watch.underWay(at(100)), (Names{"a.txt", "big.ans"}));
  watch.ended("/home/u/Documents/big.ans");
  EXPECT_EQ(watch.underWay(at(100)), Names{"a.txt"});
  watch.ended("/home/u/Documents/a.txt");
  EXPECT_TRUE(watch.idle(at(100)));
  watch.ended("/home/u/Documents/a.txt");  // an end more than once changes nothing
  EXPECT_TRUE(watch.idle(at(100)));
}

TEST(SaveWatch, AnAcceptedPathNeverWrittenStopsCounting) {
  SaveWatch watch;
  SaveWatch::Clock::time_point start{};
  watch.accepted("/d/gone.txt", start);
  EXPECT_FALSE(watch.idle(start + SaveWatch::kAcceptedPatience - std::chrono::seconds(1)));
  EXPECT_TRUE(watch.idle(start + SaveWatch::kAcceptedPatience));

  watch.accepted("/d/left.txt", start);
  watch.began("/d/writing.txt");
  watch.pageGone();  // the accepted path will not come; a write under way still counts
  EXPECT_EQ(watch.underWay(start), Names{"writing.txt"});
}

}  // namespace
}  // namespace quillon::host
