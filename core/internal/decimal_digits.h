// The first 18 significant digits of a double's exact decimal expansion, rounded ties to even:
// the decimal text that the result display rounds from. Every share and level of a keystroke
// passes here, so the magnitudes that fields show take a short route in 128-bit integers; the
// rest, the exact expansion in a longer integer, several times slower.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bit_cast.h"

namespace decybel::detail {

inline constexpr int kDisplayDigits = 18;

// magnitude ~ digit[0].digit[1]...digit[17] x 10^exponent; zero gives 18 zeros and exponent 0.
struct DecimalDigits {
    std::array<char, kDisplayDigits> digit;
    int exponent;
};

// For any finite magnitude >= 0, from its exact decimal expansion in integer arithmetic: the
// double is m × 2^q, that is the integer m × 2^q, or m × 5^-q scaled by 10^q, whose decimal
// digits are cut at 18 and rounded ties to even. Slower than the route below, but for every
// double and with no library routine, whose digits and speed vary between C++ libraries.
inline DecimalDigits DecimalDigitsByExpansion(double magnitude) {
    DecimalDigits digits{};
    digits.digit.fill('0');
    digits.exponent = 0;
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0 && m == 0) return digits;
    if (biased != 0) m |= std::uint64_t{1} << 52;
    const int q = (biased == 0 ? 1 : biased) - 1075;

    // The integer, in words of 32 bits, least significant first (below 2^2500 either way).
    std::vector<std::uint32_t> words = {static_cast<std::uint32_t>(m),
                                        static_cast<std::uint32_t>(m >> 32)};
    auto multiply = [&](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& word : words) {
            const std::uint64_t product = static_cast<std::uint64_t>(word) * factor + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) words.push_back(static_cast<std::uint32_t>(carry));
    };
    int power = q < 0 ? -q : q;
    const std::uint32_t step = q < 0 ? 1'220'703'125 : 1u << 31;  // 5^13 or 2^31
    const int stepPower = q < 0 ? 13 : 31;
    for (; power >= stepPower; power -= stepPower) multiply(step);
    for (; power > 0; --power) multiply(q < 0 ? 5 : 2);

    // Its decimal digits, nine at a time from the bottom.
    std::string text;
    while (!words.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = words.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | words[i];
            words[i] = static_cast<std::uint32_t>(current / 1'000'000'000);
            remainder = current % 1'000'000'000;
        }
        while (!words.empty() && words.back() == 0) words.pop_back();
        for (int i = 0; i < 9; ++i, remainder /= 10)
            text += static_cast<char>('0' + remainder % 10);
    }
    while (text.back() == '0') text.pop_back();  // the zeros above the leading digit
    std::reverse(text.begin(), text.end());
    digits.exponent = static_cast<int>(text.size()) - 1 + (q < 0 ? q : 0);

    if (text.size() > kDisplayDigits) {
        const char next = text[kDisplayDigits];
        const bool beyond = text.find_first_not_of('0', kDisplayDigits + 1) != std::string::npos;
        const bool up =
            next > '5' || (next == '5' && (beyond || (text[kDisplayDigits - 1] - '0') % 2 != 0));
        text.resize(kDisplayDigits);
        if (up) {
            std::size_t i = kDisplayDigits;
            while (i > 0 && text[i - 1] == '9') text[--i] = '0';
            if (i == 0) {
                text.insert(text.begin(), '1');
                text.pop_back();
                ++digits.exponent;
            } else {
                ++text[i - 1];
            }
        }
    }
    std::copy(text.begin(), text.end(), digits.digit.begin());
    return digits;
}

__extension__ using Uint128 = unsigned __int128;

inline constexpr std::array<Uint128, 39> kPowersOfTen = [] {
    std::array<Uint128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The same digits as DecimalDigitsByExpansion for any finite magnitude >= 0; from about 1e-5 up to
// below 2^120 by integer arithmetic.
inline DecimalDigits DecimalDigitsOf(double magnitude) {
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    // magnitude = m * 2^q with m in [2^52, 2^53), so it lies in [2^(q+52), 2^(q+53)) and its
    // decimal exponent is d0 or d0 + 1 (floor of n lg 2 as (n * 78913) >> 18, exact here).
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    const int d0 = ((q + 52) * 78913) >> 18;
    const int s = 17 - d0;  // scale so that magnitude * 10^s has 18 or 19 integer digits
    if (biased == 0 || s > 22 || q + 52 >= 120) return DecimalDigitsByExpansion(magnitude);

    // magnitude * 10^s = n + rest / unit, exactly.
    std::uint64_t n;
    Uint128 rest = 0;
    Uint128 unit = 1;
    if (q < 0) {
        const Uint128 scaled =
            m * kPowersOfTen[static_cast<std::size_t>(s)];  // below 2^53 * 10^22 < 2^128
        unit = Uint128{1} << -q;                            // -q is at most 71 here
        n = static_cast<std::uint64_t>(scaled >> -q);
        rest = scaled & (unit - 1);
    } else if (s >= 0) {
        n = static_cast<std::uint64_t>((Uint128{m} << q) *
                                       kPowersOfTen[static_cast<std::size_t>(s)]);
    } else {
        const Uint128 integer = Uint128{m} << q;  // below 2^120
        unit = kPowersOfTen[static_cast<std::size_t>(-s)];
        n = static_cast<std::uint64_t>(integer / unit);
        rest = integer % unit;
    }
    int exponent = d0;
    constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
    if (n >= kTenTo18) {  // 19 digits: the last one joins the rest
        rest += (n % 10) * unit;
        unit *= 10;
        n /= 10;
        ++exponent;
    }
    if (2 * rest > unit || (2 * rest == unit && (n & 1) != 0)) ++n;
    if (n == kTenTo18) {
        n /= 10;
        ++exponent;
    }
    // Two independent runs of nine digits, so that the divisions by ten do not wait on each
    // other.
    DecimalDigits digits;
    auto nine = static_cast<std::uint32_t>(n % 1'000'000'000);
    auto high = static_cast<std::uint32_t>(n / 1'000'000'000);
    for (int i = kDisplayDigits - 1; i >= 9; --i) {
        digits.digit[static_cast<std::size_t>(i)] = static_cast<char>('0' + nine % 10);
        digits.digit[static_cast<std::size_t>(i - 9)] = static_cast<char>('0' + high % 10);
        nine /= 10;
        high /= 10;
    }
    digits.exponent = exponent;
    return digits;
}

}  // namespace decybel::detail
