// The rounding test of the correctly rounded ln and exp: a value computed to within a known error
// of the exact one is rounded to extended only where the whole interval of that error rounds
// the same way, the exact value included.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/internal/extended_bits.h"
#include "core/internal/fixed_point.h"

namespace decybel::detail {

// W × 2^binaryScale, within `error` units of W's last bit of the exact value, rounded to
// extended, ties to even; nothing when W ± error holds a midpoint between two neighbouring
// extended values. With error 0 it always rounds.
template <std::size_t L>
inline std::optional<Extended> RoundIfDecided(const Words<L>& w, int binaryScale,
                                              std::uint64_t error, bool negative) {
    const int length = BitLength(w);
    const int lastPlace = std::max(length - 64 + binaryScale, kExtendedSubnormalLastPlace);
    const int dropped = lastPlace - binaryScale;
    // Fewer bits below the significand and the error could reach the next binade's midpoints.
    if (dropped < 8) return std::nullopt;
    if (dropped - 1 > 64 * static_cast<int>(L)) return negative ? -Extended(0) : Extended(0);

    Words<L + 1> low{};
    const Words<L> lowBits = LowBits(w, dropped);
    std::copy(lowBits.begin(), lowBits.end(), low.begin());
    const Words<L + 1> half = Shifted<L + 1>(1, dropped - 1);
    Words<L + 1> errorWords{};
    errorWords[0] = error;
    Words<L + 1> lowPlusError = low;
    AddTo(lowPlusError, errorWords);
    Words<L + 1> halfPlusError = half;
    AddTo(halfPlusError, errorWords);

    std::uint64_t significand = BitsFrom(w, dropped);
    bool up;
    if (Less(halfPlusError, low)) {
        up = true;
    } else if (Less(lowPlusError, half)) {
        up = false;
    } else if (error == 0) {
        up = (significand & 1) != 0;  // an exact midpoint: to even
    } else {
        return std::nullopt;
    }
    int place = lastPlace;
    if (up && ++significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++place;
    }
    if ((significand >> 63) != 0 && place + 63 > kExtendedMaxExponent)
        return negative ? -std::numeric_limits<Extended>::infinity()
                        : std::numeric_limits<Extended>::infinity();
    return ExtendedFromParts(negative, significand, place);
}

// A NaN: the fast evaluations' answer when their rounding test fails.
inline constexpr Extended kUndecided = std::numeric_limits<Extended>::quiet_NaN();

// The same for the fast evaluations' three words (an integer word on two fraction words), in
// 128-bit arithmetic, with kUndecided for nothing; a subnormal or overflowing result goes the
// general way.
[[gnu::always_inline]] inline Extended RoundNormalIfDecided(const Words<3>& w, int binaryScale,
                                                            std::uint64_t error, bool negative) {
    const Uint128 fraction = (static_cast<Uint128>(w[1]) << 64) | w[0];
    int dropped;
    std::uint64_t significand;
    Uint128 low;
    if (w[2] != 0) {
        const int integerBits = 64 - __builtin_clzll(w[2]);
        dropped = 64 + integerBits;
        significand = w[2] << (64 - integerBits);
        if (dropped < 128) {
            significand |= static_cast<std::uint64_t>(fraction >> dropped);
            low = fraction & ((static_cast<Uint128>(1) << dropped) - 1);
        } else {
            low = fraction;
        }
    } else {
        const int length =
            fraction >> 64 != 0 ? 128 - __builtin_clzll(w[1]) : 64 - __builtin_clzll(w[0] | 1);
        dropped = length - 64;
        // The error must stay below a quarter of the last place of the binade below.
        if (dropped < 26) return kUndecided;
        significand = static_cast<std::uint64_t>(fraction >> dropped);
        low = fraction & ((static_cast<Uint128>(1) << dropped) - 1);
    }
    int place = binaryScale + dropped;
    if (place < kExtendedSubnormalLastPlace || place + 63 > kExtendedMaxExponent - 1)
        return RoundIfDecided(w, binaryScale, error, negative).value_or(kUndecided);
    const Uint128 half = static_cast<Uint128>(1) << (dropped - 1);
    if (low > half && low - half > error) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++place;
        }
    } else if (!(low < half && half - low > error)) {
        return kUndecided;
    }
    return ExtendedFromParts(negative, significand, place);
}

}  // namespace decybel::detail
