// Number entry: the text of an input field to an extended value.
//
// The grammar is checked here, character by character: the C library's converters accept texts
// that a sound level field must reject (tabs, "inf", "nan", hexadecimal) and follow the process's
// locale, which a GUI toolkit changes at start. Only after the text has passed is its value
// computed, correctly rounded to extended: a short text by one exact multiplication or division,
// any other by an exact conversion of a bounded normalized copy of its digits in integer
// arithmetic, which gives the same bits on every platform.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/internal/decimal_to_extended.h"
#include "core/internal/fp_checks.h"
#include "core/number_text.h"

namespace decybel {

char DecimalSeparator = '.';

namespace {

// Every exact midpoint between two neighbouring extended values, subnormal ones included, has at
// most 11,515 significant decimal digits (the odd multiples of 2^-16446 just below 2^-16381).
// Digits after the first 11,520 therefore cannot move the value across a midpoint; they only
// tell whether it lies above the digits kept, which one nonzero digit in their place tells as
// well. So a pasted block of any length converts exactly like its bounded copy.
constexpr std::size_t kKeptDigits = 11520;

// The value is 0.d1d2d3... x 10^exponent with d1 nonzero. From 10^5000 up it is far beyond the
// extended range (about 1.19e4932); below 10^-5000 it is far below half the smallest subnormal
// (about 1.8e-4951), so it rounds to zero. Neither needs the exact conversion.
constexpr std::int64_t kExponentLimit = 5000;

// Typed exponents saturate here: far beyond kExponentLimit, and far from the int64 limits even
// after the digit position of a text of any length is added.
constexpr std::int64_t kExponentSaturation = 1'000'000'000;

// Up to 19 digits make an integer below 2^64, exact in extended; the powers of ten up to 10^27
// are exact too (5^27 < 2^64). A product or quotient of the two is then one correctly rounded
// operation (the x87 unit at the 64-bit precision, rounding to nearest, that the core sets, or
// the software type that does the same), which spares the exact conversion on what a keystroke
// typically brings.
constexpr std::size_t kShortDigits = 19;
constexpr std::int64_t kExactPowers = 27;
constexpr auto kPowersOfTen = [] {
    std::array<Extended, kExactPowers + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Room for the kept digits and a sticky digit.
constexpr std::size_t kBufferSize = kKeptDigits + 1;

[[noreturn, gnu::noinline, gnu::cold]] void Reject(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    // Like every failure of the core: the next keystroke starts from clear status flags.
    detail::ClearStatusFlags();
    throw EConvertError(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Extended ParseNumber(std::string_view text) {
    const detail::ExtendedArithmetic arithmetic;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;

    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const integerBegin = p;
    while (p != end && IsDigit(*p)) ++p;
    const char* const integerEnd = p;
    const char* fractionBegin = p;
    const char* fractionEnd = p;
    bool separator = false;
    if (p != end && *p == DecimalSeparator) {
        separator = true;
        ++p;
        fractionBegin = p;
        while (p != end && IsDigit(*p)) ++p;
        fractionEnd = p;
    }
    if (integerBegin == integerEnd && !separator) Reject(text);

    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        for (; p != end && IsDigit(*p); ++p) {
            if (exponent < kExponentSaturation) exponent = exponent * 10 + (*p - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) Reject(text);

    // The first significant digit fixes the decimal position of the value.
    const char* first = integerBegin;
    while (first != integerEnd && *first == '0') ++first;
    std::int64_t position = integerEnd - first;
    if (first == integerEnd) {
        first = fractionBegin;
        while (first != fractionEnd && *first == '0') ++first;
        if (first == fractionEnd) return negative ? -Extended(0) : Extended(0);
        position = -(first - fractionBegin);
    }
    const std::int64_t decimalExponent = position + exponent;
    if (decimalExponent > kExponentLimit) Reject(text);
    if (decimalExponent < -kExponentLimit) return negative ? -Extended(0) : Extended(0);

    // The significant digits without the separator, then the exponent of their last digit.
    char buffer[kBufferSize];
    std::size_t kept = 0;
    bool cut = false;
    auto copyRun = [&](const char* from, const char* to) {
        for (; from != to; ++from) {
            if (kept < kKeptDigits) {
                buffer[kept++] = *from;
            } else if (*from != '0') {
                cut = true;
                return;
            }
        }
    };
    if (first < integerEnd) {
        copyRun(first, integerEnd);
        if (!cut) copyRun(fractionBegin, fractionEnd);
    } else {
        copyRun(first, fractionEnd);
    }
    if (!cut && kept <= kShortDigits) {
        const std::int64_t scale = decimalExponent - static_cast<std::int64_t>(kept);
        if (scale >= -kExactPowers && scale <= kExactPowers) {
            std::uint64_t integer = 0;
            for (std::size_t i = 0; i < kept; ++i)
                integer = integer * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
            const auto exact = static_cast<Extended>(integer);
            const Extended value = scale >= 0
                                       ? exact * kPowersOfTen[static_cast<std::size_t>(scale)]
                                       : exact / kPowersOfTen[static_cast<std::size_t>(-scale)];
            return negative ? -value : value;
        }
    }
    std::size_t digits = kept;
    if (cut) buffer[digits++] = '1';
    const Extended value = detail::DecimalToExtended(
        std::string_view(buffer, digits), decimalExponent - static_cast<std::int64_t>(digits));
    if (IsInfinite(value)) Reject(text);
    return negative ? -value : value;
}

}  // namespace decybel
