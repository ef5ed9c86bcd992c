// The texts of the result field (width 5, 1 decimal) and of the share fields (3, 0) as the user
// sees them, one table for both formatters: the core's and the reference model's.
#pragma once

#include <cfloat>

namespace decybel::testing_support {

struct FieldTextCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

inline constexpr FieldTextCase kFieldTexts[] = {
    {6.020599913279613, 5, 1, "  6.0"},  // 10 lg 4
    {61.55, 5, 1, " 61.5"},              // held slightly below 61.55
    {0.25, 5, 1, "  0.3"},
    {99.96, 5, 1, "100.0"},
    {1234.56, 5, 1, "1234.6"},
    {-14.0, 5, 1, "-14.0"},
    {-0.04, 5, 1, " -0.0"},
    {0.0, 5, 1, "  0.0"},
    {-0.0, 5, 1, " -0.0"},
    {1e20, 5, 1, "100000000000000000000.0"},
    {1e300, 5, 1, " 1.0E+0300"},
    {-1e300, 3, 0, "-1.0E+0300"},
    {25.0, 3, 0, " 25"},
    {12.5, 3, 0, " 13"},
    {0.4999, 3, 0, "  0"},
    {99.6, 3, 0, "100"},
    {20.24999999999996, 5, 1, " 20.2"},
    {-0.05, 5, 1, " -0.1"},  // held slightly above 0.05 in magnitude
    {60.00001302881492, 5, 1, " 60.0"},
    {33.33332222, 3, 0, " 33"},
    {1e-7, 3, 0, "  0"},
    // About the place where the fixed notation gives way to the exponent.
    {0x1p120, 5, 1, " 1.3E+0036"},
    {0x1.fffffffffffffp119, 5, 1, "1329227995784915730000000000000000000.0"},
    {9.96e36, 5, 1, " 1.0E+0037"},
    {DBL_MAX, 5, 1, " 1.8E+0308"},
    {0x1p100, 5, 1, "1267650600228229400000000000000.0"},
};

}  // namespace decybel::testing_support
