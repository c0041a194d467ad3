#include "core/compose/persisted_composition.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/compose/panel_operations.h"
#include "core/compose/testing/printers.h"

namespace quillon::compose {
namespace {

using generate::StoredValue;

StoredFields fields(std::vector<std::pair<std::string, StoredValue>> keys) {
  StoredFields out;
  for (auto& [key, value] : keys) {
    out.keys.emplace(std::move(key), std::move(value));
  }
  return out;
}

StoredComposition storedWith(std::vector<std::optional<StoredFields>> segments,
                             StoredFields top = {}) {
  return {true, std::move(top), std::move(segments)};
}

Composition initialFrom(long long next) {
  SegmentIdCounter ids{next};
  return initialComposition(ids);
}

TEST(RestoredComposition, TakesEveryFieldItCanHoldWithFreshIds) {
  StoredComposition stored =
      storedWith({fields({{"id", std::string("seg-99")},
                          {"text", std::string("Hi")},
                          {"font", std::string("Small")},
                          {"border", std::string("double")},
                          {"shadow", true},
                          {"padding", 2.0},
                          {"borderTitle", std::string("T")},
                          {"unknown", 3.0}}),
                  fields({{"text", std::string("")}})},
                 fields({{"separator", std::string("shade")},
                         {"alignment", std::string("right")},
                         {"outerBorder", std::string("shade-heavy")},
                         {"outerPadding", 6.0},
                         {"outerCustomBorderChars", std::string("++++|-")}}));
  SegmentIdCounter ids{7};
  Composition c = restoredComposition(stored, ids);

  Composition expected;
  expected.segments = {Segment{"seg-7", "Hi", "Small", "double", true, 2, "T", std::nullopt},
                       Segment{"seg-8", "", "Stronger Than All"}};
  expected.separator = "shade";
  expected.alignment = "right";
  expected.outerBorder = "shade-heavy";
  expected.outerPadding = 6;
  expected.outerCustomBorderChars = "++++|-";
  EXPECT_EQ(c, expected);
  EXPECT_EQ(ids.next, 9);
}

TEST(RestoredComposition, NothingStoredGivesTheInitialComposition) {
  SegmentIdCounter ids{3};
  EXPECT_EQ(restoredComposition(std::nullopt, ids), initialFrom(3));
}

// One wrong value anywhere refuses the whole value: half a composition is never restored.
TEST(RestoredComposition, AValueItCannotHoldGivesTheInitialComposition) {
  const StoredFields good = fields({{"text", std::string("Hi")}});
  auto withSegment = [&](std::vector<std::pair<std::string, StoredValue>> keys) {
    return storedWith({good, fields(std::move(keys))});
  };
  auto withTop = [&](std::vector<std::pair<std::string, StoredValue>> keys) {
    return storedWith({good}, fields(std::move(keys)));
  };
  const std::vector<std::pair<std::string, StoredComposition>> cases = {
      {"not JSON", StoredComposition{false, {}, std::nullopt}},
      {"no segments", StoredComposition{true, {}, std::nullopt}},
      {"empty segments", storedWith({})},
      {"a segment that is no object", storedWith({good, std::nullopt})},
      {"text not a string", withSegment({{"text", 5.0}})},
      {"text a nested value", withSegment({{"text", std::monostate{}}})},
      {"unknown font", withSegment({{"font", std::string("No Such Font")}})},
      {"unknown segment border", withSegment({{"border", std::string("zigzag")}})},
      {"shadow not a flag", withSegment({{"shadow", std::string("yes")}})},
      {"negative padding", withSegment({{"padding", -1.0}})},
      {"padding not whole", withSegment({{"padding", 1.5}})},
      {"padding too large", withSegment({{"padding", 9.0}})},
      {"title not a string", withSegment({{"borderTitle", 1.0}})},
      {"unknown separator", withTop({{"separator", std::string("wavy")}})},
      {"unknown alignment", withTop({{"alignment", std::string("middle")}})},
      {"unknown outer frame", withTop({{"outerBorder", std::string("zigzag")}})},
      {"outer padding too large", withTop({{"outerPadding", 7.0}})},
      {"outer padding a string", withTop({{"outerPadding", std::string("2")}})},
  };
  for (const auto& [name, stored] : cases) {
    SegmentIdCounter ids{4};
    EXPECT_EQ(restoredComposition(stored, ids), initialFrom(4)) << name;
    // The refused segments drew no ids: the default's come right after the counter.
    EXPECT_EQ(ids.next, 6) << name;
  }
}

}  // namespace
}  // namespace quillon::compose
