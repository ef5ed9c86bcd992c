// The rounding test of ln and exp at its boundary: a value known to within `error` units is
// rounded only where the exact value, anywhere in that interval, rounds the same way. One unit
// more or less of distance from the midpoint between two extended values decides.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/internal/round_if_decided.h"
#include "tests/support/extended_values.h"

namespace decybel::detail {
namespace {

using testing_support::Describe;

enum class Expected { Down, Up, Undecided };

// 1 + f for a fraction f of 128 bits, in the three words that the fast evaluations round: the
// 64-bit significand holds the integer bit and f's top 63 bits, the 65 bits below decide.
Words<3> OnePlus(std::uint64_t top63, Uint128 low65) {
    const Uint128 fraction = (static_cast<Uint128>(top63) << 65) | low65;
    return {static_cast<std::uint64_t>(fraction), static_cast<std::uint64_t>(fraction >> 64), 1};
}

Extended Rounded(std::uint64_t top63, bool up) {
    const std::uint64_t significand = (std::uint64_t{1} << 63) | top63;
    if (up && significand == ~std::uint64_t{0})
        return ExtendedFromParts(false, std::uint64_t{1} << 63, -62);
    return ExtendedFromParts(false, significand + (up ? 1 : 0), -63);
}

struct BoundaryCase {
    const char* name;
    std::int64_t fromHalf;  // low - half, in units
    std::uint64_t error;
    Expected expected;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint64_t kFast = std::uint64_t{1} << 22;  // the fast evaluations' error
const BoundaryCase kCases[] = {
    {"OneUnitBeyondTheErrorAbove", kFast + 1, kFast, Expected::Up},
    {"AtTheErrorAbove", kFast, kFast, Expected::Undecided},
    {"WithinTheErrorAbove", 1, kFast, Expected::Undecided},
    {"OnTheMidpoint", 0, kFast, Expected::Undecided},
    {"AtTheErrorBelow", -static_cast<std::int64_t>(kFast), kFast, Expected::Undecided},
    {"OneUnitBeyondTheErrorBelow", -static_cast<std::int64_t>(kFast) - 1, kFast, Expected::Down},
    {"SmallErrorBeyondAbove", 8, 7, Expected::Up},
    {"SmallErrorAtAbove", 7, 7, Expected::Undecided},
    {"SmallErrorAtBelow", -7, 7, Expected::Undecided},
    {"SmallErrorBeyondBelow", -8, 7, Expected::Down},
    {"ExactAboveTheMidpoint", 1, 0, Expected::Up},
    {"ExactBelowTheMidpoint", -1, 0, Expected::Down},
};

class RoundIfDecidedAtTheBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(RoundIfDecidedAtTheBoundary, DecidesOnlyOutsideTheError) {
    const BoundaryCase& c = GetParam();
    const Uint128 half = static_cast<Uint128>(1) << 64;
    const Uint128 low = c.fromHalf >= 0 ? half + static_cast<Uint128>(c.fromHalf)
                                        : half - static_cast<Uint128>(-c.fromHalf);
    // An odd and an even significand, and all ones, whose rounding up carries into 2.
    for (const std::uint64_t top63 :
         {std::uint64_t{0x2468ACE013579BDF}, std::uint64_t{0x2468ACE013579BDE},
          (std::uint64_t{1} << 63) - 1}) {
        SCOPED_TRACE(top63);
        const Words<3> w = OnePlus(top63, low);
        const Extended fast = RoundNormalIfDecided(w, -128, c.error, false);
        const std::optional<Extended> general = RoundIfDecided(w, -128, c.error, false);
        if (c.expected == Expected::Undecided) {
            EXPECT_TRUE(IsNaN(fast)) << Describe(fast);
            EXPECT_FALSE(general.has_value()) << Describe(*general);
        } else {
            const Extended expected = Rounded(top63, c.expected == Expected::Up);
            EXPECT_TRUE(testing_support::SameExtended(expected, fast));
            ASSERT_TRUE(general.has_value());
            EXPECT_TRUE(testing_support::SameExtended(expected, *general));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Midpoints, RoundIfDecidedAtTheBoundary, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RoundIfDecided, AnExactMidpointGoesToEven) {
    // What the slow evaluations, which round with no error, do with a tie; the fast rounding
    // leaves it to them.
    const Uint128 half = static_cast<Uint128>(1) << 64;
    for (const std::uint64_t top63 :
         {std::uint64_t{0x2468ACE013579BDF}, std::uint64_t{0x2468ACE013579BDE}}) {
        const Words<3> w = OnePlus(top63, half);
        EXPECT_TRUE(IsNaN(RoundNormalIfDecided(w, -128, 0, false)));
        const std::optional<Extended> general = RoundIfDecided(w, -128, 0, false);
        ASSERT_TRUE(general.has_value());
        EXPECT_TRUE(testing_support::SameExtended(Rounded(top63, (top63 & 1) != 0), *general));
    }
}

}  // namespace
}  // namespace decybel::detail
