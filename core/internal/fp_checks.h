// Floating-point checks of the calculation core. The three failures of the level arithmetic are
// found by testing operands and results, never by hardware traps: a trap would not survive the
// window's event loop. Every failure leaves the status flags clear, so the next keystroke's
// calculation starts from a clean floating-point state.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/levels.h"

namespace decybel::detail {

// Clears the status flags: the unit's and, with the software extended type, that type's own.
inline void ClearStatusFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
    SoftExtended::ClearFlags();
#endif
}

// Whether any status flag is raised, of the unit or of the software extended type.
inline bool AnyStatusFlag() {
#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
    if (SoftExtended::TestFlags() != 0) return true;
#endif
    return std::fetestexcept(FE_ALL_EXCEPT) != 0;
}

// Clears the status flags that the failing step may have raised, then throws E.
template <class E>
[[noreturn, gnu::noinline, gnu::cold]] void RaiseMathError() {
    ClearStatusFlags();
    throw E();
}

// An extended value rounded to the nearest double, ties to even. A value whose rounding leaves
// the double range is EOverflow; one too small silently becomes subnormal or zero.
inline double RoundToDouble(Extended value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) RaiseMathError<EOverflow>();
    return rounded;
}

// The x87 unit computes at the precision and rounding of its control word, which belongs to the
// thread: Windows starts threads at 53-bit precision, and a library may leave any setting behind.
// While one of these lives, the unit computes as every level needs, at 64-bit precision rounding
// to nearest; the caller's control word comes back when it ends, on an error too. Each entry
// point of the core holds one; one nested in another only reads the control word. The software
// type has no such state.
class ExtendedArithmetic {
public:
#if (defined(__i386__) || defined(__x86_64__)) && !defined(DECYBEL_EXTENDED_IN_SOFTWARE)
    ExtendedArithmetic() {
        asm volatile("fnstcw %0" : "=m"(callers_) : : "memory");
        // Precision control (bits 8 and 9) 11: 64 bits; rounding control (10 and 11) 00: nearest.
        const std::uint16_t wanted = static_cast<std::uint16_t>((callers_ & ~0x0F00u) | 0x0300u);
        changed_ = wanted != callers_;
        if (changed_) asm volatile("fldcw %0" : : "m"(wanted) : "memory");
    }
    ~ExtendedArithmetic() {
        if (changed_) asm volatile("fldcw %0" : : "m"(callers_) : "memory");
    }

private:
    std::uint16_t callers_;
    bool changed_;
#else
    ExtendedArithmetic() {}  // NOLINT(modernize-use-equals-default): no unused-variable warning
#endif
public:
    ExtendedArithmetic(const ExtendedArithmetic&) = delete;
    ExtendedArithmetic& operator=(const ExtendedArithmetic&) = delete;
};

}  // namespace decybel::detail
