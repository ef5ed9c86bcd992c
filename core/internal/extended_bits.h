// An extended value put together from its sign, its 64-bit significand and the place of that
// significand's last bit, by writing the x87 format's fields (the same on every platform).
// The conversions and the logarithm and exponential round their exact results themselves; this
// only stores what they decided, so no library routine can round a second time.
#pragma once

#include <bit>
#include <cstdint>

#include "core/levels.h"

namespace decybel::detail {

// Biased exponent of the x87 format, and the last place of its smallest subnormal (2^-16445).
inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxExponent = 16383;
inline constexpr int kExtendedMinExponent = -16382;
inline constexpr int kExtendedSubnormalLastPlace = kExtendedMinExponent - 63;

// (-1)^negative × significand × 2^lastPlace, where the significand either has its top bit set
// (a normal value, lastPlace + 63 from -16382 to 16383) or lastPlace is that of the subnormals.
// The caller has rounded and range-checked the value; a zero significand gives a signed zero.
inline Extended ExtendedFromParts(bool negative, std::uint64_t significand, int lastPlace) {
    std::uint16_t field = 0;
    if ((significand >> 63) != 0)
        field = static_cast<std::uint16_t>(lastPlace + 63 + kExtendedBias);
    if (negative) field |= 0x8000;
    return ExtendedFromFields({field, significand});
}

// A finite nonzero extended value as (-1)^negative × significand × 2^lastPlace with the
// significand's top bit set, subnormal values normalized.
struct ExtendedParts {
    bool negative;
    std::uint64_t significand;
    int lastPlace;
};

inline ExtendedParts ExtendedPartsOf(Extended value) {
    const ExtendedFields fields = FieldsOf(value);
    ExtendedParts parts{};
    parts.significand = fields.significand;
    parts.negative = (fields.signAndExponent & 0x8000) != 0;
    const int biased = fields.signAndExponent & 0x7FFF;
    parts.lastPlace = (biased == 0 ? 1 : biased) - kExtendedBias - 63;
    const int leading = std::countl_zero(parts.significand);
    parts.significand <<= leading;
    parts.lastPlace -= leading;
    return parts;
}

}  // namespace decybel::detail
