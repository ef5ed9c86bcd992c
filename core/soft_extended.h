// The 80-bit extended format of the x87 unit in integer arithmetic, for processors whose compiler
// gives long double another format (64-bit ARM: a 128-bit quad; WebAssembly: a software quad).
// The levels must come out with the same bits there as on x86, so every operation here gives what
// the x87 unit gives under the core's control word (64-bit precision, to nearest, ties to even,
// every exception masked): the same value, the same infinity on overflow, the same subnormal on
// underflow, the same NaN, and the same status flags, kept in a word of this thread's own.
//
// The format as the x87 unit holds it: a sign, a 15-bit biased exponent and a 64-bit significand
// with an explicit integer bit; a zero exponent field holds the subnormals (integer bit clear) and
// the zeros, a full one the infinities (significand 2^63) and the NaNs (quiet when bit 62 is set).
// Only these encodings are made. Of the others, which FromFields can hold: a pseudo-denormal
// (integer bit set under a zero exponent field) is taken as the value it denotes, that of exponent
// field 1, as the unit takes it; an unnormal (integer bit clear above a zero field, a pseudo-zero
// among them), a pseudo-infinity and a pseudo-NaN (clear under a full field) are refused as the
// unit has refused them since the 80387: invalid, and the indefinite NaN for a result.
//
// The special cases, operation by operation ("indefinite" is the negative quiet NaN that the unit
// answers an invalid operation with; x a finite value other than zero):
//
//   a + b, a - b   a NaN          the NaN made quiet (of two, see PropagateNaN); invalid if
//                                 either is signaling
//                  +inf + -inf    indefinite, invalid (a - b: infinities of the same sign)
//                  inf and x      that infinity
//                  0 + 0          -0 when both are -0, else +0; x - x gives +0 too
//                  0 and x        x, exactly
//   a * b          a NaN          as for the sum
//                  inf * 0        indefinite, invalid
//                  inf * x        infinity of the product's sign
//                  0 * x          zero of the product's sign
//   a / b          a NaN          as for the sum
//                  inf/inf, 0/0   indefinite, invalid
//                  inf/x, x/0     infinity of the quotient's sign; x/0 raises division by zero
//                  x/inf, 0/x     zero of the quotient's sign
//   any of these   subnormals     exact as operands; a result that is tiny after rounding and
//                                 inexact raises underflow and inexact, one that overflows
//                                 overflow and inexact (and is infinite), any other inexact one
//                                 inexact
//   ==, !=         a NaN          unequal; invalid only if one is signaling (quiet comparison)
//   <, <=, >, >=   a NaN          false, invalid (signaling comparison)
//                  -0 and +0      equal
//   -a             anything       only the sign changes, no flag
//   from double    a NaN          the NaN, quiet; invalid if it was signaling
//                  subnormal      exact, a normal extended value
//   to double      a NaN          its top bits of significand, quiet; invalid if signaling
//                  inf, 0         the same
//                  beyond max     infinity, overflow and inexact
//                  below min      subnormal or zero: underflow and inexact when tiny and inexact
//   from integer   any            exact, no flag (up to 64 bits)
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/bit_cast.h"

namespace decybel {

// The status flags, at the places of the x87 status word (and of FE_INVALID and the others in
// the x86 C libraries).
inline constexpr unsigned kFlagInvalid = 0x01;
inline constexpr unsigned kFlagDivideByZero = 0x04;
inline constexpr unsigned kFlagOverflow = 0x08;
inline constexpr unsigned kFlagUnderflow = 0x10;
inline constexpr unsigned kFlagInexact = 0x20;
inline constexpr unsigned kAllFlags =
    kFlagInvalid | kFlagDivideByZero | kFlagOverflow | kFlagUnderflow | kFlagInexact;

namespace soft_extended_detail {

__extension__ using Uint128 = unsigned __int128;

inline constexpr int kBias = 16383;
inline constexpr int kMinExponent = -16382;  // of the integer bit of the smallest normal value
inline constexpr int kMaxExponent = 16383;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The flags raised since they were last cleared, on this thread.
inline unsigned& Flags() {
    static thread_local unsigned flags = 0;
    return flags;
}

constexpr void Raise(unsigned flags) {
    if (!std::is_constant_evaluated()) Flags() |= flags;
}

constexpr int LeadingZeros(Uint128 x) {  // x != 0
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// x / 2^count, with any bit shifted out kept as a one in the last place ("sticky"): below the
// place where the result is rounded it tells the rounding that the value was not exact.
constexpr Uint128 ShiftRightSticky(Uint128 x, int count) {
    if (count <= 0) return x;
    if (count >= 128) return x != 0 ? 1 : 0;
    return (x >> count) | ((x << (128 - count)) != 0 ? 1 : 0);
}

}  // namespace soft_extended_detail

class SoftExtended {
public:
    using Uint128 = soft_extended_detail::Uint128;

    // Uninitialized, like a long double.
    SoftExtended() = default;

    // Exact, as the x87 unit loads them (a signaling NaN arrives quiet, raising invalid).
    constexpr SoftExtended(double value) {  // NOLINT(google-explicit-constructor): as long double
        using namespace soft_extended_detail;
        const auto bits = BitCast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const int field = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (field == 0x7FF) {
            if (fraction != 0 && (fraction >> 51) == 0) Raise(kFlagInvalid);
            *this = FromFields(negative, 0x7FFF,
                               kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0));
        } else if (field == 0) {
            if (fraction == 0) {
                *this = FromFields(negative, 0, 0);
            } else {
                const int zeros = std::countl_zero(fraction);  // 12 or more
                *this = FromFields(negative, -1022 - (zeros - 11) + kBias, fraction << zeros);
            }
        } else {
            *this = FromFields(negative, field - 1023 + kBias, kIntegerBit | (fraction << 11));
        }
    }

    // Exact for every integer type up to 64 bits.
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) constexpr SoftExtended(
        Integer value) {  // NOLINT(google-explicit-constructor): as long double
        using Unsigned = std::make_unsigned_t<Integer>;
        const bool negative = value < 0;
        std::uint64_t magnitude = static_cast<Unsigned>(value);
        if (negative) magnitude = std::uint64_t{0} - magnitude;
        if constexpr (std::is_signed_v<Integer>) {
            if (negative) magnitude &= std::numeric_limits<Unsigned>::max();
        }
        *this = FromMagnitude(negative, magnitude);
    }

    // Never through double by accident: a long double here is another format.
    SoftExtended(long double) = delete;

    // The status flags that the operations raise, this thread's own, as <cfenv> keeps the unit's:
    // TestFlags like fetestexcept, ClearFlags like feclearexcept, RaiseFlags like feraiseexcept.
    static unsigned TestFlags(unsigned flags = kAllFlags) {
        return soft_extended_detail::Flags() & flags;
    }
    static void ClearFlags(unsigned flags = kAllFlags) { soft_extended_detail::Flags() &= ~flags; }
    static void RaiseFlags(unsigned flags) { soft_extended_detail::Flags() |= flags & kAllFlags; }

    // The fields as the x87 unit stores them: sign and exponent, then the significand.
    static constexpr SoftExtended FromFields(bool negative, int biasedExponent,
                                             std::uint64_t significand) {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biasedExponent & 0x7FFF));
        return x;
    }
    constexpr std::uint16_t SignAndExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // Rounded to double as the x87 unit stores one: to nearest, ties to even, subnormal below
    // the double range and infinite above it (raising underflow or overflow, and inexact).
    explicit constexpr operator double() const;

    constexpr SoftExtended operator-() const {  // only the sign changes, as with fchs
        return FromFields(!Negative(), signExponent_ & 0x7FFF, significand_);
    }
    constexpr SoftExtended operator+() const { return *this; }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return Sum(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return Sum(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return Product(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        return Quotient(a, b);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // Equality is quiet (invalid for a signaling NaN only, as fucomi); the order is signaling
    // (invalid for any NaN, as fcomi): what GCC has the x87 unit do for these operators.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsUnsupported() || b.IsUnsupported()) {
            soft_extended_detail::Raise(kFlagInvalid);
            return false;
        }
        if (a.IsNaN() || b.IsNaN()) {
            if (a.IsSignaling() || b.IsSignaling()) soft_extended_detail::Raise(kFlagInvalid);
            return false;
        }
        return Order(a, b) == 0;
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
        return Ordered(a, b) && Order(a, b) < 0;
    }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
        return Ordered(a, b) && Order(a, b) <= 0;
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

    constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr bool IsNaN() const {
        return (signExponent_ & 0x7FFF) == 0x7FFF && (significand_ << 1) != 0;
    }
    constexpr bool IsInfinite() const {
        return (signExponent_ & 0x7FFF) == 0x7FFF && (significand_ << 1) == 0;
    }

private:
    constexpr bool IsSignaling() const {
        return IsNaN() && (significand_ & soft_extended_detail::kQuietBit) == 0;
    }
    // An encoding that the x87 unit refuses as an operand since the 80387 (invalid, and the
    // indefinite NaN for a result): an unnormal, a pseudo-infinity or a pseudo-NaN, an exponent
    // field above zero over a clear integer bit.
    constexpr bool IsUnsupported() const {
        return BiasedExponent() != 0 && (significand_ & soft_extended_detail::kIntegerBit) == 0;
    }
    // The value itself in the encoding that the unit makes of it: a pseudo-denormal, integer bit
    // set under a zero exponent field, is the value of exponent field 1 with that significand.
    constexpr SoftExtended Canonical() const {
        if (BiasedExponent() != 0 || (significand_ & soft_extended_detail::kIntegerBit) == 0)
            return *this;
        return FromFields(Negative(), 1, significand_);
    }
    constexpr bool IsZero() const { return (signExponent_ & 0x7FFF) == 0 && significand_ == 0; }
    constexpr int BiasedExponent() const { return signExponent_ & 0x7FFF; }
    // The exponent of the significand's integer bit (that of the smallest normal value for the
    // subnormals, whose integer bit is clear).
    constexpr int Exponent() const {
        const int field = BiasedExponent();
        return (field == 0 ? 1 : field) - soft_extended_detail::kBias;
    }

    // The x87 unit's answer to an invalid operation: the negative quiet NaN "real indefinite".
    static constexpr SoftExtended Indefinite() {
        soft_extended_detail::Raise(kFlagInvalid);
        return FromFields(true, 0x7FFF,
                          soft_extended_detail::kIntegerBit | soft_extended_detail::kQuietBit);
    }

    static constexpr SoftExtended Infinity(bool negative) {
        return FromFields(negative, 0x7FFF, soft_extended_detail::kIntegerBit);
    }

    // A NaN operand becomes the result, made quiet: of two NaNs the quiet one when only one is,
    // else the one with the larger significand (the positive one of equal significands).
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
        using soft_extended_detail::kQuietBit;
        if (a.IsSignaling() || b.IsSignaling()) soft_extended_detail::Raise(kFlagInvalid);
        SoftExtended chosen = a;
        if (!a.IsNaN()) {
            chosen = b;
        } else if (b.IsNaN()) {
            const bool aQuiet = (a.significand_ & kQuietBit) != 0;
            const bool bQuiet = (b.significand_ & kQuietBit) != 0;
            if (aQuiet != bQuiet) {
                chosen = aQuiet ? a : b;
            } else if (b.significand_ > a.significand_ ||
                       (b.significand_ == a.significand_ && !b.Negative())) {
                chosen = b;
            }
        }
        chosen.significand_ |= kQuietBit;
        return chosen;
    }

    static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return FromFields(false, 0, 0);
        const int zeros = std::countl_zero(magnitude);
        return FromFields(negative, 63 - zeros + soft_extended_detail::kBias, magnitude << zeros);
    }

    // Rounds (-1)^negative × m × 2^(exponent - 127), m's top bit set, to the format: the one
    // rounding of every operation. Tininess is judged after rounding, as on x86: a result that
    // rounds up to the smallest normal value does not underflow.
    static constexpr SoftExtended Round(bool negative, int exponent, Uint128 m) {
        using namespace soft_extended_detail;
        constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
        auto roundsUp = [](std::uint64_t kept, std::uint64_t rest) {
            return rest > kHalf || (rest == kHalf && (kept & 1) != 0);
        };
        if (exponent >= kMinExponent) {
            auto significand = static_cast<std::uint64_t>(m >> 64);
            const auto rest = static_cast<std::uint64_t>(m);
            if (rest != 0) Raise(kFlagInexact);
            if (roundsUp(significand, rest) && ++significand == 0) {
                significand = kIntegerBit;
                ++exponent;
            }
            if (exponent > kMaxExponent) {
                Raise(kFlagOverflow | kFlagInexact);
                return Infinity(negative);
            }
            return FromFields(negative, exponent + kBias, significand);
        }
        bool tiny = true;
        if (exponent == kMinExponent - 1) {
            const auto unbounded = static_cast<std::uint64_t>(m >> 64);
            tiny = !(unbounded == ~std::uint64_t{0} &&
                     roundsUp(unbounded, static_cast<std::uint64_t>(m)));
        }
        const Uint128 denormal = ShiftRightSticky(m, kMinExponent - exponent);
        auto significand = static_cast<std::uint64_t>(denormal >> 64);
        const auto rest = static_cast<std::uint64_t>(denormal);
        if (rest != 0) Raise(tiny ? kFlagUnderflow | kFlagInexact : kFlagInexact);
        if (roundsUp(significand, rest)) ++significand;  // to 2^63: the smallest normal value
        return FromFields(negative, (significand >> 63) != 0 ? 1 : 0, significand);
    }

    // The significand with its integer bit on top and the exponent of that bit.
    constexpr void Normalized(std::uint64_t& significand, int& exponent) const {
        const int zeros = std::countl_zero(significand_);
        significand = significand_ << zeros;
        exponent = Exponent() - zeros;
    }

    static constexpr SoftExtended Sum(SoftExtended a, SoftExtended b, bool subtract) {
        if (a.IsUnsupported() || b.IsUnsupported()) return Indefinite();
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (subtract) b = -b;
        if (a.IsInfinite()) {
            if (b.IsInfinite() && a.Negative() != b.Negative()) return Indefinite();
            return a;
        }
        if (b.IsInfinite()) return b;
        if (b.IsZero()) {
            if (a.IsZero()) return FromFields(a.Negative() && b.Negative(), 0, 0);
            return a.Canonical();
        }
        if (a.IsZero()) return b.Canonical();
        // With the larger exponent first, both significands 63 places up: the smaller one keeps
        // every bit within 63 places and a sticky bit for any beyond, enough for one rounding.
        if (a.Exponent() < b.Exponent()) std::swap(a, b);
        const int exponent = a.Exponent();
        const Uint128 large = static_cast<Uint128>(a.significand_) << 63;
        const Uint128 small = soft_extended_detail::ShiftRightSticky(
            static_cast<Uint128>(b.significand_) << 63, exponent - b.Exponent());
        bool negative = a.Negative();
        Uint128 sum;
        if (a.Negative() == b.Negative()) {
            sum = large + small;
        } else if (large >= small) {
            sum = large - small;
        } else {
            sum = small - large;
            negative = b.Negative();
        }
        if (sum == 0) return FromFields(false, 0, 0);  // x - x is +0 when rounding to nearest
        const int zeros = soft_extended_detail::LeadingZeros(sum);
        return Round(negative, exponent + 1 - zeros, sum << zeros);
    }

    static constexpr SoftExtended Product(SoftExtended a, SoftExtended b) {
        if (a.IsUnsupported() || b.IsUnsupported()) return Indefinite();
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        const bool negative = a.Negative() != b.Negative();
        if (a.IsInfinite() || b.IsInfinite()) {
            if (a.IsZero() || b.IsZero()) return Indefinite();
            return Infinity(negative);
        }
        if (a.IsZero() || b.IsZero()) return FromFields(negative, 0, 0);
        std::uint64_t sa = 0, sb = 0;
        int ea = 0, eb = 0;
        a.Normalized(sa, ea);
        b.Normalized(sb, eb);
        const Uint128 product = static_cast<Uint128>(sa) * sb;  // exact, top bit 127 or 126
        const int zeros = soft_extended_detail::LeadingZeros(product);
        return Round(negative, ea + eb + 1 - zeros, product << zeros);
    }

    static constexpr SoftExtended Quotient(SoftExtended a, SoftExtended b) {
        if (a.IsUnsupported() || b.IsUnsupported()) return Indefinite();
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        const bool negative = a.Negative() != b.Negative();
        if (a.IsInfinite()) return b.IsInfinite() ? Indefinite() : Infinity(negative);
        if (b.IsInfinite()) return FromFields(negative, 0, 0);
        if (b.IsZero()) {
            if (a.IsZero()) return Indefinite();
            soft_extended_detail::Raise(kFlagDivideByZero);
            return Infinity(negative);
        }
        if (a.IsZero()) return FromFields(negative, 0, 0);
        std::uint64_t sa = 0, sb = 0;
        int ea = 0, eb = 0;
        a.Normalized(sa, ea);
        b.Normalized(sb, eb);
        // sa × 2^64 / sb has 64 or 65 bits; one more bit from the remainder, and the rest of the
        // remainder as the sticky bit, leave 65 or 66 bits of which the rounding reads all.
        const Uint128 dividend = static_cast<Uint128>(sa) << 64;
        const Uint128 quotient = dividend / sb;
        const Uint128 remainder = dividend - quotient * sb;  // below sb
        const Uint128 twice = remainder << 1;
        const bool nextBit = twice >= sb;
        const bool sticky = (twice - (nextBit ? sb : 0)) != 0;
        const Uint128 bits = (quotient << 1) | (nextBit ? 1 : 0);
        const int zeros = soft_extended_detail::LeadingZeros(bits);
        const int top = 127 - zeros;  // 65 or 64
        return Round(negative, ea - eb + top - 65, (bits << zeros) | (sticky ? 1 : 0));
    }

    static constexpr bool Ordered(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN() || a.IsUnsupported() || b.IsUnsupported()) {
            soft_extended_detail::Raise(kFlagInvalid);
            return false;
        }
        return true;
    }

    // -1, 0 or 1 for two values that are not NaNs; the zeros are equal whatever their signs.
    static constexpr int Order(SoftExtended a, SoftExtended b) {
        if (a.IsZero() && b.IsZero()) return 0;
        if (a.Negative() != b.Negative()) return a.Negative() ? -1 : 1;
        // Of the same sign the encodings order as the magnitudes do (exponent, then significand).
        const auto key = [](SoftExtended x) {
            return (static_cast<Uint128>(x.Canonical().BiasedExponent()) << 64) | x.significand_;
        };
        const int magnitude = key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0;
        return a.Negative() ? -magnitude : magnitude;
    }

    std::uint64_t significand_;
    std::uint16_t signExponent_;
};

constexpr SoftExtended::operator double() const {
    using namespace soft_extended_detail;
    const bool negative = Negative();
    const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
    if (IsUnsupported()) {
        Raise(kFlagInvalid);
        return BitCast<double>(~std::uint64_t{0} << 51);  // the indefinite NaN of double
    }
    if (BiasedExponent() == 0x7FFF) {
        if (!IsNaN()) return BitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
        if (IsSignaling()) Raise(kFlagInvalid);
        // The NaN's top bits of fraction, made quiet.
        const std::uint64_t fraction =
            ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 51);
        return BitCast<double>(sign | (std::uint64_t{0x7FF} << 52) | fraction);
    }
    if (IsZero()) return BitCast<double>(sign);
    std::uint64_t significand = 0;
    int exponent = 0;
    Normalized(significand, exponent);
    // The 53 bits kept from the integer bit, or fewer where the double is subnormal; the bits
    // below them decide the rounding, a sticky bit standing for any beyond 64 places down.
    constexpr int kMinDouble = -1022;
    const int dropped = 11 + (exponent < kMinDouble ? kMinDouble - exponent : 0);
    const Uint128 wide = ShiftRightSticky(static_cast<Uint128>(significand) << 64, dropped);
    auto kept = static_cast<std::uint64_t>(wide >> 64);
    const auto rest = static_cast<std::uint64_t>(wide);
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const bool up = rest > kHalf || (rest == kHalf && (kept & 1) != 0);
    if (exponent < kMinDouble) {
        bool tiny = true;
        if (exponent == kMinDouble - 1) {  // rounding to 53 bits may carry into the normal range
            const std::uint64_t unbounded = significand >> 11;
            const std::uint64_t low = significand & 0x7FF;
            tiny = !(unbounded == (std::uint64_t{1} << 53) - 1 &&
                     (low > 0x400 || (low == 0x400 && (unbounded & 1) != 0)));
        }
        if (rest != 0) Raise(tiny ? kFlagUnderflow | kFlagInexact : kFlagInexact);
        if (up) ++kept;  // may reach 2^52, the smallest normal double, as the bits then say
        return BitCast<double>(sign | kept);
    }
    if (rest != 0) Raise(kFlagInexact);
    if (up && ++kept == (std::uint64_t{1} << 53)) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent > 1023) {
        Raise(kFlagOverflow | kFlagInexact);
        return BitCast<double>(sign | (std::uint64_t{0x7FF} << 52));
    }
    return BitCast<double>(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                           (kept & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace decybel

// Like those of long double on x86.
template <>
class std::numeric_limits<decybel::SoftExtended> {
    using T = decybel::SoftExtended;
    static constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr T min() noexcept { return T::FromFields(false, 1, kTop); }
    static constexpr T max() noexcept { return T::FromFields(false, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr T lowest() noexcept { return T::FromFields(true, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr T epsilon() noexcept { return T::FromFields(false, 16383 - 63, kTop); }
    static constexpr T denorm_min() noexcept { return T::FromFields(false, 0, 1); }
    static constexpr T infinity() noexcept { return T::FromFields(false, 0x7FFF, kTop); }
    static constexpr T quiet_NaN() noexcept {
        return T::FromFields(false, 0x7FFF, kTop | (std::uint64_t{1} << 62));
    }
    static constexpr T signaling_NaN() noexcept { return T::FromFields(false, 0x7FFF, kTop | 1); }
};
