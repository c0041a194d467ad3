/*
 * Tests which stored values are restored and which give way to the initial composition. The
 * helpers build the parsed form directly, with numbers as doubles and nested values as
 * `std::monostate`, so no JSON text is involved. Each test passes its own id counter, because
 * restoring advances it and the ids are part of the compared result. The accepting tests check
 * fields, limits and fresh ids; the refusing test puts one wrong value at a time into an otherwise
 * good composition.
 */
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

// The map keeps the first of two equal keys, since `emplace` does not replace an entry.
StoredFields fields(std::vector<std::pair<std::string, StoredValue>> keys) {
  StoredFields out;
  for (auto& [key, value] : keys) {
    out.keys.emplace(std::move(key), std::move(value));
  }
  return out;
}

// Leaves `constraints` absent, which stands for a value stored without limits; tests that need
// limits set them afterwards.
StoredComposition storedWith(std::vector<std::optional<StoredFields>> segments,
                             StoredFields top = {}) {
  return {true, std::move(top), std::move(segments)};
}

// The expected fallback for a counter standing at `next`. It uses a counter of its own, so the one
// under test is not advanced.
Composition initialFrom(long long next) {
  SegmentIdCounter ids{next};
  return initialComposition(ids);
}

// The stored id "seg-99" and the key "unknown" must leave no trace, and the second segment, which
// has only a text, must get the default font.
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
  // Two segments starting from 7 take seg-7 and seg-8 and leave the counter at 9.
  SegmentIdCounter ids{7};
  RestoredComposition c = restoredComposition(stored, ids);

  Composition expected;
  expected.segments = {Segment{"seg-7", "Hi", "Small", "double", true, 2, "T", std::nullopt},
                       Segment{"seg-8", "", "Stronger Than All"}};
  expected.separator = "shade";
  expected.alignment = "right";
  expected.outerBorder = "shade-heavy";
  // 6 is accepted here while the refusing test below has 7 turned down, so the two together pin
  // the upper bound.
  expected.outerPadding = 6;
  expected.outerCustomBorderChars = "++++|-";
  EXPECT_EQ(c.composition, expected);
  EXPECT_EQ(c.constraints, std::nullopt);
  EXPECT_EQ(ids.next, 9);
}

// The limits of the template the composition came from come back with it; a value stored before
// they were kept has none.
TEST(RestoredComposition, KeepsTheLimitsStoredWithIt) {
  const std::vector<std::optional<StoredFields>> segments = {fields({{"text", std::string("Hi")}})};
  auto withLimits = [&](std::vector<std::pair<std::string, StoredValue>> keys) {
    StoredComposition stored = storedWith(segments);
    // Assigning fields fills both levels of the optional: the key was there, and it held an
    // object.
    stored.constraints = fields(std::move(keys));
    return stored;
  };
  // Three results that look alike are kept apart: no limits stored gives `std::nullopt`, an empty
  // object gives limits with nothing set, and a stored 0 stays a 0 rather than becoming unset.
  const std::vector<
      std::pair<std::string, std::pair<StoredComposition, std::optional<TemplateConstraints>>>>
      cases = {
          {"none stored", {storedWith(segments), std::nullopt}},
          {"every limit",
           {withLimits({{"maxWidth", 45.0},
                        {"maxLines", 10.0},
                        {"asciiOnly", true},
                        {"cp437Only", false},
                        {"unknown", std::string("x")}}),
            TemplateConstraints{45, 10, true, false}}},
          {"a width only", {withLimits({{"maxWidth", 44.0}}), TemplateConstraints{44}}},
          {"zero sets none",
           {withLimits({{"maxLines", 0.0}}), TemplateConstraints{std::nullopt, 0}}},
          {"an empty object", {withLimits({}), TemplateConstraints{}}},
      };
  for (const auto& [name, held] : cases) {
    SegmentIdCounter ids{1};
    RestoredComposition c = restoredComposition(held.first, ids);
    EXPECT_EQ(c.constraints, held.second) << name;
    // Stops the test here on a wrong count, so the next line does not index an empty list.
    ASSERT_EQ(c.composition.segments.size(), 1U) << name;
    EXPECT_EQ(c.composition.segments[0].text, "Hi") << name;
  }
}

TEST(RestoredComposition, NothingStoredGivesTheInitialComposition) {
  SegmentIdCounter ids{3};
  EXPECT_EQ(restoredComposition(std::nullopt, ids), (RestoredComposition{initialFrom(3), {}}));
}

// One wrong value anywhere refuses the whole value: half a composition is never restored.
TEST(RestoredComposition, AValueItCannotHoldGivesTheInitialComposition) {
  // A valid segment that accompanies the wrong value, so a refusal can only come from that value.
  const StoredFields good = fields({{"text", std::string("Hi")}});
  auto withSegment = [&](std::vector<std::pair<std::string, StoredValue>> keys) {
    // The good segment comes first, so it has already drawn an id from the trial counter when the
    // second one fails; the id check at the end shows that this draw is dropped.
    return storedWith({good, fields(std::move(keys))});
  };
  auto withTop = [&](std::vector<std::pair<std::string, StoredValue>> keys) {
    return storedWith({good}, fields(std::move(keys)));
  };
  // An empty argument still fills the outer optional, which stands for a "constraints" key holding
  // something other than an object, not for a missing key.
  auto withLimits = [&](std::optional<StoredFields> limits) {
    StoredComposition stored = storedWith({good});
    stored.constraints = std::move(limits);
    return stored;
  };
  // A present value of the wrong kind is refused where a missing key would take its default, hence
  // the `std::monostate` cases. 1e12 is a whole number but exceeds an `int`, so it has to be
  // refused before the conversion.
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
      {"limits that are no object", withLimits(std::nullopt)},
      {"negative width limit", withLimits(fields({{"maxWidth", -1.0}}))},
      {"width limit not whole", withLimits(fields({{"maxWidth", 44.5}}))},
      {"width limit a string", withLimits(fields({{"maxWidth", std::string("44")}}))},
      {"line limit beyond a count", withLimits(fields({{"maxLines", 1e12}}))},
      {"line limit a nested value", withLimits(fields({{"maxLines", std::monostate{}}}))},
      {"ASCII limit not a flag", withLimits(fields({{"asciiOnly", 1.0}}))},
      {"CP437 limit not a flag", withLimits(fields({{"cp437Only", std::string("true")}}))},
  };
  for (const auto& [name, stored] : cases) {
    // Starting at 4, the initial composition takes seg-4 and seg-5, which leaves the counter at 6.
    SegmentIdCounter ids{4};
    EXPECT_EQ(restoredComposition(stored, ids), (RestoredComposition{initialFrom(4), {}})) << name;
    // The refused segments drew no ids: the default's come right after the counter.
    EXPECT_EQ(ids.next, 6) << name;
  }
}

}  // namespace
}  // namespace quillon::compose
