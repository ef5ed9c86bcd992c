/*
 * Reads typed text into an extended value and writes a double as fixed or exponent text, working
 * on decimal digit strings so that each rounding is explicit. Parsing collects the digits and one
 * decimal exponent, then leaves the single rounding to FromDecimal; storing rounds that result
 * again, to a double. Formatting expands the double exactly, carries it to 18 digits and rounds
 * those once more at the requested place.
 */
#include "tests/reference/reference_number_text.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "tests/reference/binary_formats.h"
#include "tests/reference/exact_decimal.h"

namespace refmodel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The typed value in extended, or nothing when the text is no number (its grammar, or a value
// beyond the extended range).
std::optional<Fp> ParseExtended(std::string_view text, char separator) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    // The postfix step moves past the sign in the same expression that reads it.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t int_begin = i;
    while (i < n && IsDigit(text[i])) ++i;
    const std::string_view int_digits = text.substr(int_begin, i - int_begin);
    std::string_view frac_digits;
    bool has_separator = false;
    if (i < n && text[i] == separator) {
        has_separator = true;
        const std::size_t frac_begin = ++i;
        while (i < n && IsDigit(text[i])) ++i;
        frac_digits = text.substr(frac_begin, i - frac_begin);
    }
    // A lone separator is accepted and gives 0, while text such as "e5" or "-" is refused.
    if (int_digits.empty() && !has_separator) return std::nullopt;
    // Saturated: any exponent this large decides over- or underflow on its own.
    constexpr long long kExponentCap = 1'000'000'000'000LL;
    // An exponent mark with no digits after it leaves this at 0, so "1e" and "1e+" both read as 1.
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        while (i < n && IsDigit(text[i])) {
            // The cap is applied after each digit, so the product stays near 10^13 at most and
            // cannot overflow.
            exponent = std::min(kExponentCap, exponent * 10 + (text[i] - '0'));
            ++i;
        }
        if (exponent_negative) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    // Whatever the grammar did not consume, such as a tab, a second separator or a suffix, makes
    // the whole text invalid.
    if (i != n) return std::nullopt;

    std::string significant;
    significant.reserve(int_digits.size() + frac_digits.size());
    significant.append(int_digits);
    significant.append(frac_digits);
    // Leading zeros must go before the point is computed from the length. "61.5" gives 615 and
    // point 3 + 0 - 1 = 2, and ".05" gives 5 and point 1 - 2 = -1.
    const std::size_t first = significant.find_first_not_of('0');
    Fp value(Format::Extended);
    if (first != std::string::npos) {
        significant.erase(0, first);
        // value = 0.<significant> * 10^point
        const long long point = static_cast<long long>(significant.size()) + exponent -
                                static_cast<long long>(frac_digits.size());
        if (point - 1 > 4932) return std::nullopt;  // at least 10^4933: beyond extended
        if (point >= -4952) {                       // else below 10^-4952: rounds to 0
            value = FromDecimal("0." + significant + "e" + std::to_string(point), Format::Extended);
            // Catches values with a permitted exponent that still round past the largest extended
            // number.
            if (value.IsInf()) return std::nullopt;
        }
    }
    // The sign is applied last and to zero as well, so "-0" keeps it.
    if (negative) mpfr_neg(value.raw(), value.raw(), MPFR_RNDN);
    return value;
}

// Rounds 0.digits * 10^point up by one unit in the last kept digit.
void Increment(std::string& digits, long& point) {
    // The carry runs from the last digit to the front: 999 with point 2 becomes 000, then 100 with
    // point 3.
    for (std::size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    // With no digits kept, the unit is 10^point, which is 0.1 * 10^(point + 1).
    if (digits.empty()) digits = "1";
    ++point;
}

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// The carry to 18 significant digits, ties to even.
Decimal CarryTo18Digits(Decimal d) {
    constexpr std::size_t kDigits = 18;
    if (d.digits.size() <= kDigits) return d;
    // The dropped digits are examined before the resize below removes them.
    const char dropped = d.digits[kDigits];
    const bool beyond = d.digits.size() > kDigits + 1;  // the expansion ends in a non-zero digit
    const bool odd = (d.digits[kDigits - 1] - '0') % 2 == 1;
    const bool up = dropped > '5' || (dropped == '5' && (beyond || odd));
    d.digits.resize(kDigits);
    if (up) Increment(d.digits, d.point);
    StripTrailingZeros(d.digits);
    return d;
}

// Only ever lengthens the text; one wider than the field is returned whole.
std::string PadFront(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string ExponentForm(const Decimal& d) {
    std::string digits = d.digits;
    // Short expansions are filled with zeros, so the three digits read below exist.
    digits.resize(3, '0');
    long point = d.point;
    // Two digits are kept and the third decides. For 9.96e36 that is 99 + 1 = 100, which becomes
    // 10 with the exponent raised to 37.
    int two = (digits[0] - '0') * 10 + (digits[1] - '0') + (digits[2] >= '5' ? 1 : 0);
    if (two == 100) {
        two = 10;
        ++point;
    }
    char exponent[24];  // room for any long
    std::snprintf(exponent, sizeof exponent, "%04ld", point - 1);
    std::string text = d.negative ? "-" : " ";
    text += static_cast<char>('0' + two / 10);
    text += '.';
    text += static_cast<char>('0' + two % 10);
    // The plus sign is fixed because the caller comes here only from 2^120 up, where the decimal
    // exponent is at least 36.
    text += "E+";
    text += exponent;
    return text;
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text, char separator) {
    const std::optional<Fp> value = ParseExtended(text, separator);
    if (!value) return {Outcome::ConvertError, 0};
    return {Outcome::Ok, value->ToLongDouble()};
}

StoredNumber StoreNumber(std::string_view text, char separator) {
    const std::optional<Fp> value = ParseExtended(text, separator);
    if (!value) return {Outcome::ConvertError, 0};
    const Fp stored = Convert(*value, Format::Double);
    // A number can fit extended and not a double: "1e400" parses but is Overflow here, while
    // "1e-400" is stored as 0.
    if (stored.IsInf()) return {Outcome::Overflow, 0};
    return {Outcome::Ok, stored.ToDouble()};
}

std::string FormatFixed(double value, int width, int decimals, ExponentDigits exponent_digits) {
    const Decimal exact = ExactDecimal(value);
    const Decimal carried = CarryTo18Digits(exact);
    if (std::fabs(value) >= std::ldexp(1.0, 120))
        return PadFront(ExponentForm(exponent_digits == ExponentDigits::Exact ? exact : carried),
                        width);

    if (decimals < 0) decimals = 0;
    std::string digits = carried.digits;
    long point = carried.point;
    // Halves away from zero at `decimals` places: the first dropped digit decides alone.
    const long keep = point + decimals;
    // The value is below a tenth of the last shown place and rounds to 0; the cast in the next
    // branch needs a count that is not negative.
    if (keep < 0) {
        digits.clear();
    } else if (static_cast<std::size_t>(keep) < digits.size()) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) Increment(digits, point);
    }
    // Positions outside the stored digits read as 0, which supplies both the zeros after the point
    // of a small number and the tail of a large one.
    auto digit_at = [&](long k) {
        return k >= 0 && static_cast<std::size_t>(k) < digits.size()
                   ? digits[static_cast<std::size_t>(k)]
                   : '0';
    };
    // The sign comes from the value before rounding, so -0.04 with one decimal shows as -0.0.
    std::string text = exact.negative ? "-" : "";
    if (digits.empty() || point <= 0) {
        text += '0';
    } else {
        for (long k = 0; k < point; ++k) text += digit_at(k);
    }
    if (digits.empty()) point = 0;
    if (decimals > 0) {
        text += '.';
        for (long k = point; k < point + decimals; ++k) text += digits.empty() ? '0' : digit_at(k);
    }
    return PadFront(text, width);
}

}  // namespace refmodel
