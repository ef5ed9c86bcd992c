#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/bit_cast.h"
#include "core/internal/decimal_digits.h"
#include "core/number_text.h"
#if defined(DECYBEL_REFERENCE_MODEL)
#include "tests/reference/reference_number_text.h"
#endif
#include "tests/support/field_text_cases.h"
#include "tests/support/polish_locale.h"

namespace decybel {
namespace {

using FormatCase = testing_support::FieldTextCase;

void ExpectTexts(const FormatCase* begin, const FormatCase* end) {
    for (const FormatCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c->value << " (" << c->width << ", "
                                        << c->decimals << ")");
        EXPECT_EQ(FormatFixed(c->value, c->width, c->decimals), c->text);
    }
}

using testing_support::kFieldTexts;

TEST(FormatFixedTest, FieldTexts) { ExpectTexts(std::begin(kFieldTexts), std::end(kFieldTexts)); }

TEST(FormatFixedTest, HalvesGoAwayFromZero) {
    const FormatCase cases[] = {
        {0.5, 3, 0, "  1"},      {1.5, 3, 0, "  2"},      {2.5, 3, 0, "  3"},
        {-2.5, 3, 0, " -3"},     {-0.5, 3, 0, " -1"},     {9.5, 3, 0, " 10"},
        {0.125, 5, 2, " 0.13"},  {-0.375, 5, 2, "-0.38"}, {999.95, 5, 1, "1000.0"},
        {0.35, 5, 1, "  0.3"},  // held below 0.35 by more than 18 digits can show
        {1.0005, 5, 3, "1.000"}, {5e-324, 5, 1, "  0.0"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatFixedTest, EighteenDigitsDecideFirst) {
    const FormatCase cases[] = {
        // Exact ties at the 18th digit go to even there, and only then are the places rounded:
        // .625 becomes .62, where rounding the expansion itself would give .63.
        {1125899906842623.625, 5, 2, "1125899906842623.62"},
        {1125899906842623.875, 5, 2, "1125899906842623.88"},
        {1125899906842623.125, 5, 2, "1125899906842623.12"},
        // Held below a half by less than the 18th digit shows: rounds as the half.
        {1000.005, 5, 2, "1000.01"},  // 1000.00499999999999545...
        {0.0195, 5, 3, "0.020"},      // 0.0194999999999999999722...
        // Digits past the 18th show as zeros; a carry at the 18th runs through.
        {0x1p60, 5, 1, "1152921504606846980.0"},
        {0x1p70, 5, 1, "1180591620717411300000.0"},
        {0x1.fffffffffffffp119, 5, 1, "1329227995784915730000000000000000000.0"},
        {-0x1.fffffffffffffp119, 3, 0, "-1329227995784915730000000000000000000"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatFixedTest, SignAndWidth) {
    const FormatCase cases[] = {
        {-0.0, 5, 1, " -0.0"},   {-0.0, 3, 0, " -0"},    {-0.4999, 3, 0, " -0"},
        {6.0, 8, 2, "    6.00"}, {6.0, 0, 0, "6"},       {-1234.56, 5, 1, "-1234.6"},
        {100.0, 3, 0, "100"},    {1000.0, 3, 0, "1000"}, {7.0, -4, 1, "7.0"},
        {2.0, 1, -1, "2"},  // a negative count of places shows none
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatFixedTest, ExponentFormFromTwoToThe120) {
    const FormatCase cases[] = {
        {0x1p120, 5, 1, " 1.3E+0036"},
        {-0x1p120, 5, 1, "-1.3E+0036"},
        {0x1p120, 3, 0, " 1.3E+0036"},
        {-1e300, 5, 1, "-1.0E+0300"},
        {9.96e300, 5, 1, " 1.0E+0301"},  // 9.96 rounds up to 10.0
        {9.95e300, 5, 1, " 9.9E+0300"},  // held below 9.95 at 18 digits
        {1.25e300, 5, 1, " 1.3E+0300"},  // half up at the third digit
        {std::numeric_limits<double>::max(), 5, 1, " 1.8E+0308"},
        {1e300, 12, 1, "   1.0E+0300"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

#if defined(DECYBEL_REFERENCE_MODEL)
// Where the 18 digits take the short route; outside, the exact expansion gives them.
constexpr double kIntegerRouteFrom = 1e-5;
constexpr double kIntegerRouteBelow = 0x1p120;
#endif

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define DECYBEL_TO_CHARS_OF_DOUBLE 1
// The 18 digits by std::to_chars ("d.ddddddddddddddddde+ddd"), which is exact: a check of both
// routes that shares no code with them, where the C++ library has it.
detail::DecimalDigits DigitsByToChars(double magnitude) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, detail::kDisplayDigits - 1)
                         .ptr;
    detail::DecimalDigits digits{};
    digits.digit[0] = text[0];
    for (int i = 1; i < detail::kDisplayDigits; ++i)
        digits.digit[static_cast<std::size_t>(i)] = text[i + 1];
    const char* exponentText = text + detail::kDisplayDigits + 2;  // after the "e"
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, digits.exponent);
    return digits;
}
#endif

::testing::AssertionResult SameDigits(const detail::DecimalDigits& expected,
                                      const detail::DecimalDigits& actual, double magnitude) {
    const std::string e(expected.digit.begin(), expected.digit.end());
    const std::string a(actual.digit.begin(), actual.digit.end());
    if (e == a && expected.exponent == actual.exponent) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << std::hexfloat << magnitude << ": expected " << e << "e" << expected.exponent << ", got "
         << a << "e" << actual.exponent;
    return ::testing::AssertionFailure() << text.str();
}

// Both routes to the 18 digits against each other and against std::to_chars: random magnitudes
// of every binade from 2^-30 to 2^121 and of the whole range, and the places where such a route
// goes wrong (ties at the 18th digit, 19-digit scalings, powers of two and of ten and their
// neighbours, the subnormals and the ends of the range). Magnitudes outside the short route are
// also held, as displayed, against the reference model.
TEST(FormatFixedTest, EighteenDigitsAgreeWithTheExactText) {
    std::vector<double> magnitudes = {1e-5,
                                      7e-6,
                                      1.0,
                                      0.1,
                                      0.25,
                                      61.55,
                                      1125899906842623.625,
                                      1125899906842623.125,
                                      1e18,
                                      1e19,
                                      0x1p119,
                                      0x1p120,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      5e-324,
                                      1e-323,
                                      0.0};
    for (int k = -6; k <= 37; ++k) {
        const double power = std::pow(10.0, k);
        magnitudes.insert(magnitudes.end(),
                          {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)});
    }
    for (int k = -30; k <= 121; ++k) {
        const double power = std::ldexp(1.0, k);
        magnitudes.insert(magnitudes.end(), {power, std::nextafter(power, 0.0)});
    }
    std::mt19937_64 random(20261221);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t exponent = 1023 - 30 + random() % 152;
        magnitudes.push_back(BitCast<double>((exponent << 52) | (random() >> 12)));
    }
    for (int i = 0; i < 3'000; ++i) {  // the whole range, subnormals included
        magnitudes.push_back(BitCast<double>((random() % 2047) << 52 | (random() >> 12)));
    }
    for (int i = 0; i < 20'000; ++i) {  // three binary places after 16 integer digits: ties
        magnitudes.push_back(1e15 + static_cast<double>(random() % 125'899'906'842'624) +
                             static_cast<double>(random() % 8) / 8);
    }
    for (const double magnitude : magnitudes) {
        const detail::DecimalDigits expansion = detail::DecimalDigitsByExpansion(magnitude);
#if defined(DECYBEL_TO_CHARS_OF_DOUBLE)
        ASSERT_TRUE(SameDigits(DigitsByToChars(magnitude), expansion, magnitude));
#endif
        ASSERT_TRUE(SameDigits(expansion, detail::DecimalDigitsOf(magnitude), magnitude));
#if defined(DECYBEL_REFERENCE_MODEL)
        if (magnitude < kIntegerRouteFrom || magnitude >= kIntegerRouteBelow) {
            // Places enough to show all 18 digits of the smallest.
            const int places = magnitude < kIntegerRouteFrom ? 30 : 1;
            ASSERT_EQ(FormatFixed(magnitude, 5, places),
                      refmodel::FormatFixed(magnitude, 5, places))
                << std::hexfloat << magnitude;
        }
#endif
    }
}

TEST(FormatFixedTest, WordsForValuesNoCalculationGives) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {inf, 5, 1, "  INF"},
        {-inf, 3, 0, "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), 5, 1, "  NAN"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(FormatFixedTest, AlwaysWritesAPoint) {
    // A GUI toolkit sets the process's locale from the environment; pl_PL's decimal point is a
    // comma, and the field must still show a point.
    const testing_support::PolishLocale locale;
    if (!locale.active) GTEST_SKIP() << locale.kName << " missing";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    ExpectTexts(std::begin(kFieldTexts), std::end(kFieldTexts));
}

}  // namespace
}  // namespace decybel
