// The first 18 significant digits of a double's exact decimal expansion, rounded ties to even:
// the decimal text that the result display rounds from. Every share and level of a keystroke
// passes here, so the magnitudes that fields show are done in integer arithmetic; the rest goes
// through std::to_chars, which is exact but several times slower.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace decybel::detail {

inline constexpr int kDisplayDigits = 18;

// magnitude ~ digit[0].digit[1]...digit[17] x 10^exponent; zero gives 18 zeros and exponent 0.
struct DecimalDigits {
    std::array<char, kDisplayDigits> digit;
    int exponent;
};

// For any finite magnitude >= 0, by std::to_chars ("d.ddddddddddddddddde+ddd", exact).
inline DecimalDigits DecimalDigitsByText(double magnitude) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, kDisplayDigits - 1)
                         .ptr;
    DecimalDigits digits{};
    digits.digit[0] = text[0];
    for (int i = 1; i < kDisplayDigits; ++i) digits.digit[i] = text[i + 1];
    const char* exponentText = text + kDisplayDigits + 2;  // after the "e"
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, digits.exponent);
    return digits;
}

__extension__ using Uint128 = unsigned __int128;

inline constexpr std::array<Uint128, 39> kPowersOfTen = [] {
    std::array<Uint128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The same digits as DecimalDigitsByText for any finite magnitude >= 0; from about 1e-5 up to
// below 2^120 by integer arithmetic.
inline DecimalDigits DecimalDigitsOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    // magnitude = m * 2^q with m in [2^52, 2^53), so it lies in [2^(q+52), 2^(q+53)) and its
    // decimal exponent is d0 or d0 + 1 (floor of n lg 2 as (n * 78913) >> 18, exact here).
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    const int d0 = ((q + 52) * 78913) >> 18;
    const int s = 17 - d0;  // scale so that magnitude * 10^s has 18 or 19 integer digits
    if (biased == 0 || s > 22 || q + 52 >= 120) return DecimalDigitsByText(magnitude);

    // magnitude * 10^s = n + rest / unit, exactly.
    std::uint64_t n;
    Uint128 rest = 0;
    Uint128 unit = 1;
    if (q < 0) {
        const Uint128 scaled = m * kPowersOfTen[s];  // below 2^53 * 10^22 < 2^128
        unit = Uint128{1} << -q;                     // -q is at most 71 here
        n = static_cast<std::uint64_t>(scaled >> -q);
        rest = scaled & (unit - 1);
    } else if (s >= 0) {
        n = static_cast<std::uint64_t>((Uint128{m} << q) * kPowersOfTen[s]);
    } else {
        const Uint128 integer = Uint128{m} << q;  // below 2^120
        unit = kPowersOfTen[-s];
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
        digits.digit[i] = static_cast<char>('0' + nine % 10);
        digits.digit[i - 9] = static_cast<char>('0' + high % 10);
        nine /= 10;
        high /= 10;
    }
    digits.exponent = exponent;
    return digits;
}

}  // namespace decybel::detail
