// Reference model of the two number conversions: typed text to number (exact decimal value
// rounded once to extended) and number to display text (exact decimal expansion of the double).
#pragma once

#include <string>
#include <string_view>

#include "tests/reference/outcome.h"

namespace refmodel {

struct ParsedNumber {
    Outcome outcome = Outcome::Ok;  // Ok or ConvertError
    long double value = 0;          // when Ok
};

// The typed-number grammar with `separator` as the decimal mark, checked here on its own.
ParsedNumber ParseNumber(std::string_view text, char separator);

struct StoredNumber {
    Outcome outcome = Outcome::Ok;  // Ok, ConvertError or Overflow
    double value = 0;               // when Ok
};

// What the change handling of an input field stores for `text`: the parsed value rounded to a
// double, or the error that leaves the stored value alone.
StoredNumber StoreNumber(std::string_view text, char separator);

// The exponent form's two digits are rounded half up at the third digit; this chooses whether
// that third digit is read after the carry to 18 significant digits or from the exact expansion.
enum class ExponentDigits { AfterCarry, Exact };

std::string FormatFixed(double value, int width, int decimals,
                        ExponentDigits exponent_digits = ExponentDigits::AfterCarry);

}  // namespace refmodel
