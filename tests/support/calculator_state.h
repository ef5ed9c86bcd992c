// The calculator's program-wide state as the program starts, for a test that begins afresh, and
// gtest's printing of what a calculation shows.
#pragma once

#include <ostream>

#include "core/calculator.h"
#include "core/number_text.h"

namespace decybel {

namespace testing_support {

inline void ResetCalculatorState() {
    CalcMode = kModeNone;
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 0.0;
    ResultValue = Share1 = Share2 = Share3 = Share4 = 0.0;
    DecimalSeparator = '.';
}

}  // namespace testing_support

// Found by gtest through the argument's namespace.
inline void PrintTo(const ShownTexts& shown, std::ostream* os) {
    *os << "{result \"" << shown.result << '"';
    if (shown.shares) {
        for (const auto& share : *shown.shares) *os << ", share \"" << share << '"';
    }
    *os << '}';
}

}  // namespace decybel
