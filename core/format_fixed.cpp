// Number display: a level or a share as the text of a result field.
//
// The rounding works on decimal text, not on binary values: the double's exact expansion is first
// carried to 18 significant digits (ties to even), and those digits are then rounded to the
// places shown, halves away from zero. So a share of exactly 12.5 % shows " 13" and a level of
// 0.25 dB shows "  0.3", where printf's ties-to-even would show " 12" and "  0.2". The text is
// built here, so the decimal mark is a point whatever the process's locale.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "core/internal/decimal_digits.h"
#include "core/number_text.h"

namespace decybel {

namespace {

using detail::DecimalDigits;
using detail::kDisplayDigits;

// From this magnitude up a value is shown as " 1.0E+0300": fixed notation would run to dozens of
// digits that no field can hold.
constexpr double kExponentFormFrom = 0x1p120;

void PadInFront(std::string& text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
}

// " 1.0E+0300": sign position, two significant digits rounded half up at the third, a
// four-digit exponent; ten characters.
std::string ExponentForm(bool negative, const DecimalDigits& digits) {
    int leading = (digits.digit[0] - '0') * 10 + (digits.digit[1] - '0');
    int exponent = digits.exponent;
    if (digits.digit[2] >= '5') ++leading;
    if (leading == 100) {
        leading = 10;
        ++exponent;
    }
    std::string text(10, ' ');
    text[0] = negative ? '-' : ' ';
    text[1] = static_cast<char>('0' + leading / 10);
    text[2] = '.';
    text[3] = static_cast<char>('0' + leading % 10);
    text[4] = 'E';
    text[5] = exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    for (int i = 9; i >= 6; --i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    return text;
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
    const bool negative = std::signbit(value);
    if (!std::isfinite(value)) {
        // No calculation lets an infinity or a NaN reach a field; should one come, it shows as
        // a word rather than as a wrong number.
        std::string text = std::isnan(value) ? "NAN" : negative ? "-INF" : "INF";
        PadInFront(text, width);
        return text;
    }
    if (decimals < 0) decimals = 0;
    const double magnitude = std::fabs(value);
    const DecimalDigits digits = detail::DecimalDigitsOf(magnitude);
    if (magnitude >= kExponentFormFrom) {
        std::string text = ExponentForm(negative, digits);
        PadInFront(text, width);
        return text;
    }

    // The places shown run from 10^(integerCount - 1) down to 10^-decimals; the place 10^k holds
    // significant digit pointIndex - 1 - k, where pointIndex counts the significant digits
    // before the point (zero or negative for a magnitude below 1).
    const int pointIndex = digits.exponent + 1;
    const int integerCount = pointIndex > 1 ? pointIndex : 1;
    auto digitAt = [&](int index) {
        return index >= 0 && index < kDisplayDigits ? digits.digit[static_cast<std::size_t>(index)]
                                                    : '0';
    };

    // Written right to left into room for everything, carry and blanks included; the unused
    // front is dropped at the end. A field text stays within the string's own small buffer.
    const std::size_t places =
        static_cast<std::size_t>(integerCount) + static_cast<std::size_t>(decimals);
    const std::size_t room = std::max<std::size_t>(places + (decimals > 0) + 2,
                                                   width > 0 ? static_cast<std::size_t>(width) : 0);
    std::string text(room, ' ');
    std::size_t at = room;
    // Halves away from zero on the 18 digits: the first digit dropped decides alone.
    bool carry = digitAt(pointIndex + decimals) >= '5';
    for (int k = -decimals; k < integerCount; ++k) {
        if (k == 0 && decimals > 0) text[--at] = '.';
        char digit = digitAt(pointIndex - 1 - k);
        if (carry) {
            carry = digit == '9';
            digit = carry ? '0' : static_cast<char>(digit + 1);
        }
        text[--at] = digit;
    }
    if (carry) text[--at] = '1';
    if (negative) text[--at] = '-';
    const std::size_t length = room - at;
    const std::size_t shown = width > 0 && static_cast<std::size_t>(width) > length
                                  ? static_cast<std::size_t>(width)
                                  : length;
    text.erase(0, room - shown);
    return text;
}

}  // namespace decybel
