// The level arithmetic against known results, to the last digit of the double: the extended
// intermediate steps and the places where they are rounded to double decide these digits.
#include "core/levels.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>

#include "core/errors.h"
#include "tests/support/expect_failure.h"

namespace decybel {
namespace {

using testing_support::ExpectFailure;
using testing_support::FailureCheck;

struct UnaryCase {
    double x;
    double expected;
};

TEST(LgTest, DecimalLogarithmThroughLnTenTo15Digits) {
    const UnaryCase cases[] = {
        {10, 0.9999999999999981},  // a computation in doubles only gives ...982
        {2, 0.30102999566398064},
        {1, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(Lg(c.x), c.expected) << "Lg(" << c.x << ")";
}

TEST(Pow10Test, PowerOfTenThroughLnTenTo15Digits) {
    const UnaryCase cases[] = {
        {0, 1.0},
        {-0.0, 1.0},
        {1, 10.000000000000043},
        {-1, 0.09999999999999956},
        {-310, 9.9999999999866297e-311},  // subnormal, without an error
        {-400, 0.0},                      // below the double range: silently 0
        {-5000, 0.0},                     // below the extended range too
    };
    for (const auto& c : cases) EXPECT_EQ(Pow10(c.x), c.expected) << "Pow10(" << c.x << ")";
}

struct SumCase {
    double levels[4];
    double result;
    double shares[4];
    double shareTolerance;  // relative; 0: the shares are exact
};

TEST(SumLevelsTest, EnergeticSumAndShares) {
    const SumCase cases[] = {
        {{0, 0, 0, 0}, 6.020599913279613, {0.25, 0.25, 0.25, 0.25}, 0},
        {{60, 60, 60, 60}, 66.02059991327961, {0.25, 0.25, 0.25, 0.25}, 0},
        // Each field holding 0 adds a source of 0 dB.
        {{60, 0, 0, 0},
         60.00001302881492,
         {0.999997000009, 9.99997e-7, 9.99997e-7, 9.99997e-7},
         1e-9},
        {{60, 60, 60, 0},
         64.77121399484464,
         {0.3333332222, 0.3333332222, 0.3333332222, 3.333332222e-7},
         1e-9},
        {{100, 90, 80, 70},
         100.45714058940867,
         {0.90009000900090, 0.090009000900090, 0.0090009000900090, 0.00090009000900090},
         1e-12},
        // The shares divide by the total as stored in double, not by the wider sum: here the two
        // differ in the last digit (the wider sum gives a first share of 0.4999960328103405).
        {{85, 8, 85, 37},
         88.010334415348069,
         {0.49999603281034055, 9.9762324190038285e-09, 0.49999603281034055, 7.9244030865865621e-06},
         0},
        // A source of -4000 dB has energy 0, without an error.
        {{-4000, 0, 0, 0},
         4.771212547196615,
         {0, 0.3333333333333333, 0.3333333333333333, 0.3333333333333333},
         0},
    };
    for (const auto& c : cases) {
        const auto& l = c.levels;
        SCOPED_TRACE(testing::Message() << "SumLevels(" << l[0] << ", " << l[1] << ", " << l[2]
                                        << ", " << l[3] << ")");
        double result = 123, shares[4] = {123, 123, 123, 123};
        SumLevels(l[0], l[1], l[2], l[3], result, shares[0], shares[1], shares[2], shares[3]);
        EXPECT_EQ(result, c.result);
        for (int i = 0; i < 4; ++i) {
            if (c.shareTolerance == 0)
                EXPECT_EQ(shares[i], c.shares[i]) << "share " << i + 1;
            else
                EXPECT_NEAR(shares[i], c.shares[i], c.shareTolerance * c.shares[i])
                    << "share " << i + 1;
        }
    }
}

struct AverageCase {
    double levels[4];
    double expected;
};

TEST(AverageLevelsTest, LogarithmicAverageOfCountedLevels) {
    const AverageCase cases[] = {
        {{60, 0, 0, 0}, 60},  // fields 2 to 4 holding 0 take no part
        {{0, 0, 0, 0}, 0},
        {{60, 70, 0, 0}, 67.40362689494245},
        {{100, 90, 80, 70}, 94.43654067612906},
        {{60, -60, 0, 0}, 56.989700043364536},  // a negative level counts
        {{0, 0, 0, -10}, -2.596373105057558},   // level 1 counts although it is 0
        {{60, -0.0, 0, 0}, 60},                 // -0 counts no more than +0
        {{3080, 3080, 0, 0}, 3080},             // the mean is finite where the sum is not
    };
    for (const auto& c : cases) {
        const auto& l = c.levels;
        double result = 123;
        AverageLevels(l[0], l[1], l[2], l[3], result);
        EXPECT_EQ(result, c.expected)
            << "AverageLevels(" << l[0] << ", " << l[1] << ", " << l[2] << ", " << l[3] << ")";
    }
}

struct EmissionCase {
    double immission;
    double background;
    double expected;
};

TEST(EmissionLevelTest, ImmissionCorrectedForBackground) {
    const EmissionCase cases[] = {
        {60, 57, 56.979375600717006},
        {60, 59.9, 43.57225282761622},
        {60, 0, 59.99999565705301},
        {3, 0, -0.0206243992829928},
        // Energies a few places of a double apart, so that a last-place slip of either moves the
        // level by decibels: every step rounded exactly gives -142.06401743184776 ("-142.1"),
        // an exponential off by one place in extended -141.48 ("-141.5").
        {8.0474904862092629, 8.0474904862092593, -142.06401743184776},
        // A background at or above the immission gives +0, without an error.
        {60, 60, 0.0},
        {57, 60, 0.0},
        {-4000, -4000, 0.0},
    };
    for (const auto& c : cases) {
        const double level = EmissionLevel(c.immission, c.background);
        EXPECT_EQ(level, c.expected)
            << "EmissionLevel(" << c.immission << ", " << c.background << ")";
        EXPECT_EQ(std::signbit(level), std::signbit(c.expected));
    }
}

struct PropagationCase {
    double level1, distance1, coefficient, distance2;
    double expected;
};

TEST(PropagatedLevelTest, LevelAtSecondDistance) {
    const PropagationCase cases[] = {
        {80, 1, 20, 10, 60.000000000000036},
        {80, 10, 20, 1, 99.99999999999996},
        {80, 5, 20, 10, 73.97940008672039},
        {80, 10, 20, 10, 80},
        {0.25, 10, 20, 1, 20.24999999999996},  // below 20.25: the display shows 20.2
        {80, -5, 20, -10, 73.97940008672039},
        {80, 5, 20, 0, 0.0},      // no second distance: +0, nothing evaluated
        {80, 0, 20, -0.0, 0.0},   // nor for -0, even with R1 = 0
        {3083, 10, 20, 1, 3103},  // L1 is added as a level, no energy is taken
        // Product and sum rounded one by one; a fused multiply-add gives 0.09754748233469089.
        {25.4, 38, 62.17, 97, 0.09754748233469088},
    };
    for (const auto& c : cases) {
        const double level = PropagatedLevel(c.level1, c.distance1, c.coefficient, c.distance2);
        EXPECT_EQ(level, c.expected) << "PropagatedLevel(" << c.level1 << ", " << c.distance1
                                     << ", " << c.coefficient << ", " << c.distance2 << ")";
        EXPECT_FALSE(std::signbit(level) && c.expected == 0);
    }
}

// What a routine has written into its out-references (or its result) when it fails.
struct Written {
    double result = 123, share1 = 123, share2 = 123, share3 = 123, share4 = 123;
    bool operator==(const Written&) const = default;
};

void PrintTo(const Written& w, std::ostream* os) {
    *os << "{" << w.result << ", " << w.share1 << ", " << w.share2 << ", " << w.share3 << ", "
        << w.share4 << "}";
}

struct FailureCase {
    const char* call;
    FailureCheck expectFailure;
    const char* message;
    std::function<void(Written&)> run;
    Written written;  // 123 where nothing may be written
};

constexpr auto Overflow = &ExpectFailure<EOverflow>;
constexpr auto ZeroDivide = &ExpectFailure<EZeroDivide>;
constexpr auto InvalidOp = &ExpectFailure<EInvalidOp>;
constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalidOp = "Invalid floating point operation";

auto Sum(double l1, double l2, double l3, double l4) {
    return [=](Written& w) {
        SumLevels(l1, l2, l3, l4, w.result, w.share1, w.share2, w.share3, w.share4);
    };
}
auto Average(double l1, double l2, double l3, double l4) {
    return [=](Written& w) { AverageLevels(l1, l2, l3, l4, w.result); };
}
auto Emission(double immission, double background) {
    return [=](Written& w) { w.result = EmissionLevel(immission, background); };
}
auto Propagated(double l1, double r1, double k, double r2) {
    return [=](Written& w) { w.result = PropagatedLevel(l1, r1, k, r2); };
}
auto LgOf(double x) {
    return [=](Written& w) { w.result = Lg(x); };
}
auto Pow10Of(double x) {
    return [=](Written& w) { w.result = Pow10(x); };
}

TEST(LevelErrorsTest, ClassMessageAndWhatWasWritten) {
    const Written nothing{};
    const FailureCase cases[] = {
        {"Lg(0)", ZeroDivide, kZeroDivide, LgOf(0.0), nothing},
        {"Lg(-0)", ZeroDivide, kZeroDivide, LgOf(-0.0), nothing},
        {"Lg(-1)", InvalidOp, kInvalidOp, LgOf(-1), nothing},
        {"Pow10(309): beyond the double range", Overflow, kOverflow, Pow10Of(309), nothing},
        {"Pow10(5000): beyond the extended range", Overflow, kOverflow, Pow10Of(5000), nothing},
        {"SumLevels: 3083 dB in field 1", Overflow, kOverflow, Sum(3083, 0, 0, 0), nothing},
        {"SumLevels: 3083 dB in field 4", Overflow, kOverflow, Sum(0, 0, 0, 3083), nothing},
        {"SumLevels: finite energies, total beyond double", Overflow, kOverflow,
         Sum(3080, 3080, 0, 0), nothing},
        {"SumLevels: total energy 0",
         InvalidOp,
         kInvalidOp,
         Sum(-4000, -4000, -4000, -4000),
         {.result = 0}},
        {"AverageLevels: 3083 dB counted", Overflow, kOverflow, Average(0, 0, 3083, 0), nothing},
        {"AverageLevels: mean energy 0",
         InvalidOp,
         kInvalidOp,
         Average(-4000, 0, 0, 0),
         {.result = 0}},
        {"EmissionLevel: immission 3083 dB", Overflow, kOverflow, Emission(3083, 0), nothing},
        {"EmissionLevel: background 3083 dB", Overflow, kOverflow, Emission(60, 3083), nothing},
        {"PropagatedLevel: R1 = 0", ZeroDivide, kZeroDivide, Propagated(80, 0, 20, 10), nothing},
        {"PropagatedLevel: R1 / R2 rounds to 0", ZeroDivide, kZeroDivide,
         Propagated(80, 1e-300, 20, 1e300), nothing},
        {"PropagatedLevel: distances of opposite signs", InvalidOp, kInvalidOp,
         Propagated(80, -5, 20, 10), nothing},
        {"PropagatedLevel: R1 / R2 beyond double", Overflow, kOverflow,
         Propagated(80, 1e300, 20, 1e-300), nothing},
        {"PropagatedLevel: L2 beyond double", Overflow, kOverflow, Propagated(1e308, 10, 1e308, 1),
         nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Written written;
        c.expectFailure([&] { c.run(written); }, c.message);
        EXPECT_EQ(written, c.written);
        // The next calculation after an error is unaffected.
        EXPECT_EQ(Lg(10), 0.9999999999999981);
        EXPECT_FALSE(testing_support::ErrorFlagRaised());
    }
}

}  // namespace
}  // namespace decybel
