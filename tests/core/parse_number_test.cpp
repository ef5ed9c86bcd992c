#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#if !defined(_WIN32)
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and locale_t are POSIX
#endif
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/internal/extended_bits.h"
#include "core/number_text.h"
#include "tests/support/expect_failure.h"
#include "tests/support/extended_values.h"
#include "tests/support/polish_locale.h"

namespace decybel {
namespace {

using Limits = std::numeric_limits<Extended>;
using testing_support::ExtendedOf;
using testing_support::SameExtended;

// Each test states the separator it types with and leaves the program's default behind.
class ParseNumberTest : public ::testing::Test {
protected:
    void TearDown() override { DecimalSeparator = '.'; }
};

// Runs ParseNumber and returns the message of its EConvertError, or nothing when it succeeds.
std::optional<std::string> Rejection(const std::string& text) {
    try {
        ParseNumber(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return std::nullopt;
}

// The C library's own reading of a text in the "C" locale: glibc's strtold_l on Linux, the
// MinGW-w64 runtime's strtold on Windows. Both round correctly, and neither shares code with the
// core's conversion.
Extended CLibraryValue(const std::string& text) {
#if defined(_WIN32)
    return ExtendedOf(std::strtold(text.c_str(), nullptr));
#else
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    return ExtendedOf(strtold_l(text.c_str(), nullptr, classic));
#endif
}

using testing_support::NotANumber;

struct SeparatorCase {
    std::string_view text;
    std::optional<Extended> withPoint;  // nothing: not a number
    std::optional<Extended> withComma;
};

using namespace std::string_view_literals;
constexpr std::nullopt_t no = std::nullopt;
const SeparatorCase kSeparatorCases[] = {
    {"0", ExtendedOf(0.0L), ExtendedOf(0.0L)},
    {"61.5", ExtendedOf(61.5L), no},
    {"61,5", no, ExtendedOf(61.5L)},
    {" 61.5 ", ExtendedOf(61.5L), no},
    {"  61,5   ", no, ExtendedOf(61.5L)},
    {"+7", ExtendedOf(7.0L), ExtendedOf(7.0L)},
    {"-3", -ExtendedOf(3.0L), -ExtendedOf(3.0L)},
    {"007", ExtendedOf(7.0L), ExtendedOf(7.0L)},
    {"61.", ExtendedOf(61.0L), no},
    {"61,", no, ExtendedOf(61.0L)},
    {".5", ExtendedOf(0.5L), no},
    {"-,5", no, -ExtendedOf(0.5L)},
    {".", ExtendedOf(0.0L), no},
    {",", no, ExtendedOf(0.0L)},
    {"1e2", ExtendedOf(100.0L), ExtendedOf(100.0L)},
    {"2.5E-1", ExtendedOf(0.25L), no},
    {"2,5E-1", no, ExtendedOf(0.25L)},
    {"1e", ExtendedOf(1.0L), ExtendedOf(1.0L)},
    {"1E+", ExtendedOf(1.0L), ExtendedOf(1.0L)},
    {".e7", ExtendedOf(0.0L), no},
    {"0.1", ExtendedOf(0.1L), no},
    {"1e-400", ExtendedOf(1e-400L), ExtendedOf(1e-400L)},
    {"1e400", ExtendedOf(1e400L), ExtendedOf(1e400L)},
    {"1e5000", no, no},
    {"", no, no},
    {"   ", no, no},
    {"-", no, no},
    {"+", no, no},
    {"e5", no, no},
    {"1,000.5", no, no},
    {"1 000", no, no},
    {"1 e5", no, no},
    {"0x10", no, no},
    {"--1", no, no},
    {"+-1", no, no},
    {"1e5e5", no, no},
    {"1e2.5", no, no},
    {"1.2.3", no, no},
    {"inf", no, no},
    {"nan", no, no},
    {"1\t", no, no},
    {"\t1", no, no},
    {"1\n", no, no},
    {"\xA0"
     "1",
     no, no},  // a no-break space is no blank

    {"2,5e-7", no, ExtendedOf(2.5e-7L)},
    // The sign of zero is kept.
    {"-0", -ExtendedOf(0.0L), -ExtendedOf(0.0L)},
    {"-0.000", -ExtendedOf(0.0L), no},
    {"-.", -ExtendedOf(0.0L), no},
    {"-0e999999", -ExtendedOf(0.0L), -ExtendedOf(0.0L)},
    {"-1e-5000", -ExtendedOf(0.0L), -ExtendedOf(0.0L)},
    {"-1e-99999999999999", -ExtendedOf(0.0L), -ExtendedOf(0.0L)},
    {"0e-999999", ExtendedOf(0.0L), ExtendedOf(0.0L)},
    // Blanks, a tab and a NUL stay in the message exactly as typed.
    {"\t", no, no},
    {"  61.5 x  ", no, no},
    {" 1 000 ", no, no},
    {"7\0"sv, no, no},
    // The edges of the extended range.
    {"1.18973149535723176505e4932", Limits::max(), no},  // just below the rounding threshold
    {"1.18973149535723176506e4932", no, no},             // just above: rounds to infinity
    {"-1.18973149535723176506e4932", no, no},
    {"1.8225997659412373012e-4951", ExtendedOf(0.0L),
     no},  // just below half the smallest subnormal
    {"1.8225997659412373013e-4951", Limits::denorm_min(), no},
    {"3.3621031431120935063e-4932", Limits::min(), no},
};

// Every row under both separators.
void ExpectEveryTextUnderBothSeparators() {
    for (const char separator : {'.', ','}) {
        DecimalSeparator = separator;
        for (const SeparatorCase& c : kSeparatorCases) {
            const std::string text(c.text);
            SCOPED_TRACE(std::string("separator '") + separator + "', text '" + text + "'");
            const std::optional<Extended>& expected = separator == '.' ? c.withPoint : c.withComma;
            if (expected) {
                EXPECT_TRUE(SameExtended(*expected, ParseNumber(text)));
            } else {
                EXPECT_EQ(Rejection(text), NotANumber(text));
            }
        }
    }
}

TEST_F(ParseNumberTest, TextsUnderBothSeparators) { ExpectEveryTextUnderBothSeparators(); }

// The decimal digits of odd * 5^power: with "e-<power>" appended, the text of odd * 2^-power.
std::string DigitsOfOddOverPowerOfTwo(std::uint64_t oddHigh, std::uint64_t oddLow, int power) {
    __extension__ using Wide = unsigned __int128;
    constexpr std::uint32_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs;  // base 10^9, least significant first
    for (Wide odd = (static_cast<Wide>(oddHigh) << 64) | oddLow; odd != 0; odd /= kBase) {
        limbs.push_back(static_cast<std::uint32_t>(odd % kBase));
    }
    auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
    };
    for (; power >= 13; power -= 13) multiply(1'220'703'125);  // 5^13
    for (; power > 0; --power) multiply(5);
    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits += std::string(9 - part.size(), '0') + part;
    }
    return digits;
}

TEST_F(ParseNumberTest, RoundsCorrectlyAtTheLongestMidpoints) {
    // Midpoints between neighbouring extended values of the lowest normal binade, significands
    // m and m + 1 near 2^64: their exact texts have about 11,515 significant digits, the most of
    // any midpoint. A tie goes to the even significand; anything beyond it, however far out in
    // the digits, decides the direction.
    constexpr int kPower = 16446;
    const std::string padding(100'000, '0');
    for (const std::uint64_t m : {0xFFFF'FFFF'FFFF'FFFEull, 0xFFFF'FFFF'FFFF'FFFDull}) {
        SCOPED_TRACE(m);
        const std::uint64_t odd = 2 * m + 1;  // 2m + 1 below 2^65: high word 1
        const std::string midpoint = DigitsOfOddOverPowerOfTwo(1, odd, kPower);
        ASSERT_GT(midpoint.size(), 11'510u);
        const Extended below = detail::ExtendedFromParts(false, m, -16445);
        const Extended above = detail::ExtendedFromParts(false, m + 1, -16445);
        const Extended even = m % 2 == 0 ? below : above;

        EXPECT_TRUE(SameExtended(even, ParseNumber(midpoint + "e-" + std::to_string(kPower))));
        EXPECT_TRUE(SameExtended(above, ParseNumber(midpoint + padding + "1e-" +
                                                    std::to_string(kPower + padding.size() + 1))));
        std::string justBelow = midpoint;
        justBelow.back() = static_cast<char>(justBelow.back() - 1);  // the digits end in 5
        justBelow += std::string(padding.size(), '9');
        EXPECT_TRUE(SameExtended(
            below, ParseNumber(justBelow + "e-" + std::to_string(kPower + padding.size()))));
    }
}

TEST_F(ParseNumberTest, TiesToEvenAmongTheSubnormals) {
    // Exact midpoints odd × 2^-16446 between subnormals k and k + 1 (in units of the smallest),
    // up to the one below the smallest normal value, where the carry makes a normal value.
    constexpr int kPower = 16446;
    const struct {
        std::uint64_t odd;
        std::uint64_t expectedUnits;
    } cases[] = {
        {1, 0},                                                // half the smallest subnormal: to 0
        {3, 2},                                                // between 1 and 2: to 2
        {5, 2},                                                // between 2 and 3: to 2
        {0xFFFF'FFFF'FFFF'FFFFull, 0x8000'0000'0000'0000ull},  // 2^63 - 1/2: the smallest normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.odd);
        const std::string text =
            DigitsOfOddOverPowerOfTwo(0, c.odd, kPower) + "e-" + std::to_string(kPower);
        const Extended expected = detail::ExtendedFromParts(false, c.expectedUnits, -16445);
        EXPECT_TRUE(SameExtended(expected, ParseNumber(text)));
        EXPECT_TRUE(SameExtended(-expected, ParseNumber("-" + text)));
    }
    // Just above the midpoint between 2 and 3: to 3.
    EXPECT_TRUE(SameExtended(
        3 * Limits::denorm_min(),
        ParseNumber(DigitsOfOddOverPowerOfTwo(0, 5, kPower) + "1e-" + std::to_string(kPower + 1))));
}

TEST_F(ParseNumberTest, TextsOfAMegabyte) {
    constexpr std::size_t kMegabyte = 1 << 20;
    std::string digits(kMegabyte, '0');
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = static_cast<char>('1' + i % 9);

    // 0.123456789123456789... is 123456789 / 999999999 = 13717421 / 111111111 but for less than
    // 10^-1048576, far too little to move the rounding of a fraction with that denominator; the
    // x87 division of the two exact integers rounds it once.
    EXPECT_TRUE(SameExtended(Extended(13717421) / Extended(111111111), ParseNumber("0." + digits)));

    EXPECT_TRUE(
        SameExtended(ExtendedOf(0.123456789123456789123456789L),
                     ParseNumber("0." + digits.substr(0, 27) + std::string(kMegabyte, '0'))));
    EXPECT_TRUE(SameExtended(ExtendedOf(7.0L), ParseNumber(std::string(kMegabyte, '0') + "7")));
    EXPECT_TRUE(SameExtended(ExtendedOf(1.0L), ParseNumber("1" + std::string(kMegabyte, '0') +
                                                           "e-" + std::to_string(kMegabyte))));
    EXPECT_TRUE(SameExtended(ExtendedOf(1.0L), ParseNumber("0." + std::string(kMegabyte, '0') +
                                                           "1e" + std::to_string(kMegabyte + 1))));
    EXPECT_TRUE(
        SameExtended(ExtendedOf(100000.0L), ParseNumber("1e" + std::string(kMegabyte, '0') + "5")));
    EXPECT_TRUE(SameExtended(ExtendedOf(0.0L), ParseNumber("1e-" + std::string(kMegabyte, '9'))));

    for (const std::string& text :
         {digits, digits + "x", " " + digits + " 1", "1e" + std::string(kMegabyte, '9'),
          "1e" + std::string(kMegabyte, '0') + "5x"}) {
        const std::optional<std::string> message = Rejection(text);
        ASSERT_TRUE(message.has_value()) << text.substr(0, 20);
        EXPECT_EQ(*message, NotANumber(text));
    }
}

TEST_F(ParseNumberTest, AgreesWithTheCLibraryOnShortTexts) {
    // Random well-formed texts that the C library's converter reads the same way.
    std::mt19937 random(20261221);
    auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    auto digits = [&](int count) {
        std::string run;
        for (int i = 0; i < count; ++i) run += static_cast<char>('0' + pick(10));
        return run;
    };
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        if (pick(3) == 0) text += pick(2) == 0 ? '-' : '+';
        text += digits(1 + pick(pick(2) == 0 ? 12 : 25));
        if (pick(2) == 0) text += '.' + digits(pick(pick(2) == 0 ? 12 : 25));
        if (pick(2) == 0) {
            text += pick(2) == 0 ? 'e' : 'E';
            if (pick(2) == 0) text += pick(2) == 0 ? '-' : '+';
            text += std::to_string(pick(2) == 0 ? pick(40) : pick(5000));
        }
        const Extended expected = CLibraryValue(text);
        if (IsInfinite(expected)) continue;
        ASSERT_TRUE(SameExtended(expected, ParseNumber(text))) << text;
    }
}

TEST_F(ParseNumberTest, IgnoresTheCLocale) {
    // Entry follows DecimalSeparator alone.
    const testing_support::PolishLocale locale;
    if (!locale.active) GTEST_SKIP() << locale.kName << " missing";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    ExpectEveryTextUnderBothSeparators();
}

}  // namespace
}  // namespace decybel
