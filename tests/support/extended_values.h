// Extended values for the tests: from and to the platform's long double, which is the x87 format
// itself on x86, a 128-bit quad on 64-bit ARM and under WebAssembly. A quad holds every extended
// value exactly, so the way back is exact; the way there rounds to nearest, ties to even, once
// from the quad (a literal or the C library's strtold has already rounded to 113 bits, which
// moves the extended result only for a value within 2^-113 of an extended midpoint).
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "core/extended.h"

namespace decybel::testing_support {

inline Extended ExtendedOf(long double x) {
#if LDBL_MANT_DIG == 64
    ExtendedFields fields{};
    std::memcpy(&fields.significand, &x, 8);
    std::memcpy(&fields.signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return ExtendedFromFields(fields);
#else
    const bool negative = std::signbit(x);
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (std::isnan(x))
        return ExtendedFromFields({static_cast<std::uint16_t>(sign | 0x7FFF), 0xC000000000000000});
    if (std::isinf(x) || std::fabs(x) >= std::ldexp(1.0L, 16384))
        return ExtendedFromFields({static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000});
    if (x == 0) return ExtendedFromFields({sign, 0});
    int exponent = 0;
    std::frexp(std::fabs(x), &exponent);  // |x| in [2^(exponent-1), 2^exponent)
    const int lastPlace = std::max(exponent - 64, -16445);
    const long double units = std::ldexp(std::fabs(x), -lastPlace);  // exact: below 2^64
    long double whole = std::floor(units);
    const long double rest = units - whole;
    auto significand = static_cast<std::uint64_t>(whole);
    int place = lastPlace;
    if (rest > 0.5L || (rest == 0.5L && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++place;
        }
    }
    if ((significand >> 63) == 0) return ExtendedFromFields({sign, significand});  // subnormal
    if (place + 63 > 16383)
        return ExtendedFromFields({static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000});
    return ExtendedFromFields(
        {static_cast<std::uint16_t>(sign | (place + 63 + 16383)), significand});
#endif
}

inline long double LongDoubleOf(Extended x) {
#if LDBL_MANT_DIG == 64
    const ExtendedFields fields = FieldsOf(x);
    long double value = 0;
    std::memcpy(&value, &fields.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &fields.signAndExponent, 2);
    return value;
#else
    const ExtendedFields fields = FieldsOf(x);
    const bool negative = (fields.signAndExponent & 0x8000) != 0;
    const int biased = fields.signAndExponent & 0x7FFF;
    long double magnitude;
    if (biased == 0x7FFF) {
        magnitude = (fields.significand << 1) == 0 ? HUGE_VALL : NAN;
    } else {
        magnitude = std::ldexp(static_cast<long double>(fields.significand),
                               (biased == 0 ? 1 : biased) - 16383 - 63);
    }
    return negative ? -magnitude : magnitude;
#endif
}

// The fields in hexadecimal and the value, for failure messages.
inline std::string Describe(Extended x) {
    const ExtendedFields fields = FieldsOf(x);
    std::ostringstream text;
    text << std::hex << fields.signAndExponent << ':' << fields.significand << " (" << std::hexfloat
         << LongDoubleOf(x) << ')';
    return text.str();
}

// Equal as values and in the sign of zero.
inline ::testing::AssertionResult SameExtended(Extended expected, Extended actual) {
    if (expected == actual && SignBit(expected) == SignBit(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << Describe(expected) << ", got " << Describe(actual);
}

}  // namespace decybel::testing_support
