/*
 * Runs `parseDecimal` over a table of texts, each with an upper limit and the number expected, or
 * nothing where the text must be refused. One parameterized test does the comparing, so a new case
 * is one more row.
 */
#include "host/decimal_text.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace quillon::host {
namespace {

struct DecimalCase {
  // A `std::string` with its own length, so that the row with a zero byte after "1" reaches the
  // parser whole.
  std::string text;
  std::uint64_t max;
  std::optional<std::uint64_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `DecimalCase`.
void PrintTo(const DecimalCase& c, std::ostream* out) {
  *out << "'" << c.text << "' up to " << c.max;
}

class DecimalTextTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, ReadsPlainDigitsOnly) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(parseDecimal(c.text, c.max), c.expected) << "'" << c.text << "'";
}

// With the largest limit, a refusal comes from the text's form or length, not its value.
constexpr std::uint64_t kAny = UINT64_MAX;

// The limit itself is allowed: 4294967295 passes against UINT32_MAX, and 4294967296 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DecimalTextTest,
    testing::Values(DecimalCase{"0", kAny, 0},
                    DecimalCase{"7", kAny, 7},
                    DecimalCase{"4294967295", UINT32_MAX, UINT32_MAX},
                    DecimalCase{"4294967296", UINT32_MAX, std::nullopt},
                    DecimalCase{"9007199254740991", (std::uint64_t{1} << 53) - 1,
                                (std::uint64_t{1} << 53) - 1},
                    DecimalCase{"9999999999999999999", kAny, 9999999999999999999u},
                    // 20 digits could wrap past 2^64 to a small number
                    DecimalCase{"18446744073709551617", kAny, std::nullopt},
                    DecimalCase{"00000000000000000001", kAny, std::nullopt},
                    DecimalCase{"", kAny, std::nullopt},
                    DecimalCase{"01", kAny, std::nullopt},
                    DecimalCase{"00", kAny, std::nullopt},
                    DecimalCase{"-1", kAny, std::nullopt},
                    DecimalCase{"+1", kAny, std::nullopt},
                    DecimalCase{" 1", kAny, std::nullopt},
                    DecimalCase{"1 ", kAny, std::nullopt},
                    DecimalCase{"1e3", kAny, std::nullopt},
                    DecimalCase{"0x10", kAny, std::nullopt},
                    DecimalCase{"12.0", kAny, std::nullopt},
                    DecimalCase{std::string("1\0", 2), kAny, std::nullopt},
                    DecimalCase{"\xd9\xa1", kAny, std::nullopt}));  // Arabic-Indic one

}  // namespace
}  // namespace quillon::host
