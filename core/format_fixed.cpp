// Number display: a level or a share as the text of a result field.
//
// The rounding works on decimal text, not on binary values: the double's exact expansion is first
// carried to 18 significant digits (ties to even), and those digits are then rounded to the
// places shown, halves away from zero. So a share of exactly 12.5 % shows " 13" and a level of
// 0.25 dB shows "  0.3", where printf's ties-to-even would show " 12" and "  0.2". The text is
// built here, so the decimal mark is a point whatever the process's locale.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <system_error>

#include "core/number_text.h"

namespace decybel {

namespace {

constexpr int kSignificantDigits = 18;

// From this magnitude up a value is shown as " 1.0E+0300": fixed notation would run to dozens of
// digits that no field can hold.
constexpr double kExponentFormFrom = 0x1p120;

// The magnitude's first 18 significant digits, correctly rounded ties to even, and its decimal
// exponent: magnitude ~ d0.d1d2...d17 x 10^exponent. Zero gives 18 zeros and exponent 0.
struct Digits {
    std::array<char, kSignificantDigits> digit;
    int exponent;
};

Digits SignificantDigits(double magnitude) {
    // "d.ddddddddddddddddde+ddd": exact and locale-free.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    Digits digits{};
    digits.digit[0] = text[0];
    for (int i = 1; i < kSignificantDigits; ++i) digits.digit[i] = text[i + 1];
    const char* exponentText = text + kSignificantDigits + 2;  // after "e"
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, result.ptr, digits.exponent);
    return digits;
}

void PadInFront(std::string& text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
}

// " 1.0E+0300": sign position, two significant digits rounded half up at the third, a
// four-digit exponent; ten characters.
std::string ExponentForm(bool negative, const Digits& digits) {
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
        text[i] = static_cast<char>('0' + magnitude % 10);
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
    const Digits digits = SignificantDigits(magnitude);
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
        return index >= 0 && index < kSignificantDigits ? digits.digit[index] : '0';
    };

    std::string text;
    text.reserve(static_cast<std::size_t>(integerCount) + static_cast<std::size_t>(decimals) + 3);
    if (negative) text += '-';
    text += '0';  // room for a carry out of the highest place
    const std::size_t firstPlace = text.size();
    for (int k = integerCount - 1; k >= -decimals; --k) text += digitAt(pointIndex - 1 - k);

    // Halves away from zero on the 18 digits: the first digit dropped decides alone.
    if (digitAt(pointIndex + decimals) >= '5') {
        std::size_t i = text.size();
        while (text[--i] == '9') text[i] = '0';
        ++text[i];
    }
    if (text[firstPlace - 1] == '0') text.erase(firstPlace - 1, 1);
    if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
    PadInFront(text, width);
    return text;
}

}  // namespace decybel
