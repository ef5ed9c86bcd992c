// The reference model must itself be right before it can judge the core: its format emulation is
// held against the x87 unit (whose basic operations are correctly rounded), and its routines
// against the calculator's documented values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/reference/binary_formats.h"
#include "tests/reference/reference_levels.h"
#include "tests/reference/reference_number_text.h"
#include "tests/support/field_text_cases.h"
#include "tests/support/same_bits.h"

namespace refmodel {
namespace {

using decybel::testing_support::SameBits;

// A random extended value whose binary exponent lies in one of the windows where rounding is
// hardest: the edges of both formats' ranges, and ordinary magnitudes.
long double RandomExtended(std::mt19937_64& rng) {
    // 1023 and 16383 are the largest exponents of double and extended, -1022 and -16382 the
    // smallest normal ones; -1075 and -16445 lie at the bottom of the subnormal ranges.
    static const int windows[] = {-16445, -16382, -1075, -1022, 0, 1023, 16383};
    const int centre = windows[rng() % std::size(windows)];
    // The exponent runs from centre - 70 to centre + 69, so at the outer windows the value can
    // also become zero or infinity.
    const int exponent = centre + static_cast<int>(rng() % 140) - 70;
    // A 64-bit significand, sometimes with a short tail so that ties and exact cases happen.
    unsigned long long bits = rng() | (1ULL << 63);
    // Clears the lowest 0 to 62 bits in about a third of the draws; the top bit set above is never
    // touched.
    if (rng() % 3 == 0) bits &= ~((1ULL << (rng() % 63)) - 1);
    // The top bit stands for 2^63, so scaling by exponent - 63 puts the leading bit at 2^exponent:
    // exponent 0 gives a magnitude from 1 up to 2.
    long double v = std::ldexp(static_cast<long double>(bits), exponent - 63);
    return rng() % 2 ? -v : v;
}

TEST(ReferenceFormats, BasicOperationsRoundLikeTheX87Unit) {
    // The fixed seed repeats the same operands on every run, so a failure can be reproduced.
    std::mt19937_64 rng(20261221);
    for (int i = 0; i < 200000; ++i) {
        // Volatile makes the operations below read their operands at run time, so that the unit
        // computes them and the compiler cannot fold them.
        volatile long double a = RandomExtended(rng);
        // Every fourth b is a multiple of a, which puts a / b near the reciprocal of the random
        // factor. This product may itself overflow or underflow.
        volatile long double b = (i % 4 == 0) ? a * RandomExtended(rng) : RandomExtended(rng);
        const Fp fa = FromLongDouble(a), fb = FromLongDouble(b);
        const Format X = Format::Extended;
        // ASSERT rather than EXPECT: the first mismatch ends the test instead of flooding the
        // output from 200000 rounds.
        ASSERT_TRUE(SameBits(Add(fa, fb, X).ToLongDouble(), a + b))
            << (long double)a << " + " << (long double)b;
        ASSERT_TRUE(SameBits(Sub(fa, fb, X).ToLongDouble(), a - b))
            << (long double)a << " - " << (long double)b;
        ASSERT_TRUE(SameBits(Mul(fa, fb, X).ToLongDouble(), a * b))
            << (long double)a << " * " << (long double)b;
        // b can be zero when a draw or the product above underflows; division by zero is not
        // compared here.
        if (b != 0) {
            ASSERT_TRUE(SameBits(Div(fa, fb, X).ToLongDouble(), a / b))
                << (long double)a << " / " << (long double)b;
        }
        volatile double narrowed = static_cast<double>(a);
        ASSERT_TRUE(SameBits(Convert(fa, Format::Double).ToDouble(), narrowed)) << (long double)a;
    }
}

TEST(ReferenceFormats, RangeEdges) {
    const Format X = Format::Extended, D = Format::Double;
    const long double tiny = std::ldexp(1.0L, -1075);  // half the smallest subnormal double
    // The last place of DBL_MAX is worth 2^971. Adding 2^969 is a quarter of that and rounds back;
    // adding 2^970 is exactly half, and the tie goes to the even neighbour 2^1024, which is out of
    // range.
    struct Case {
        long double x;
        double expected;
    } cases[] = {
        {tiny, 0.0},                                               // a tie rounds to even: 0
        {std::nextafter(tiny, 1.0L), std::ldexp(1.0, -1074)},      // above the tie
        {3 * tiny, std::ldexp(1.0, -1073)},                        // tie between 1 and 2 units: 2
        {static_cast<long double>(DBL_MAX) + 0x1p969L, DBL_MAX},   // a quarter unit above
        {static_cast<long double>(DBL_MAX) + 0x1p970L, HUGE_VAL},  // the tie overflows
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameBits(Convert(FromLongDouble(c.x), D).ToDouble(), c.expected)) << c.x;
    // MPFR's own exponent range is far wider than the format's, so an infinity here shows that the
    // limit of extended is applied.
    EXPECT_TRUE(Add(FromLongDouble(LDBL_MAX), FromLongDouble(LDBL_MAX), X).IsInf());
    // Half the smallest subnormal is a tie between 0 and one unit, and 0 is the even one.
    EXPECT_TRUE(
        SameBits(Div(FromLongDouble(LDBL_TRUE_MIN), FromLongDouble(2.0L), X).ToLongDouble(), 0.0L));
    // One place down from infinity is the largest finite value, so a slip of -1 can turn an
    // overflowed exponential into a finite one.
    EXPECT_TRUE(SameBits(Neighbour(FromLongDouble(HUGE_VALL), -1).ToLongDouble(), LDBL_MAX));
    EXPECT_TRUE(SameBits(LnTenTo15Digits(), 2.30258509299405L));
}

// The documented values of the level arithmetic, written as the shortest decimal of each double.
struct LevelCase {
    const char* what;
    // The adapters below give routines with different parameter lists this one signature. They
    // index args without a check, so a row must supply as many values as its routine takes.
    ScalarResult (*run)(const std::vector<double>&);
    std::vector<double> args;
    Outcome outcome;
    // Compared only when outcome is Ok; the 0 in the failing rows is a filler.
    double value;
};

ScalarResult RunLg(const std::vector<double>& a) {
    // A new Slips without entries gives slip 0 for every call, so the documented values are those
    // of the correctly rounded functions.
    Slips s;
    return Lg(a[0], s);
}
ScalarResult RunPow10(const std::vector<double>& a) {
    Slips s;
    return Pow10(a[0], s);
}
ScalarResult RunSum(const std::vector<double>& a) {
    Slips s;
    // Only the result is kept for the table; the shares are checked in WhatTheErrorsLeaveWritten.
    const SumResult r = SumLevels(a[0], a[1], a[2], a[3], s);
    return {r.outcome, r.result};
}
ScalarResult RunAverage(const std::vector<double>& a) {
    Slips s;
    return AverageLevels(a[0], a[1], a[2], a[3], s);
}
ScalarResult RunEmission(const std::vector<double>& a) {
    Slips s;
    return EmissionLevel(a[0], a[1], s);
}
ScalarResult RunPropagated(const std::vector<double>& a) {
    Slips s;
    return PropagatedLevel(a[0], a[1], a[2], a[3], s);
}

TEST(ReferenceLevels, DocumentedValues) {
    const Outcome ok = Outcome::Ok;
    // The rows show how the routines treat a level of 0. In a sum it is an energy of 1: {60, 0, 0,
    // 0} totals 1000003 and gives 60.000013. In an average it is skipped after the first place:
    // {60, 0, 0, 0} stays 60, while {0, 0, 0, -10} is the mean of 1 and 0.1, that is 0.55, or
    // -2.596. For propagation, {80, 1, 20, 10} is 80 + 20 * lg(0.1), about 60, off in the last
    // digits because of the shortened ln 10.
    const LevelCase cases[] = {
        {"Lg", RunLg, {10}, ok, 0.9999999999999981},
        {"Lg", RunLg, {2}, ok, 0.30102999566398064},
        {"Lg", RunLg, {1}, ok, 0},
        {"Lg", RunLg, {0}, Outcome::ZeroDivide, 0},
        {"Lg", RunLg, {-0.0}, Outcome::ZeroDivide, 0},
        {"Lg", RunLg, {-1}, Outcome::Invalid, 0},
        {"Pow10", RunPow10, {0}, ok, 1},
        {"Pow10", RunPow10, {1}, ok, 10.000000000000043},
        {"Pow10", RunPow10, {-1}, ok, 0.09999999999999956},
        {"Sum", RunSum, {0, 0, 0, 0}, ok, 6.020599913279613},
        {"Sum", RunSum, {60, 0, 0, 0}, ok, 60.00001302881492},
        {"Sum", RunSum, {60, 60, 60, 60}, ok, 66.02059991327961},
        {"Sum", RunSum, {60, 60, 60, 0}, ok, 64.77121399484464},
        {"Sum", RunSum, {100, 90, 80, 70}, ok, 100.45714058940867},
        {"Sum", RunSum, {-4000, 0, 0, 0}, ok, 4.771212547196615},
        {"Sum", RunSum, {-4000, -4000, -4000, -4000}, Outcome::Invalid, 0},
        {"Sum", RunSum, {3080, 3080, 0, 0}, Outcome::Overflow, 0},
        {"Sum", RunSum, {3083, 0, 0, 0}, Outcome::Overflow, 0},
        {"Average", RunAverage, {60, 0, 0, 0}, ok, 60},
        {"Average", RunAverage, {0, 0, 0, 0}, ok, 0},
        {"Average", RunAverage, {60, 70, 0, 0}, ok, 67.40362689494245},
        {"Average", RunAverage, {100, 90, 80, 70}, ok, 94.43654067612906},
        {"Average", RunAverage, {60, -60, 0, 0}, ok, 56.989700043364536},
        {"Average", RunAverage, {0, 0, 0, -10}, ok, -2.596373105057558},
        {"Average", RunAverage, {3080, 3080, 0, 0}, ok, 3080},
        {"Average", RunAverage, {-4000, 0, 0, 0}, Outcome::Invalid, 0},
        {"Average", RunAverage, {0, 3083, 0, 0}, Outcome::Overflow, 0},
        {"Emission", RunEmission, {60, 57}, ok, 56.979375600717006},
        {"Emission", RunEmission, {60, 59.9}, ok, 43.57225282761622},
        {"Emission", RunEmission, {60, 0}, ok, 59.99999565705301},
        {"Emission", RunEmission, {60, 60}, ok, 0},
        {"Emission", RunEmission, {57, 60}, ok, 0},
        {"Emission", RunEmission, {-4000, -4000}, ok, 0},
        {"Emission", RunEmission, {3, 0}, ok, -0.0206243992829928},
        {"Emission", RunEmission, {3083, 0}, Outcome::Overflow, 0},
        {"Propagated", RunPropagated, {80, 1, 20, 10}, ok, 60.000000000000036},
        {"Propagated", RunPropagated, {80, 10, 20, 1}, ok, 99.99999999999996},
        {"Propagated", RunPropagated, {80, 5, 20, 10}, ok, 73.97940008672039},
        {"Propagated", RunPropagated, {80, 10, 20, 10}, ok, 80},
        {"Propagated", RunPropagated, {0.25, 10, 20, 1}, ok, 20.24999999999996},
        {"Propagated", RunPropagated, {80, 5, 20, 0}, ok, 0},
        {"Propagated", RunPropagated, {80, -5, 20, -10}, ok, 73.97940008672039},
        {"Propagated", RunPropagated, {80, 0, 20, 10}, Outcome::ZeroDivide, 0},
        {"Propagated", RunPropagated, {80, 1e-300, 20, 1e300}, Outcome::ZeroDivide, 0},
        {"Propagated", RunPropagated, {80, -5, 20, 10}, Outcome::Invalid, 0},
        {"Propagated", RunPropagated, {80, 1e300, 20, 1e-300}, Outcome::Overflow, 0},
        {"Propagated", RunPropagated, {1e308, 10, 1e308, 1}, Outcome::Overflow, 0},
        {"Propagated", RunPropagated, {3083, 10, 20, 1}, ok, 3103},
    };
    for (const LevelCase& c : cases) {
        const ScalarResult r = c.run(c.args);
        SCOPED_TRACE(std::string(c.what) + "(" + std::to_string(c.args[0]) + ", ...)");
        // Comparing names makes a failure readable. The std::string on one side is needed, since
        // two const char pointers would be compared by address.
        EXPECT_EQ(OutcomeName(r.outcome), std::string(OutcomeName(c.outcome)));
        if (c.outcome == Outcome::Ok) {
            // ASSERT stops here when the value is missing, because the next line dereferences the
            // optional.
            ASSERT_TRUE(r.value.has_value());
            EXPECT_TRUE(SameBits(*r.value, c.value)) << *r.value;
        }
    }
}

TEST(ReferenceLevels, WhatTheErrorsLeaveWritten) {
    // One Slips can serve all the calls: its count keeps growing, but without entries every slip
    // is 0.
    Slips s;
    // Each energy is 10^-400, which is 0 as a double. The total 0.0 is written, then 0 / 0 fails
    // at the first share, so no share is written.
    const SumResult zero_total = SumLevels(-4000, -4000, -4000, -4000, s);
    EXPECT_TRUE(zero_total.result.has_value() && SameBits(*zero_total.result, 0.0));
    for (const auto& share : zero_total.shares) EXPECT_FALSE(share.has_value());
    // Two energies of 1e308 overflow when the total is rounded, before anything is written.
    const SumResult overflow = SumLevels(3080, 3080, 0, 0, s);
    EXPECT_FALSE(overflow.result.has_value());
    // The zeros are skipped, so the mean is the single energy 0; it is written before the Invalid
    // failure.
    const ScalarResult mean_zero = AverageLevels(-4000, 0, 0, 0, s);
    EXPECT_TRUE(mean_zero.value.has_value() && SameBits(*mean_zero.value, 0.0));

    const SumResult four = SumLevels(60, 60, 60, 60, s);
    // Exactly 0.25 even if the energy of 60 is inexact, because four equal doubles add up without
    // rounding. The fallback -1 cannot be a share, so a missing one fails.
    for (const auto& share : four.shares) EXPECT_EQ(share.value_or(-1), 0.25);
    // The energies are 0, 1, 1 and 1, so the shares are 0 and a third.
    const SumResult low = SumLevels(-4000, 0, 0, 0, s);
    EXPECT_EQ(low.shares[0].value_or(-1), 0.0);
    EXPECT_EQ(low.shares[1].value_or(-1), 0.3333333333333333);
}

TEST(ReferenceNumberText, TypedNumbers) {
    const double kNo = -999;  // marks "not a number"
    // Expected values with '.' and with ',' as the decimal mark. Spaces around the number are
    // accepted but a tab is not, an exponent mark without digits counts as no exponent, and a lone
    // mark reads as 0.
    struct Case {
        const char* text;
        double point, comma;
    } cases[] = {
        {"0", 0, 0},       {"61.5", 61.5, kNo},   {"61,5", kNo, 61.5},  {" 61.5 ", 61.5, kNo},
        {"+7", 7, 7},      {"-3", -3, -3},        {"007", 7, 7},        {"61.", 61, kNo},
        {".5", 0.5, kNo},  {".", 0, kNo},         {"1e2", 100, 100},    {"2.5E-1", 0.25, kNo},
        {"1e", 1, 1},      {"1e-400", 0, 0},      {"1e5000", kNo, kNo}, {"", kNo, kNo},
        {"-", kNo, kNo},   {"1,000.5", kNo, kNo}, {"1 000", kNo, kNo},  {"0x10", kNo, kNo},
        {"\t1", kNo, kNo}, {"inf", kNo, kNo},     {"nan", kNo, kNo},    {"e5", kNo, kNo},
        {"1e+", 1, 1},     {" 7 ", 7, 7},
    };
    for (const Case& c : cases) {
        for (char separator : {'.', ','}) {
            const double expected = separator == '.' ? c.point : c.comma;
            const ParsedNumber r = ParseNumber(c.text, separator);
            SCOPED_TRACE(std::string("'") + c.text + "' with '" + separator + "'");
            if (expected == kNo) {
                EXPECT_EQ(r.outcome, Outcome::ConvertError);
            } else if (std::string(c.text) == "1e-400") {
                // 1e-400 is below the smallest double, about 4.9e-324, but well inside the
                // extended range, so the table's 0 holds only for the stored value.
                EXPECT_EQ(r.outcome, Outcome::Ok);
                EXPECT_GT(r.value, 0);  // an extended value, which the store makes 0
                EXPECT_EQ(StoreNumber(c.text, separator).value, 0.0);
            } else {
                EXPECT_EQ(r.outcome, Outcome::Ok);
                // Widening the expected double works because the table's fractions, such as 0.25
                // and 61.5, are exact in binary. A row with 0.1 would fail, as its extended
                // rounding differs from the widened double.
                EXPECT_EQ(r.value, static_cast<long double>(expected));
            }
        }
    }
    // The sign bit is tested because -0 and 0 compare equal.
    EXPECT_TRUE(std::signbit(ParseNumber("-0", '.').value));
    EXPECT_EQ(StoreNumber("1e400", '.').outcome, Outcome::Overflow);
    EXPECT_EQ(ParseNumber("1e400", '.').outcome, Outcome::Ok);
    // Near LDBL_MAX one last place is about 6.4 units of the twentieth decimal. The digits ending
    // in 02 round to LDBL_MAX; those ending in 09 lie past the midpoint above it and would round
    // to infinity.
    EXPECT_EQ(ParseNumber("1.18973149535723176502e4932", '.').value, LDBL_MAX);
    EXPECT_EQ(ParseNumber("1.18973149535723176509e4932", '.').outcome, Outcome::ConvertError);
    EXPECT_EQ(ParseNumber("0.1L", '.').outcome, Outcome::ConvertError);
    // The explicit length keeps the NUL in the view, so the parser must reject it rather than stop
    // there as with a C string.
    EXPECT_EQ(ParseNumber(std::string_view("1\0", 2), '.').outcome, Outcome::ConvertError);
}

TEST(ReferenceNumberText, DisplayTexts) {
    // The expected texts round the exact value of the double, with halves going away from zero:
    // 0.25 gives 0.3, but 61.55, held slightly below, gives 61.5. The width only pads, so longer
    // texts are not cut.
    for (const decybel::testing_support::FieldTextCase& c : decybel::testing_support::kFieldTexts)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace refmodel
