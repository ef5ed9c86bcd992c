// Correctly rounded ln and exp for extended values, after the method of CRlibm and CORE-MATH: a
// fast evaluation with a proven error bound, a rounding test, and for the rare argument that the
// test cannot round, a slow evaluation at twice the width.
//
// Both are fixed-point integer arithmetic (core/internal/fixed_point.h): N words of fraction, units
// of 2^-64N, N = 2 (128 bits) for the fast one and 4 (256 bits) for the slow one. Every product is
// truncated to N words, so each loses less than one unit; the constants are the tables of
// scripts/generate_log_exp_tables, exact to 2^-321 and truncated to N words (less than one unit
// each); the series are cut where their remainder is below a known bound. The comments at each
// evaluation add up these losses step by step:
//   fast ln: below 2^20.4 + 4 units (about 2^-107.6), fast exp: below 7.29 units;
//   both claim kFastErrorUnits = 2^22, three times ln's bound;
//   slow ln: below 3.52 units, slow exp: below 6.41 units (about 2^-253).
//
// The rounding test: the result W × 2^s is within `error` units of W's last bit of the exact
// value; when no midpoint between two neighbouring extended values lies within W ± error, every
// value of that interval rounds the same way, the exact one included, and the rounding is
// correct. The fast evaluations keep 64 bits or more below the 64-bit significand (65 for exp;
// fewer for ln next to 1, which then goes the slow way), so the test fails with a probability of
// about 2^-42 per call. The slow ones keep 192 bits below the significand and round what they
// find, without a test: ln and exp of a rational other than ln 1 and e^0 are irrational, never a
// midpoint, and no extended argument is known to come within 2^-185 of one (relative to the last
// place; heuristically the closest of the 2^80 arguments lies near 2^-80).
#include "core/internal/correctly_rounded_log_exp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/internal/extended_bits.h"
#include "core/internal/fixed_point.h"
#include "core/internal/fp_checks.h"
#include "core/internal/log_exp_tables.h"
#include "core/internal/round_if_decided.h"

namespace decybel::detail {

namespace {

// The error that the fast evaluations stay within, in units of their last word (2^-128): their
// series are cut where the rounding test still has 40 bits to spare.
constexpr std::uint64_t kFastErrorUnits = std::uint64_t{1} << 22;

// A table of fractions cut to N words once, when the program is compiled.
template <std::size_t N, std::size_t Size>
constexpr std::array<Words<N>, Size> Cut(const TableFraction (&table)[Size]) {
    std::array<Words<N>, Size> words{};
    for (std::size_t i = 0; i < Size; ++i) words[i] = FromTable<N>(table[i]);
    return words;
}

template <std::size_t N>
constexpr auto kReciprocalWords = Cut<N>(kReciprocals);
template <std::size_t N>
constexpr auto kInverseFactorialWords = Cut<N>(kInverseFactorials);
template <std::size_t N>
constexpr auto kLnReciprocalWords = Cut<N>(kLnReciprocals);
template <std::size_t N>
constexpr auto kExp2StepWords = Cut<N>(kExp2Steps);

// ln x = e ln 2 + ln m with x = m × 2^e, m in [1, 2). For m from 1 + i/256 to 1 + (i + 1)/256,
// c = ceil(2^18 / (256 + i)) / 2^10 is at least 1/m, so m c = 1 + t exactly (73 bits), with
// 0 <= t < 2^-8 + 2^-9 < 2^-7.41; ln m = -ln c + ln(1 + t), -ln c from the table.
//
// ln(1 + t) = t - t (t h2) with h_Degree = 1/Degree and h_k = 1/k - t h_(k+1), all in [0, 1).
// The series alternates, so cutting it after t^Degree errs by at most t^(Degree+1)/(Degree+1):
// below 2^-130 for Degree 16 and below 2^-257 for Degree 33 (0.25 and 0.5 units).
// Errors in units: each h_k is within 1 (table) + 1 (product) + t × (error of h_(k+1)), so
// within 2.02; t h2 within 1 + 0.006 × 2.02 <= 1.02; t (t h2) within 1 + 0.006 × 1.02 <= 1.01;
// ln(1 + t) within 1.01 + 0.5; with -ln c (1 unit) ln m is within 2.51. e ln 2, with |e| below
// 2^15 and ln 2 taken to N + 1 words, is within 1.01 after its last word is dropped: the result
// is within 3.52 units.
template <std::size_t N, int Degree>
[[gnu::noinline, gnu::cold]] std::optional<Extended> LogIfDecided(const ExtendedParts& x,
                                                                  std::uint64_t error) {
    const std::uint64_t m = x.significand;  // m × 2^-63 in [1, 2)
    const int e = x.lastPlace + 63;
    const auto i = static_cast<unsigned>((m >> 55) & 255);
    const std::uint64_t c = ((std::uint64_t{1} << 18) + 255 + i) / (256 + i);
    const Uint128 product = static_cast<Uint128>(m) * c;  // (1 + t) × 2^73
    const Uint128 t73 = product - (static_cast<Uint128>(1) << 73);
    // t × 2^64N: t73 < 2^66 shifted left by 64N - 73.
    Words<N> t{};
    {
        const int shift = 64 * static_cast<int>(N) - 73;
        const Words<N> low = Shifted<N>(static_cast<std::uint64_t>(t73), shift);
        const Words<N> high = Shifted<N>(static_cast<std::uint64_t>(t73 >> 64), shift + 64);
        t = low;
        AddTo(t, high);
    }

    Words<N> h = kReciprocalWords<N>[Degree];
    for (int k = Degree - 1; k >= 2; --k) {
        Words<N> next = kReciprocalWords<N>[static_cast<std::size_t>(k)];
        SubtractFrom(next, MultiplyFractions(t, h));
        h = next;
    }
    Words<N> logMantissa = t;  // ln(1 + t)
    SubtractFrom(logMantissa, MultiplyFractions(t, MultiplyFractions(t, h)));
    AddTo(logMantissa, kLnReciprocalWords<N>[i]);

    // |e| ln 2 as an integer word on top of N fraction words.
    const Words<N + 2> scaled = [&] {
        Words<N + 2> ln2{};
        constexpr Words<N + 1> table = FromTable<N + 1>(kLn2);
        std::copy(table.begin(), table.end(), ln2.begin());
        return MultiplyBy(ln2, static_cast<std::uint64_t>(e < 0 ? -e : e));
    }();
    Words<N + 1> magnitude;
    std::copy(scaled.begin() + 1, scaled.end(), magnitude.begin());
    Words<N + 1> mantissaPart{};
    std::copy(logMantissa.begin(), logMantissa.end(), mantissaPart.begin());
    // x >= 1: e ln 2 + ln m; x < 1 (e < 0): |e| ln 2 - ln m, positive since ln m < ln 2.
    if (e >= 0) {
        AddTo(magnitude, mantissaPart);
    } else {
        SubtractFrom(magnitude, mantissaPart);
    }
    return RoundIfDecided(magnitude, -64 * static_cast<int>(N), error, e < 0);
}

// A first guess of n = floor(256 a / ln 2) from the top of a × 256/ln 2 (256/ln 2 to 2^-54), for
// 2^-70 <= |a| <= 11400; the reductions below put it right.
std::int64_t StepsFirstGuess(const ExtendedParts& a) {
    constexpr std::uint64_t kStepsPerUnitFixed = 0x5c551d94ae0bf85dULL;  // 256/ln2 × 2^54
    const int guessShift = 54 - a.lastPlace;                             // at least 104
    const Uint128 guess =
        guessShift < 128 ? (static_cast<Uint128>(a.significand) * kStepsPerUnitFixed) >> guessShift
                         : 0;
    auto n = static_cast<std::int64_t>(guess);
    return a.negative ? -n - 1 : n;
}

// e^a = 2^k × 2^(j/256) × e^r with n = 256 k + j = floor(256 a / ln 2) and r = a - n ln2/256 in
// [0, ln2/256), ln2/256 < 2^-8.52.
//
// The reduction is exact but for ln 2: a × 2^F and n × (ln2/256) × 2^F (F = 64N + 64 bits of
// fraction, ln 2 truncated there, |n| < 2^23) are integers of N + 2 words; r keeps N words,
// within 1.01 units.
// e^r - 1 = r + r (r q2) with q_Degree = 1/Degree! and q_k = 1/k! + r q_(k+1), all in [0, 1);
// the series cut after r^Degree errs by less than r^(Degree+1)/(Degree+1)! × e^r: below 2^-130
// for Degree 11 and below 2^-269 for Degree 22 (0.13 units at most).
// Errors in units: each q_k is within 1 (table) + 1 (product) + 0.51 × 1.01 (r) + 0.003 ×
// (error of q_(k+1)), so within 2.53; r q2 within 1 + 0.003 × 2.53 + 0.51 × 1.01 <= 1.52;
// r (r q2) within 1.01; e^r - 1 within 1.01 + 1.01 + 0.13 <= 2.2, and below 0.0028.
// S = T + E + T E with T = 2^(j/256) - 1 (1 unit): T E within 1 + 2.2 + 0.003 <= 3.21, S within
// 1 + 2.2 + 3.21 = 6.41 units. e^a = 2^k (1 + S), and 1 + S < 2.
template <std::size_t N, int Degree>
[[gnu::noinline, gnu::cold]] std::optional<Extended> ExpIfDecided(const ExtendedParts& a,
                                                                  std::uint64_t error) {
    constexpr std::size_t M = N + 2;
    constexpr int kFractionBits = 64 * static_cast<int>(N) + 64;
    // ln2/256 × 2^F, truncated.
    constexpr Words<M> step = FromTable<M>(kLn2, kFractionBits - 8 - 64 * static_cast<int>(M));
    Words<M> reduced = Shifted<M>(a.significand, a.lastPlace + kFractionBits);
    if (a.negative) reduced = Negated(reduced);
    std::int64_t n = StepsFirstGuess(a);
    Words<M> multiple = MultiplyBy(step, static_cast<std::uint64_t>(n < 0 ? -n : n));
    if (n < 0) multiple = Negated(multiple);
    SubtractFrom(reduced, multiple);
    while (IsNegative(reduced)) {
        AddTo(reduced, step);
        --n;
    }
    while (!Less(reduced, step)) {
        SubtractFrom(reduced, step);
        ++n;
    }
    Words<N> r;
    std::copy(reduced.begin() + 1, reduced.begin() + 1 + N, r.begin());

    Words<N> q = kInverseFactorialWords<N>[Degree];
    for (int k = Degree - 1; k >= 2; --k) {
        Words<N> next = kInverseFactorialWords<N>[static_cast<std::size_t>(k)];
        AddTo(next, MultiplyFractions(r, q));
        q = next;
    }
    Words<N> expMinusOne = r;
    AddTo(expMinusOne, MultiplyFractions(r, MultiplyFractions(r, q)));

    const Words<N> step2 = kExp2StepWords<N>[n & 255];
    Words<N + 1> w{};
    std::copy(step2.begin(), step2.end(), w.begin());
    w[N] = 1;
    Words<N + 1> part{};
    std::copy(expMinusOne.begin(), expMinusOne.end(), part.begin());
    AddTo(w, part);
    const Words<N> cross = MultiplyFractions(step2, expMinusOne);
    std::copy(cross.begin(), cross.end(), part.begin());
    AddTo(w, part);
    const auto k = static_cast<int>(n >> 8);  // floor(n / 256)
    return RoundIfDecided(w, k - 64 * static_cast<int>(N), error, false);
}

// The fast evaluations: the reductions of LogIfDecided and ExpIfDecided in 128-bit integers, the
// series shorter and split into two independent chains in the square of the argument, so that a
// processor runs them side by side.
constexpr Uint128 Join(const Words<2>& w) { return (static_cast<Uint128>(w[1]) << 64) | w[0]; }

// The fraction a × b truncated to 128 bits: four products and the carries of the middle.
inline Uint128 MultiplyFractions128(Uint128 a, Uint128 b) {
    const auto a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
    const Uint128 low = static_cast<Uint128>(a0) * b0;
    const Uint128 cross1 = static_cast<Uint128>(a0) * b1;
    const Uint128 cross2 = static_cast<Uint128>(a1) * b0;
    const Uint128 middle =
        (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
    return static_cast<Uint128>(a1) * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

template <std::size_t Size>
constexpr std::array<Uint128, Size> Joined(const std::array<Words<2>, Size>& table) {
    std::array<Uint128, Size> joined{};
    for (std::size_t i = 0; i < Size; ++i) joined[i] = Join(table[i]);
    return joined;
}

constexpr auto kReciprocals128 = Joined(kReciprocalWords<2>);
constexpr auto kInverseFactorials128 = Joined(kInverseFactorialWords<2>);
constexpr auto kLnReciprocals128 = Joined(kLnReciprocalWords<2>);
constexpr auto kExp2Steps128 = Joined(kExp2StepWords<2>);

inline Words<3> Split(std::uint64_t integer, Uint128 fraction) {
    return {static_cast<std::uint64_t>(fraction), static_cast<std::uint64_t>(fraction >> 64),
            integer};
}

Extended FastLog(const ExtendedParts& x) {
    constexpr int kDegreeHalf = 5;  // A and B to s^5: the series to t^13
    const std::uint64_t m = x.significand;
    const int e = x.lastPlace + 63;
    const auto i = static_cast<unsigned>((m >> 55) & 255);
    const std::uint64_t c = ((std::uint64_t{1} << 18) + 255 + i) / (256 + i);
    const Uint128 t = (static_cast<Uint128>(m) * c - (static_cast<Uint128>(1) << 73)) << 55;

    // ln(1 + t) = t - s (A - t B) with s = t^2, A = sum of s^k / (2k + 2) and B = sum of
    // s^k / (2k + 3) for k = 0 to 5: the series to t^13, every partial value in [0, 1); cut
    // there it errs by at most t^14/14 < 2^-107.6, 2^20.4 units. Errors of the arithmetic in
    // units: s within 1; each step of A and of B within 1 (table) + 1 (product) + s × (error
    // before) + 0.5 × 1 (s), so A and B within 2.51; t B within 1 + 0.006 × 2.51 <= 1.02;
    // A - t B within 3.53 and below 0.51; s (A - t B) within 1 + 0.51 + s × 3.53 <= 1.52; ln m
    // within 1.52 + 1 (table); e ln 2 within 1.01: all told below 2^20.4 + 4, inside
    // kFastErrorUnits.
    const Uint128 square = MultiplyFractions128(t, t);
    Uint128 even = kReciprocals128[2 * kDegreeHalf + 2];
    Uint128 odd = kReciprocals128[2 * kDegreeHalf + 3];
    for (int k = kDegreeHalf - 1; k >= 0; --k) {
        even = kReciprocals128[static_cast<std::size_t>(2 * k + 2)] +
               MultiplyFractions128(square, even);
        odd = kReciprocals128[static_cast<std::size_t>(2 * k + 3)] +
              MultiplyFractions128(square, odd);
    }
    const Uint128 inner = even - MultiplyFractions128(t, odd);
    const Uint128 logMantissa = t - MultiplyFractions128(square, inner) + (kLnReciprocals128[i]);

    // |e| ln 2 with ln 2 to three words: an integer word and two fraction words.
    constexpr Words<3> ln2 = FromTable<3>(kLn2);
    const auto count = static_cast<std::uint64_t>(e < 0 ? -e : e);
    const Uint128 p0 = static_cast<Uint128>(ln2[0]) * count;
    const Uint128 p1 = static_cast<Uint128>(ln2[1]) * count;
    const Uint128 p2 = static_cast<Uint128>(ln2[2]) * count;
    const Uint128 middle = (p0 >> 64) + p1;
    const Uint128 upper = (middle >> 64) + p2;
    std::uint64_t integer = static_cast<std::uint64_t>(upper >> 64);
    Uint128 fraction = (upper << 64) | static_cast<std::uint64_t>(middle);
    if (e >= 0) {
        const Uint128 sum = fraction + logMantissa;
        integer += sum < fraction;
        fraction = sum;
    } else {
        integer -= fraction < logMantissa;
        fraction -= logMantissa;
    }
    return RoundNormalIfDecided(Split(integer, fraction), -128, kFastErrorUnits, e < 0);
}

std::optional<FastExpValue> FastExpSum(const ExtendedParts& a) {
    constexpr int kDegreeHalf = 4;  // A and B to s^4: the series to r^11
    // Reduced at 2^-132, modulo 2^128: r < 2^-8 leaves the top bits for the sign of a first
    // guess that was one step off. ln2/256 × 2^132 with a word of fraction more for n × it.
    constexpr Words<3> stepWide = FromTable<3>(kLn2, -4);
    const Uint128 step = (static_cast<Uint128>(stepWide[2]) << 64) | stepWide[1];
    const int shift = a.lastPlace + 132;  // at least -1: a's last bit is 2^-133 or above
    Uint128 reduced = shift >= 0 ? static_cast<Uint128>(a.significand) << shift
                                 : static_cast<Uint128>(a.significand >> -shift);
    if (a.negative) reduced = -reduced;
    std::int64_t n = StepsFirstGuess(a);
    const auto count = static_cast<std::uint64_t>(n < 0 ? -n : n);
    Uint128 multiple = ((static_cast<Uint128>(stepWide[0]) * count) >> 64) +
                       static_cast<Uint128>(stepWide[1]) * count +
                       (static_cast<Uint128>(stepWide[2] * count) << 64);
    if (n < 0) multiple = -multiple;
    reduced -= multiple;
    while ((reduced >> 127) != 0) {
        reduced += step;
        --n;
    }
    while (reduced >= step) {
        reduced -= step;
        ++n;
    }
    const Uint128 r = reduced >> 4;

    // e^r - 1 = r + s (A + r B) with s = r^2, A = sum of s^k / (2k + 2)! and B = sum of
    // s^k / (2k + 3)! for k = 0 to 4: the series to r^11; cut there it errs by less than
    // r^12/12! × e^r < 2^-131.07, 0.12 units. (Cut after r^9 it erred by up to 2^20.93 units,
    // which left the rounding test's 2^22 almost nothing to spare: small negative arguments,
    // whose r is nearest ln2/256, came within 5 %.) Errors of the arithmetic in units: r within
    // 1.01; s within 1 + 2 r × 1.01 <= 1.01; each step of A and of B within 1 (table) +
    // 1 (product) + s × (error before) + 0.042 × 1.01 (s), so within 2.05; r B within
    // 1 + r × 2.05 + 0.17 × 1.01 <= 1.18; A + r B within 3.23 and below 0.501; s (A + r B)
    // within 1 + s × 3.23 + 0.501 × 1.01 <= 1.51; e^r - 1 within 1.01 + 1.51 + 0.12 = 2.64 and
    // below 0.0028. Then T E, with T = 2^(j/256) - 1 below 1 and within 1, within 1 + 2.64 +
    // 0.003 <= 3.65, and S = T + E + T E within 1 + 2.64 + 3.65 = 7.29 units, far inside
    // kFastErrorUnits.
    const Uint128 square = MultiplyFractions128(r, r);
    Uint128 even = (kInverseFactorials128[2 * kDegreeHalf + 2]);
    Uint128 odd = (kInverseFactorials128[2 * kDegreeHalf + 3]);
    for (int k = kDegreeHalf - 1; k >= 0; --k) {
        even = (kInverseFactorials128[static_cast<std::size_t>(2 * k + 2)]) +
               MultiplyFractions128(square, even);
        odd = (kInverseFactorials128[static_cast<std::size_t>(2 * k + 3)]) +
              MultiplyFractions128(square, odd);
    }
    const Uint128 inner = even + MultiplyFractions128(r, odd);
    const Uint128 expMinusOne = r + MultiplyFractions128(square, inner);
    const Uint128 step2 = (kExp2Steps128[n & 255]);
    const Uint128 partial = step2 + expMinusOne;
    const Uint128 sum = partial + MultiplyFractions128(step2, expMinusOne);
    if (partial < step2 || sum < partial) return std::nullopt;  // 1 + S reached 2
    return FastExpValue{sum, static_cast<int>(n >> 8)};
}

Extended FastExp(const ExtendedParts& a) {
    const std::optional<FastExpValue> value = FastExpSum(a);
    if (!value) return kUndecided;  // the slow way
    return RoundNormalIfDecided(Split(1, value->sum), value->scale - 128, kFastErrorUnits, false);
}

}  // namespace

std::optional<FastExpValue> FastExpBeforeRounding(Extended x) {
    return FastExpSum(ExtendedPartsOf(x));
}

Extended CorrectlyRoundedLog(Extended x) {
    const ExtendedArithmetic arithmetic;
    if (!(x > 0)) return std::numeric_limits<Extended>::quiet_NaN();
    if (IsInfinite(x)) return x;
    if (x == 1) return Extended(0);
    const ExtendedParts parts = ExtendedPartsOf(x);
    if (const Extended fast = FastLog(parts); !IsNaN(fast)) return fast;
    return *LogIfDecided<4, 33>(parts, 0);
}

Extended CorrectlyRoundedExp(Extended x) {
    const ExtendedArithmetic arithmetic;
    if (IsNaN(x)) return x;
    // ln of the largest extended value is about 11356.52; below -11400, e^x is less than half
    // the smallest subnormal (2^-16446 is about e^-11399.5).
    if (x > 11357) return std::numeric_limits<Extended>::infinity();
    if (x < -11400) return Extended(0);
    if (x == 0) return Extended(1);
    const ExtendedParts parts = ExtendedPartsOf(x);
    // |x| < 2^-70: e^x is within 2^-69 of 1, nearer than the midpoints 1 - 2^-65 and 1 + 2^-64.
    if (parts.lastPlace + 63 < -70) return Extended(1);
    if (const Extended fast = FastExp(parts); !IsNaN(fast)) return fast;
    return *ExpIfDecided<4, 22>(parts, 0);
}

Extended LogBySlowEvaluation(Extended x) {
    const ExtendedArithmetic arithmetic;
    return *LogIfDecided<4, 33>(ExtendedPartsOf(x), 0);
}

Extended ExpBySlowEvaluation(Extended x) {
    const ExtendedArithmetic arithmetic;
    return *ExpIfDecided<4, 22>(ExtendedPartsOf(x), 0);
}

}  // namespace decybel::detail
