// Unsigned multi-word integers of a fixed size for the correctly rounded logarithm and
// exponential: the words are least significant first. Read as fractions, N words hold a value
// in [0, 1) in units of 2^-64N; every product is the exact product's top N words (truncated, so
// off by less than one unit), and every sum and difference is exact.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/internal/log_exp_tables.h"

namespace decybel::detail {

__extension__ using Uint128 = unsigned __int128;

template <std::size_t N>
using Words = std::array<std::uint64_t, N>;

// a + b modulo 2^64N; returns the carry out.
template <std::size_t N>
bool AddTo(Words<N>& a, const Words<N>& b) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const Uint128 sum = static_cast<Uint128>(a[i]) + b[i] + carry;
        a[i] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
    }
    return carry != 0;
}

// a - b modulo 2^64N; returns the borrow out.
template <std::size_t N>
bool SubtractFrom(Words<N>& a, const Words<N>& b) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const Uint128 difference = static_cast<Uint128>(a[i]) - b[i] - borrow;
        a[i] = static_cast<std::uint64_t>(difference);
        borrow = static_cast<std::uint64_t>(difference >> 64) & 1;
    }
    return borrow != 0;
}

template <std::size_t N>
bool IsNegative(const Words<N>& a) {  // read as two's complement
    return (a[N - 1] >> 63) != 0;
}

template <std::size_t N>
bool Less(const Words<N>& a, const Words<N>& b) {
    for (std::size_t i = N; i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

// The fraction a × b, truncated to N words: less than one unit below the exact product.
template <std::size_t N>
Words<N> MultiplyFractions(const Words<N>& a, const Words<N>& b) {
    std::array<std::uint64_t, 2 * N> product{};
    for (std::size_t i = 0; i < N; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < N; ++j) {
            const Uint128 term = static_cast<Uint128>(a[i]) * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint64_t>(term);
            carry = static_cast<std::uint64_t>(term >> 64);
        }
        product[i + N] = carry;
    }
    Words<N> high;
    for (std::size_t i = 0; i < N; ++i) high[i] = product[N + i];
    return high;
}

// a × factor modulo 2^64N.
template <std::size_t N>
Words<N> MultiplyBy(const Words<N>& a, std::uint64_t factor) {
    Words<N> product;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const Uint128 term = static_cast<Uint128>(a[i]) * factor + carry;
        product[i] = static_cast<std::uint64_t>(term);
        carry = static_cast<std::uint64_t>(term >> 64);
    }
    return product;
}

template <std::size_t N>
Words<N> Negated(const Words<N>& a) {
    Words<N> zero{};
    SubtractFrom(zero, a);
    return zero;
}

// value × 2^shift modulo 2^64N, shift >= 0.
template <std::size_t N>
Words<N> Shifted(std::uint64_t value, int shift) {
    Words<N> words{};
    const int word = shift / 64;
    const int bit = shift % 64;
    if (word < static_cast<int>(N)) words[static_cast<std::size_t>(word)] = value << bit;
    if (bit != 0 && word + 1 < static_cast<int>(N))
        words[static_cast<std::size_t>(word + 1)] = value >> (64 - bit);
    return words;
}

// The 320-bit table fraction × 2^(64N - 320 + shift), truncated, as N words (shift >= 0 keeps the
// top; a shift below 0 drops that many bits more).
template <std::size_t N>
constexpr Words<N> FromTable(const TableFraction& table, int shift = 0) {
    // As one little-endian integer of 320 bits, then shifted right by 320 - 64N - shift bits.
    std::array<std::uint64_t, 5> little;
    for (std::size_t i = 0; i < 5; ++i) little[i] = table[4 - i];
    const int right = 320 - 64 * static_cast<int>(N) - shift;
    Words<N> words{};
    for (std::size_t i = 0; i < N; ++i) {
        // Bit 64i + right of `little` and the 63 above it.
        const int from = 64 * static_cast<int>(i) + right;
        if (from <= -64) continue;
        std::uint64_t value = 0;
        if (from >= 0) {
            const int word = from / 64;
            const int bit = from % 64;
            if (word < 5) value = little[static_cast<std::size_t>(word)] >> bit;
            if (bit != 0 && word + 1 < 5)
                value |= little[static_cast<std::size_t>(word + 1)] << (64 - bit);
        } else {
            value = little[0] << -from;
        }
        words[i] = value;
    }
    return words;
}

template <std::size_t N>
int BitLength(const Words<N>& a) {
    for (std::size_t i = N; i-- > 0;)
        if (a[i] != 0) return static_cast<int>(64 * i) + 64 - __builtin_clzll(a[i]);
    return 0;
}

// The 64 bits of a from bit `from` up (from >= 0).
template <std::size_t N>
std::uint64_t BitsFrom(const Words<N>& a, int from) {
    const int word = from / 64;
    const int bit = from % 64;
    std::uint64_t value = 0;
    if (word < static_cast<int>(N)) value = a[static_cast<std::size_t>(word)] >> bit;
    if (bit != 0 && word + 1 < static_cast<int>(N))
        value |= a[static_cast<std::size_t>(word + 1)] << (64 - bit);
    return value;
}

// The bits of a below bit `count`, the others cleared.
template <std::size_t N>
Words<N> LowBits(Words<N> a, int count) {
    for (std::size_t i = 0; i < N; ++i) {
        const int start = 64 * static_cast<int>(i);
        if (start >= count) {
            a[i] = 0;
        } else if (count - start < 64) {
            a[i] &= (std::uint64_t{1} << (count - start)) - 1;
        }
    }
    return a;
}

}  // namespace decybel::detail
