// The natural logarithm and the exponential of an extended value, correctly rounded to extended
// (to nearest, ties to even), computed in integer arithmetic of the program's own: the same bits
// on every platform, whatever the C library's logl and expl would give.
#pragma once

#include <optional>

#include "core/internal/fixed_point.h"
#include "core/levels.h"

namespace decybel::detail {

// ln x for x > 0; ln 1 is +0, and ln(+infinity) is +infinity, as IEEE 754 and every logl have
// it (no level routine passes an infinity: each rounds to double first, where it overflows). A
// NaN, zero or a negative x, -infinity included, is the caller's to refuse: this returns a NaN.
Extended CorrectlyRoundedLog(Extended x);

// e^x; +infinity beyond the extended range, a subnormal value or +0 below it. A NaN gives a NaN.
Extended CorrectlyRoundedExp(Extended x);

// The slow evaluations alone, in four words, for finite x: what the two above fall back on for
// the rare argument that the fast rounding test cannot round. For the tests.
Extended LogBySlowEvaluation(Extended x);  // x > 0, x != 1
Extended ExpBySlowEvaluation(Extended x);  // 2^-70 <= |x| <= 11400

// The fast evaluation of e^x before its rounding test, for the tests that measure its error:
// e^x is near (2^128 + sum) × 2^(scale - 128). Nothing where 1 + sum / 2^128 reaches 2, which
// goes the slow way. For 2^-70 <= |x| <= 11357.
struct FastExpValue {
    Uint128 sum;
    int scale;
};
std::optional<FastExpValue> FastExpBeforeRounding(Extended x);

}  // namespace decybel::detail
