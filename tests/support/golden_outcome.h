// How the golden cases (tests/data/golden_cases.txt) code what a routine of the level arithmetic
// did: its outcome as one letter, and an out-parameter that it never wrote as one NaN. Shared by
// the native test (tests/core/golden_cases_test.cpp) and the page's module, which node runs
// against the same file (web/levels_binding.cpp).
#pragma once

#include <cstdint>

#include "core/errors.h"

namespace decybel {

// Out-parameters start as this NaN, which no routine writes.
inline constexpr std::uint64_t kUnwritten = 0x7ff8dec1be100001ULL;

// 'o' when `call` returned, else the failure it raised: 'v' overflow, 'z' division by zero,
// 'i' invalid operation.
template <class Call>
char OutcomeOf(Call&& call) {
    try {
        call();
    } catch (const EOverflow&) {
        return 'v';
    } catch (const EZeroDivide&) {
        return 'z';
    } catch (const EInvalidOp&) {
        return 'i';
    }
    return 'o';
}

}  // namespace decybel
