// The exact decimal expansion of a binary floating-point number (every such number has a finite
// one), with GMP's integers.
#pragma once

#include <mpfr.h>

#include <string>

namespace refmodel {

// |x| = 0.digits * 10^point; digits has no leading or trailing zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    long point = 0;
};

Decimal ExactDecimal(mpfr_srcptr x);  // x finite
Decimal ExactDecimal(double x);

// "0.<digits>e<point>" in MPFR's syntax, or "0" for zero; the sign is dropped.
std::string MpfrText(const Decimal& d);

}  // namespace refmodel
