// Number texts at the edge of the program: typed input follows the regional decimal separator,
// displayed results always use a point. Neither depends on the C library's locale.
#pragma once

#include <string>
#include <string_view>

#include "core/levels.h"

namespace decybel {

// The first character of the user's regional decimal separator; the window keeps it current.
extern char DecimalSeparator;

// [blanks] [+|-] digits [DecimalSeparator digits] [(E|e) [+|-] digits] [blanks], blanks being
// spaces only and at least one digit or separator in the mantissa; an empty exponent is 0.
// Returns the value rounded to extended. EConvertError "'<text>' is not a valid floating point
// value" for any other text and for a value beyond the extended range. Linear in the length.
Extended ParseNumber(std::string_view text);

// Fixed notation with `decimals` places, rounded halves away from zero after carrying the value
// to 18 significant digits; "-" whenever the sign bit is set; blanks in front up to `width`,
// never cut. From 2^120 up: the 10-character exponent form " 1.0E+0300" (blanks in front only
// for a width above 10). Never fails; an infinity or a NaN, which no calculation passes, shows
// as "INF", "-INF" or "NAN".
std::string FormatFixed(double value, int width, int decimals);

}  // namespace decybel
