// Correctly rounded ln and exp for extended values, after the method of CRlibm and CORE-MATH: a
// fast evaluation with a proven error bound, a rounding test, and for the rare value that the
// test cannot round, the same evaluation at twice the width.
//
// Both evaluations are fixed-point integer arithmetic (core/fixed_point.h): N words of fraction,
// units of 2^-64N, N = 2 for the fast one and 4 for the slow one. Every product is truncated to N
// words, so each loses less than one unit; the constants are the tables of
// scripts/generate_log_exp_tables, exact to 2^-321 and truncated to N words (less than one unit
// each). The bounds below add up these losses step by step; each evaluation then claims 16 units,
// more than twice what it can lose.
//
// The rounding test: the result W × 2^s is within 16 units of W's last bit of the exact value;
// when no midpoint between two neighbouring extended values lies within W ± 16, every value of
// that interval rounds the same way, the exact one included, and the rounding is correct. The
// fast evaluation keeps 64 bits below the 64-bit significand (65 for exp), so the test fails
// with a probability of about 2^-59 per call. The slow one keeps 192 bits below the significand
// and claims its rounding in every case: ln and exp of a nonzero rational are irrational and
// never a midpoint, and no extended argument is known to bring either within 2^-185 of a
// midpoint (relative to its last place; heuristically the closest of all 2^80 arguments lies
// near 2^-80). Should one do so, it is rounded as the slow evaluation finds it.
#include "core/correctly_rounded_log_exp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/extended_bits.h"
#include "core/fixed_point.h"
#include "core/log_exp_tables.h"

namespace decybel::detail {

namespace {

// The error that every evaluation below stays within, in units of its last word.
constexpr std::uint64_t kErrorUnits = 16;

// W × 2^binaryScale, within `error` units of W's last bit of the exact value, rounded to
// extended, ties to even; nothing when W ± error holds a midpoint between two neighbouring
// extended values. With error 0 it always rounds.
template <std::size_t L>
std::optional<Extended> RoundIfDecided(const Words<L>& w, int binaryScale, std::uint64_t error,
                                       bool negative) {
    const int length = BitLength(w);
    const int lastPlace = std::max(length - 64 + binaryScale, kExtendedSubnormalLastPlace);
    const int dropped = lastPlace - binaryScale;
    // Fewer bits below the significand and the error could reach the next binade's midpoints.
    if (dropped < 8) return std::nullopt;
    if (dropped - 1 > 64 * static_cast<int>(L)) return negative ? -0.0L : 0.0L;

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
// is within 3.52 units, well inside kErrorUnits.
template <std::size_t N, int Degree>
std::optional<Extended> LogIfDecided(const ExtendedParts& x, std::uint64_t error) {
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

    Words<N> h = FromTable<N>(kReciprocals[Degree]);
    for (int k = Degree - 1; k >= 2; --k) {
        Words<N> next = FromTable<N>(kReciprocals[k]);
        SubtractFrom(next, MultiplyFractions(t, h));
        h = next;
    }
    Words<N> logMantissa = t;  // ln(1 + t)
    SubtractFrom(logMantissa, MultiplyFractions(t, MultiplyFractions(t, h)));
    AddTo(logMantissa, FromTable<N>(kLnReciprocals[i]));

    // |e| ln 2 as an integer word on top of N fraction words.
    const Words<N + 2> scaled = [&] {
        Words<N + 2> ln2{};
        const Words<N + 1> table = FromTable<N + 1>(kLn2);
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

// 256/ln 2, rounded: only a first guess of the reduction below, which corrects it.
constexpr Extended kStepsPerUnit = 369.329930467574632284140718336484387L;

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
// 1 + 2.2 + 3.21 = 6.41 units, well inside kErrorUnits. e^a = 2^k (1 + S), and 1 + S < 2.
template <std::size_t N, int Degree>
std::optional<Extended> ExpIfDecided(const ExtendedParts& a, Extended value, std::uint64_t error) {
    constexpr std::size_t M = N + 2;
    constexpr int kFractionBits = 64 * static_cast<int>(N) + 64;
    // ln2/256 × 2^F, truncated.
    const Words<M> step = FromTable<M>(kLn2, kFractionBits - 8 - 64 * static_cast<int>(M));
    Words<M> reduced = Shifted<M>(a.significand, a.lastPlace + kFractionBits);
    if (a.negative) reduced = Negated(reduced);
    auto n = static_cast<std::int64_t>(std::floor(value * kStepsPerUnit));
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

    Words<N> q = FromTable<N>(kInverseFactorials[Degree]);
    for (int k = Degree - 1; k >= 2; --k) {
        Words<N> next = FromTable<N>(kInverseFactorials[k]);
        AddTo(next, MultiplyFractions(r, q));
        q = next;
    }
    Words<N> expMinusOne = r;
    AddTo(expMinusOne, MultiplyFractions(r, MultiplyFractions(r, q)));

    const Words<N> step2 = FromTable<N>(kExp2Steps[n & 255]);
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

}  // namespace

Extended CorrectlyRoundedLog(Extended x) {
    if (!(x > 0)) return std::numeric_limits<Extended>::quiet_NaN();
    if (std::isinf(x)) return x;
    if (x == 1) return 0.0L;
    const ExtendedParts parts = ExtendedPartsOf(x);
    if (const auto fast = LogIfDecided<2, 16>(parts, kErrorUnits)) return *fast;
    return *LogIfDecided<4, 33>(parts, 0);
}

Extended CorrectlyRoundedExp(Extended x) {
    if (std::isnan(x)) return x;
    // ln of the largest extended value is about 11356.52; below -11400, e^x is less than half
    // the smallest subnormal (2^-16446 is about e^-11399.5).
    if (x > 11357) return std::numeric_limits<Extended>::infinity();
    if (x < -11400) return 0.0L;
    if (x == 0) return 1.0L;
    const ExtendedParts parts = ExtendedPartsOf(x);
    // |x| < 2^-70: e^x is within 2^-69 of 1, nearer than the midpoints 1 - 2^-65 and 1 + 2^-64.
    if (parts.lastPlace + 63 < -70) return 1.0L;
    if (const auto fast = ExpIfDecided<2, 11>(parts, x, kErrorUnits)) return *fast;
    return *ExpIfDecided<4, 22>(parts, x, 0);
}

}  // namespace decybel::detail
