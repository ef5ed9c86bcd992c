// The core's ln and exp against MPFR's correctly rounded ones, bit for bit, on extended
// arguments of every kind: random ones over the whole range, and those that lead each evaluation
// to its edges (arguments next to 1, results next to a power of two, the subnormal results, the
// overflow threshold). The slow evaluation is checked on its own as well: the fast one hands it
// almost nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "core/internal/correctly_rounded_log_exp.h"
#include "tests/reference/binary_formats.h"
#include "tests/support/extended_values.h"

namespace {

using refmodel::Format;

// The core's routines on the x87 format as long double holds it, whichever type the core
// computes with.
template <decybel::Extended (*Routine)(decybel::Extended)>
long double OnLongDouble(long double x) {
    return decybel::testing_support::LongDoubleOf(Routine(decybel::testing_support::ExtendedOf(x)));
}
constexpr auto CorrectlyRoundedLog = OnLongDouble<decybel::detail::CorrectlyRoundedLog>;
constexpr auto CorrectlyRoundedExp = OnLongDouble<decybel::detail::CorrectlyRoundedExp>;
constexpr auto LogBySlowEvaluation = OnLongDouble<decybel::detail::LogBySlowEvaluation>;
constexpr auto ExpBySlowEvaluation = OnLongDouble<decybel::detail::ExpBySlowEvaluation>;

bool SameBits(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

::testing::AssertionResult Agrees(const char* name, long double x, long double expected,
                                  long double actual) {
    if (SameBits(expected, actual)) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << std::hexfloat << name << "(" << x << "): expected " << expected << ", got " << actual;
    return ::testing::AssertionFailure() << text.str();
}

long double ReferenceLog(long double x) {
    return refmodel::Log(refmodel::FromLongDouble(x), Format::Extended).ToLongDouble();
}
long double ReferenceExp(long double x) {
    return refmodel::Exp(refmodel::FromLongDouble(x), Format::Extended).ToLongDouble();
}

// x with its significand moved by `steps` places.
long double Nudged(long double x, int steps) {
    for (; steps > 0; --steps) x = std::nextafter(x, std::numeric_limits<long double>::infinity());
    for (; steps < 0; ++steps) x = std::nextafter(x, -std::numeric_limits<long double>::infinity());
    return x;
}

// Random significands over a range of binary exponents.
std::vector<long double> RandomArguments(std::uint64_t seed, int count, int lowestExponent,
                                         int highestExponent, bool bothSigns) {
    std::mt19937_64 random(seed);
    std::vector<long double> arguments;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const int exponent =
            lowestExponent + static_cast<int>(random() % static_cast<std::uint64_t>(
                                                             highestExponent - lowestExponent + 1));
        long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
        if (bothSigns && (random() & 1) != 0) x = -x;
        arguments.push_back(x);
    }
    return arguments;
}

TEST(CorrectlyRoundedLog, AgreesWithMpfr) {
    std::vector<long double> arguments = RandomArguments(1, 200'000, -16445, 16383, false);
    for (const long double x : RandomArguments(2, 100'000, -30, 30, false)) arguments.push_back(x);
    // Next to 1, where ln x is tiny and the fast evaluation gives way to the slow one.
    for (int k = 1; k <= 2000; ++k) {
        arguments.push_back(Nudged(1.0L, k));
        arguments.push_back(Nudged(1.0L, -k));
        arguments.push_back(1.0L + std::ldexp(static_cast<long double>(k), -40));
        arguments.push_back(1.0L - std::ldexp(static_cast<long double>(k), -41));
    }
    // Every table interval's ends, the smallest and largest values, and the energies of levels.
    for (int i = 0; i <= 256; ++i) {
        const long double edge = 1.0L + i / 256.0L;
        for (int steps = -2; steps <= 2; ++steps) arguments.push_back(Nudged(edge, steps));
    }
    arguments.push_back(std::numeric_limits<long double>::denorm_min());
    arguments.push_back(std::numeric_limits<long double>::min());
    arguments.push_back(std::numeric_limits<long double>::max());
    for (const long double x : arguments) {
        ASSERT_TRUE(Agrees("ln", x, ReferenceLog(x), CorrectlyRoundedLog(x)));
    }
    EXPECT_TRUE(SameBits(0.0L, CorrectlyRoundedLog(1.0L)));
}

TEST(CorrectlyRoundedLog, OfTheValuesOutsideItsDomain) {
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_TRUE(SameBits(inf, CorrectlyRoundedLog(inf)));
    for (const long double x :
         {-inf, -1.0L, -0.0L, 0.0L, std::numeric_limits<long double>::quiet_NaN()})
        EXPECT_TRUE(std::isnan(CorrectlyRoundedLog(x))) << x;
}

TEST(CorrectlyRoundedExp, AgreesWithMpfr) {
    std::vector<long double> arguments = RandomArguments(3, 200'000, -70, 13, true);
    for (const long double x : RandomArguments(4, 100'000, -8, 3, true)) arguments.push_back(x);
    const long double ln2 = 0.693147180559945309417232121458176568L;
    for (int k = -16447; k <= 16384; k += 7) {
        // Results next to a power of two, on both sides.
        for (int steps = -3; steps <= 3; ++steps) arguments.push_back(Nudged(k * ln2, steps));
    }
    // The overflow threshold, the subnormal range and its end, and the edge of e^x = 1.
    for (const long double edge : {11356.5234062941439488L, -11355.137111933024058L,
                                   -11399.4985314888605581L, 0x1p-70L, -0x1p-70L}) {
        for (int steps = -50; steps <= 50; ++steps) arguments.push_back(Nudged(edge, steps));
    }
    for (int i = 0; i < 2000; ++i) arguments.push_back(-11355 - i * 0.0223L);
    for (const long double x : arguments) {
        if (x > 11357 || x < -11400) continue;
        ASSERT_TRUE(Agrees("exp", x, ReferenceExp(x), CorrectlyRoundedExp(x)));
    }
    EXPECT_TRUE(SameBits(1.0L, CorrectlyRoundedExp(0.0L)));
    EXPECT_TRUE(SameBits(1.0L, CorrectlyRoundedExp(-0.0L)));
    EXPECT_TRUE(std::isinf(CorrectlyRoundedExp(11357.0L)));
    EXPECT_TRUE(SameBits(0.0L, CorrectlyRoundedExp(-11400.5L)));
}

TEST(SlowEvaluations, AgreeWithMpfr) {
    for (const long double x : RandomArguments(5, 20'000, -16445, 16383, false)) {
        if (x == 1) continue;
        ASSERT_TRUE(Agrees("slow ln", x, ReferenceLog(x), LogBySlowEvaluation(x)));
    }
    for (const long double x : RandomArguments(6, 20'000, -70, 13, true)) {
        if (x > 11357 || x < -11400) continue;
        ASSERT_TRUE(Agrees("slow exp", x, ReferenceExp(x), ExpBySlowEvaluation(x)));
    }
}

}  // namespace

namespace {

// |exact - computed| of the fast exponential before its rounding, in units of its last bit
// (2^-128 of 1 + S), measured with MPFR at 400 bits; -1 where the fast evaluation hands over.
double FastExpError(long double x) {
    const auto value =
        decybel::detail::FastExpBeforeRounding(decybel::testing_support::ExtendedOf(x));
    if (!value) return -1;
    mpfr_t exact, computed;
    mpfr_inits2(400, exact, computed, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(exact, x, MPFR_RNDN);
    mpfr_exp(exact, exact, MPFR_RNDN);
    mpfr_mul_2si(exact, exact, 128 - value->scale, MPFR_RNDN);
    mpfr_set_ui(computed, 1, MPFR_RNDN);
    mpfr_mul_2ui(computed, computed, 64, MPFR_RNDN);
    mpfr_add_ui(computed, computed, static_cast<unsigned long>(value->sum >> 64), MPFR_RNDN);
    mpfr_mul_2ui(computed, computed, 64, MPFR_RNDN);
    mpfr_add_ui(computed, computed, static_cast<unsigned long>(value->sum), MPFR_RNDN);
    mpfr_sub(exact, exact, computed, MPFR_RNDN);
    const double error = std::fabs(mpfr_get_d(exact, MPFR_RNDN));
    mpfr_clears(exact, computed, static_cast<mpfr_ptr>(nullptr));
    return error;
}

TEST(FastExp, StaysWithinItsErrorBoundAtTheWorstArguments) {
    // The error grows with r, the argument reduced to [0, ln2/256): it is largest just below
    // each multiple of ln2/256, and there above all for small negative arguments, whose result
    // 2^-1 × (1 + S) has S nearest 1.
    std::mt19937_64 random(20261222);
    std::vector<long double> arguments;
    for (int exponent = -70; exponent <= -9; ++exponent)
        for (int i = 0; i < 2000; ++i)
            arguments.push_back(-std::ldexp(
                static_cast<long double>(random() | (std::uint64_t{1} << 63)), exponent - 63));
    const long double step = 0.693147180559945309417232121458176568L / 256;
    for (int k = -2000; k <= 2000; ++k)
        for (int i = 1; i <= 20; ++i) arguments.push_back(k * step - i * std::ldexp(step, -20));
    double worst = 0;
    long double worstArgument = 0;
    for (const long double x : arguments) {
        const double error = FastExpError(x);
        if (error > worst) {
            worst = error;
            worstArgument = x;
        }
    }
    // The bound that FastExp's comment derives; measured here: 6.53 units. (Cut after r^9, the
    // series erred by up to 3,961,805 units here, 2^21.92, against the 2^22 its test allows.)
    constexpr double kBound = 7.29;
    EXPECT_LT(worst, kBound) << "at " << std::hexfloat << worstArgument;
    EXPECT_GT(worst, 1.0);  // the measurement itself works
}

}  // namespace
