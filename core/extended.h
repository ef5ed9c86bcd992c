// The 80-bit extended format that every level is computed in: the x87 unit's own long double
// where the compiler has one (GCC and Clang on x86 and x86-64, MinGW-w64), and elsewhere a type
// of the core's own that gives the same bits (core/soft_extended.h). Building with
// DECYBEL_SOFT_EXTENDED takes the software type on x86 too, to test it and to measure it there.
//
// The core uses both through the same operators and the few functions below, nothing else: no
// library routine of long double, whose results differ between C libraries anyway.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/bit_cast.h"

#if defined(DECYBEL_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#define DECYBEL_EXTENDED_IN_SOFTWARE 1
#include "core/soft_extended.h"
#endif

namespace decybel {

#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
using Extended = SoftExtended;
#else
using Extended = long double;
#endif
static_assert(std::numeric_limits<Extended>::digits == 64);

// The fields of the x87 format: sign and 15-bit biased exponent, and the 64-bit significand with
// its integer bit.
struct ExtendedFields {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)

constexpr Extended ExtendedFromFields(ExtendedFields fields) {
    return SoftExtended::FromFields((fields.signAndExponent & 0x8000) != 0,
                                    fields.signAndExponent & 0x7FFF, fields.significand);
}
constexpr ExtendedFields FieldsOf(Extended x) { return {x.SignAndExponent(), x.Significand()}; }
constexpr bool IsNaN(Extended x) { return x.IsNaN(); }
constexpr bool IsInfinite(Extended x) { return x.IsInfinite(); }
constexpr bool SignBit(Extended x) { return x.Negative(); }

#else

namespace extended_detail {
// The memory image of a long double: the 10 bytes of the format, then padding to its size.
struct Image {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    unsigned char padding[sizeof(long double) - 10];
};
static_assert(sizeof(Image) == sizeof(long double));
}  // namespace extended_detail

constexpr Extended ExtendedFromFields(ExtendedFields fields) {
    return BitCast<long double>(
        extended_detail::Image{fields.significand, fields.signAndExponent, {}});
}
inline ExtendedFields FieldsOf(Extended x) {
    const auto image = BitCast<extended_detail::Image>(x);
    return {image.signAndExponent, image.significand};
}
inline bool IsNaN(Extended x) { return std::isnan(x); }
inline bool IsInfinite(Extended x) { return std::isinf(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }

#endif

}  // namespace decybel
