// Equality of stored numbers bit for bit: the sign of zero and the last place count.
#pragma once

#include <cstring>

#include "core/extended.h"

namespace decybel::testing_support {

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The 80 bits of an x87 extended value; the padding of long double does not count.
inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

#if defined(DECYBEL_EXTENDED_IN_SOFTWARE)
inline bool SameBits(Extended a, Extended b) {
    const ExtendedFields x = FieldsOf(a), y = FieldsOf(b);
    return x.signAndExponent == y.signAndExponent && x.significand == y.significand;
}
#endif

}  // namespace decybel::testing_support
