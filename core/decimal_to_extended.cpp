// Exact decimal to extended conversion with a plain multi-word integer.
//
// A scale of 0 or more makes the value an integer, digits × 10^scale, whose top 64 bits and the
// bits below them give the rounding. A negative scale divides: digits × 2^k is divided by
// 10^-scale, with k chosen so that the quotient has at least 69 bits, and a nonzero remainder
// is one more sticky bit below them. Either way one rounding decides, on exact bits.
#include "core/internal/decimal_to_extended.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "core/internal/extended_bits.h"
#include "core/internal/fp_checks.h"

namespace decybel::detail {

namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kTenTo19 = 10'000'000'000'000'000'000ULL;

std::uint64_t TenTo(int power) {
    std::uint64_t value = 1;
    for (int i = 0; i < power; ++i) value *= 10;
    return value;
}

// A nonnegative integer, least significant word first, with no zero words on top.
class BigInteger {
public:
    void MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
        std::uint64_t carry = addend;
        for (std::uint64_t& word : words_) {
            const Uint128 product = static_cast<Uint128>(word) * factor + carry;
            word = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) words_.push_back(carry);
    }

    void ShiftLeft(std::int64_t bits) {
        const auto wordShift = static_cast<std::size_t>(bits / 64);
        const int bitShift = static_cast<int>(bits % 64);
        if (bitShift != 0) {
            std::uint64_t carry = 0;
            for (std::uint64_t& word : words_) {
                const std::uint64_t next = word >> (64 - bitShift);
                word = (word << bitShift) | carry;
                carry = next;
            }
            if (carry != 0) words_.push_back(carry);
        }
        words_.insert(words_.begin(), wordShift, 0);
    }

    // Divides in place; returns whether the remainder was nonzero.
    bool DivideInexact(std::uint64_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = words_.size(); i-- > 0;) {
            const Uint128 current = (static_cast<Uint128>(remainder) << 64) | words_[i];
            words_[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = static_cast<std::uint64_t>(current % divisor);
        }
        while (!words_.empty() && words_.back() == 0) words_.pop_back();
        return remainder != 0;
    }

    std::int64_t BitLength() const {
        if (words_.empty()) return 0;
        return static_cast<std::int64_t>(words_.size() - 1) * 64 + 64 -
               __builtin_clzll(words_.back());
    }

    bool Bit(std::int64_t index) const {
        const auto word = static_cast<std::size_t>(index / 64);
        return word < words_.size() && ((words_[word] >> (index % 64)) & 1) != 0;
    }

    bool AnyBitBelow(std::int64_t index) const {
        const auto fullWords = static_cast<std::size_t>(index / 64);
        for (std::size_t i = 0; i < fullWords && i < words_.size(); ++i)
            if (words_[i] != 0) return true;
        const int rest = static_cast<int>(index % 64);
        return rest != 0 && fullWords < words_.size() &&
               (words_[fullWords] & ((std::uint64_t{1} << rest) - 1)) != 0;
    }

    // The 64 bits from `index` up.
    std::uint64_t BitsFrom(std::int64_t index) const {
        std::uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            if (Bit(index + i)) bits |= std::uint64_t{1} << i;
        return bits;
    }

private:
    std::vector<std::uint64_t> words_;
};

// integer × 2^binaryScale, with `sticky` telling of a nonzero part below the integer's last bit,
// rounded to extended.
Extended Round(const BigInteger& integer, std::int64_t binaryScale, bool sticky) {
    const std::int64_t length = integer.BitLength();
    const std::int64_t lastPlace =
        std::max<std::int64_t>(length - 64 + binaryScale, kExtendedSubnormalLastPlace);
    const std::int64_t dropped = lastPlace - binaryScale;
    std::int64_t place = lastPlace;
    std::uint64_t significand;
    if (dropped <= 0) {
        // Exact: at most 64 bits, nothing below them (a scale of 0 or more brings no sticky bit).
        significand = integer.BitsFrom(0) << -dropped;
    } else {
        significand = integer.BitsFrom(dropped);
        const bool half = integer.Bit(dropped - 1);
        const bool below = sticky || integer.AnyBitBelow(dropped - 1);
        if (half && (below || (significand & 1) != 0) && ++significand == 0) {
            // The rounding carried out of 64 bits: 2^64 × 2^place.
            significand = std::uint64_t{1} << 63;
            ++place;
        }
    }
    if (significand != 0 && place + 63 > kExtendedMaxExponent)
        return std::numeric_limits<Extended>::infinity();
    return ExtendedFromParts(false, significand, static_cast<int>(place));
}

}  // namespace

Extended DecimalToExtended(std::string_view digits, std::int64_t scale) {
    const ExtendedArithmetic arithmetic;
    BigInteger integer;
    for (std::size_t at = 0; at < digits.size(); at += 19) {
        const std::size_t count = std::min<std::size_t>(19, digits.size() - at);
        std::uint64_t chunk = 0;
        for (std::size_t i = 0; i < count; ++i)
            chunk = chunk * 10 + static_cast<std::uint64_t>(digits[at + i] - '0');
        integer.MultiplyAdd(TenTo(static_cast<int>(count)), chunk);
    }
    if (scale >= 0) {
        for (std::int64_t i = 0; i < scale / 19; ++i) integer.MultiplyAdd(kTenTo19, 0);
        integer.MultiplyAdd(TenTo(static_cast<int>(scale % 19)), 0);
        return Round(integer, 0, false);
    }
    // 10^-scale has at most ceil(-scale × lg 10 / lg 2) bits: 69 bits and more of quotient.
    const std::int64_t divisorBits =
        static_cast<std::int64_t>(std::ceil(static_cast<double>(-scale) * 3.321928094887362)) + 1;
    const std::int64_t shift = std::max<std::int64_t>(0, 69 + divisorBits - integer.BitLength());
    integer.ShiftLeft(shift);
    bool sticky = false;
    for (std::int64_t i = 0; i < -scale / 19; ++i) sticky |= integer.DivideInexact(kTenTo19);
    sticky |= integer.DivideInexact(TenTo(static_cast<int>(-scale % 19)));
    return Round(integer, -shift, sticky);
}

}  // namespace decybel::detail
