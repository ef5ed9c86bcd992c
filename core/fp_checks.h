// Floating-point checks of the calculation core. The three failures of the level arithmetic are
// found by testing operands and results, never by hardware traps: a trap would not survive the
// window's event loop. Every failure leaves the status flags clear, so the next keystroke's
// calculation starts from a clean floating-point state.
#pragma once

#include <cfenv>
#include <cmath>

#include "core/errors.h"
#include "core/levels.h"

namespace decybel::detail {

// Clears the status flags that the failing step may have raised, then throws E.
template <class E>
[[noreturn, gnu::noinline, gnu::cold]] void RaiseMathError() {
    std::feclearexcept(FE_ALL_EXCEPT);
    throw E();
}

// An extended value rounded to the nearest double, ties to even. A value whose rounding leaves
// the double range is EOverflow; one too small silently becomes subnormal or zero.
inline double RoundToDouble(Extended value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) RaiseMathError<EOverflow>();
    return rounded;
}

}  // namespace decybel::detail
