// Equality of stored numbers bit for bit: the sign of zero and the last place count.
#pragma once

#include <cstring>

namespace decybel::testing_support {

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The 80 bits of an x87 extended value; the padding of long double does not count.
inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace decybel::testing_support
