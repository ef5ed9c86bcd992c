// The natural logarithm and the exponential of an extended value, correctly rounded to extended
// (to nearest, ties to even), computed in integer arithmetic of the program's own: the same bits
// on every platform, whatever the C library's logl and expl would give.
#pragma once

#include "core/levels.h"

namespace decybel::detail {

// ln x for x > 0 (finite); ln 1 is +0. A NaN, an infinity, zero or a negative x is the caller's
// to refuse: this returns a NaN for them.
Extended CorrectlyRoundedLog(Extended x);

// e^x; +infinity beyond the extended range, a subnormal value or +0 below it. A NaN gives a NaN.
Extended CorrectlyRoundedExp(Extended x);

// The slow evaluations alone, in four words, for finite x: what the two above fall back on for
// the rare argument that the fast rounding test cannot round. For the tests.
Extended LogBySlowEvaluation(Extended x);  // x > 0, x != 1
Extended ExpBySlowEvaluation(Extended x);  // 2^-70 <= |x| <= 11400

}  // namespace decybel::detail
