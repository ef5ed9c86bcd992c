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

}  // namespace decybel::detail
