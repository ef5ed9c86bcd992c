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

namespace decybel::testing_support {

template <class E>
void ExpectFailure(const std::function<void()>& call, const std::string& message) {
    std::feraiseexcept(FE_INEXACT);  // a flag left over from earlier work must go too
    EXPECT_THROW(
        {
            try {
                call();
            } catch (const E& error) {
                EXPECT_EQ(error.Message(), message);
                if constexpr (std::is_base_of_v<EMathError, E>) {
                    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "status flags left set";
                }
                throw;
            }
        },
        E);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Where a table names the expected failure.
using FailureCheck = void (*)(const std::function<void()>&, const std::string&);

// The message of EConvertError for a typed text.
inline std::string NotANumber(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

}  // namespace decybel::testing_support
