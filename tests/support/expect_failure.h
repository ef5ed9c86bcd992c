// Checks a call that must fail: the exact class and message, and, for a floating-point failure,
// that the status flags are clear when the error arrives, so that the next calculation starts
// from a clean state.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>
#include <type_traits>

#include "core/errors.h"
#include "core/internal/fp_checks.h"

namespace decybel::testing_support {

// A flag left over from earlier work, as a calculation leaves inexact behind.
inline void RaiseLeftoverFlag() {
#if defined(FE_INEXACT)
    std::feraiseexcept(FE_INEXACT);
#endif
#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
    SoftExtended::RaiseFlags(kFlagInexact);
#endif
}

// Whether overflow, division by zero or invalid is raised, on the unit or the software type.
inline bool ErrorFlagRaised() {
#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
    if (SoftExtended::TestFlags(kFlagOverflow | kFlagDivideByZero | kFlagInvalid) != 0) return true;
#endif
#if defined(FE_OVERFLOW) && defined(FE_DIVBYZERO) && defined(FE_INVALID)
    return std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID) != 0;
#else
    return false;  // WebAssembly keeps no flags
#endif
}

template <class E>
void ExpectFailure(const std::function<void()>& call, const std::string& message) {
    RaiseLeftoverFlag();  // a flag left over from earlier work must go too
    EXPECT_THROW(
        {
            try {
                call();
            } catch (const E& error) {
                EXPECT_EQ(error.Message(), message);
                if constexpr (std::is_base_of_v<EMathError, E>) {
                    EXPECT_FALSE(detail::AnyStatusFlag()) << "status flags left set";
                }
                throw;
            }
        },
        E);
    detail::ClearStatusFlags();
}

// Where a table names the expected failure.
using FailureCheck = void (*)(const std::function<void()>&, const std::string&);

// The message of EConvertError for a typed text.
inline std::string NotANumber(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

}  // namespace decybel::testing_support
