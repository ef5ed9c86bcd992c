/*
 * Runs each operation on the x87 unit and on the software extended type with the same random
 * operands, and counts the cases where result bits or exception flags differ. Operands draws raw
 * sign, exponent and significand fields, weighted towards hard rounding; Hardware and Soft turn
 * them into the two types. Both runs the two calls one after the other, each between clearing and
 * reading the flags, and returns comparable Outcomes. Compare loops over this and fills a Tally,
 * which Merge can add to others. The flags are state shared by everything here, so their clearing
 * and reading must stay right around each call.
 */
#include "tests/differential/soft_extended_differential.h"

#include <cfenv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/soft_extended.h"

namespace soft_extended_check {

long double Hardware(Fields f) {
    // An x87 value in memory is a little-endian 64-bit significand with its integer bit explicit,
    // then 16 bits of sign and exponent. Copying bytes keeps NaN payloads and encodings that
    // arithmetic would change.
    long double x = 0;
    std::memcpy(&x, &f.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &f.signExponent, 2);
    return x;
}
Fields FieldsOf(long double x) {
    Fields f{};
    std::memcpy(&f.significand, &x, 8);
    std::memcpy(&f.signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return f;
}

namespace {

using decybel::SoftExtended;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64,
              "the x87 unit is what the software type is held to");

// The five flags that both keep.
constexpr unsigned kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
// With equal bit values the two flag sets compare directly, without a translation table.
static_assert(FE_INVALID == decybel::kFlagInvalid && FE_DIVBYZERO == decybel::kFlagDivideByZero &&
              FE_OVERFLOW == decybel::kFlagOverflow && FE_UNDERFLOW == decybel::kFlagUnderflow &&
              FE_INEXACT == decybel::kFlagInexact);

SoftExtended Soft(Fields f) {
    return SoftExtended::FromFields((f.signExponent & 0x8000) != 0, f.signExponent & 0x7FFF,
                                    f.significand);
}
Fields FieldsOf(SoftExtended x) { return {x.SignAndExponent(), x.Significand()}; }

// Results are compared as these texts, so +0 and -0, or two NaNs with different payloads, count as
// different.
std::string Hex(Fields f) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, f.signExponent, f.significand);
    return text;
}
std::string HexDouble(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, 8);
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, bits);
    return text;
}

// The encodings that the format gives each value: no pseudo-denormal (integer bit set under a zero
// exponent field), no unnormal and no pseudo-NaN (integer bit clear above it), which no
// operation makes and the unit refuses.
Fields Canonical(Fields f) {
    const int field = f.signExponent & 0x7FFF;
    // Exponent fields 0 and 1 have the same scale, so this changes the encoding and not the value.
    // The next line does change the value: it turns an unnormal into the normal number with the
    // integer bit set.
    if (field == 0 && (f.significand >> 63) != 0) f.signExponent |= 1;
    if (field != 0) f.significand |= kIntegerBit;
    return f;
}

// Operands of every kind, weighted towards the places where rounding is hard.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t Bits() { return rng_(); }
    unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    bool Sign() { return (rng_() & 1) != 0; }

    // A significand of a normal value: random, or with few bits (whose sums and products are
    // often exact or exact midpoints), or all ones, or a power of two.
    std::uint64_t Significand() {
        switch (Below(6)) {
            case 0: {
                // Keeps the top 1 to 20 random bits and moves them just below the integer bit:
                // with 3 bits 101 the significand is binary 1.101, or 1.625. The shift count stays
                // between 44 and 63, short of the undefined 64.
                const int bits = 1 + static_cast<int>(Below(20));
                return kIntegerBit | ((Bits() >> (64 - bits)) << (64 - bits) >> 1);
            }
            case 1: return ~std::uint64_t{0} - Below(4);
            case 2: return kIntegerBit + Below(4);
            default: return kIntegerBit | Bits();
        }
    }

    Fields Normal(int biased) {  // biased exponent 1 to 0x7FFE
        return {static_cast<std::uint16_t>((Sign() ? 0x8000 : 0) | biased), Significand()};
    }

    Fields Subnormal() {
        // A shift of 1 to 63 clears the integer bit and spreads the values over all subnormal
        // magnitudes, down to a single last bit.
        std::uint64_t s = Significand() >> (1 + Below(63));
        if (s == 0) s = 1;
        return {static_cast<std::uint16_t>(Sign() ? 0x8000 : 0), s};
    }

    Fields Special() {
        const std::uint16_t sign = Sign() ? 0x8000 : 0;
        switch (Below(7)) {
            case 0: return {sign, 0};                                                 // zero
            case 1: return {static_cast<std::uint16_t>(sign | 0x7FFF), kIntegerBit};  // infinity
            case 2:                                                                   // a quiet NaN
                return {static_cast<std::uint16_t>(sign | 0x7FFF),
                        kIntegerBit | kQuietBit | (Bits() >> (2 + Below(62)))};
            case 3: {  // a signaling NaN
                std::uint64_t payload = Bits() >> (2 + Below(62));
                // A zero payload with the quiet bit clear would encode infinity, not a NaN.
                if (payload == 0) payload = 1;
                return {static_cast<std::uint16_t>(sign | 0x7FFF), kIntegerBit | payload};
            }
            case 4: return {static_cast<std::uint16_t>(sign | 0x7FFE), ~std::uint64_t{0}};  // max
            case 5: return {static_cast<std::uint16_t>(sign | 1), kIntegerBit};  // min normal
            default: return {sign, 1};                                           // denorm_min
        }
    }

    // Any value: normal over the whole exponent range, subnormal, or special.
    Fields Any() {
        const unsigned kind = Below(16);
        if (kind == 0) return Special();
        if (kind <= 2) return Subnormal();
        if (kind <= 4) return Normal(1 + static_cast<int>(Below(80)));            // near underflow
        if (kind == 5) return Normal(0x7FFE - static_cast<int>(Below(80)));       // near overflow
        if (kind <= 8) return Normal(16383 - 64 + static_cast<int>(Below(128)));  // near 1
        return Normal(1 + static_cast<int>(Below(0x7FFE)));
    }

    // An exponent field near `biased`, kept in the finite range (0 gives a subnormal).
    Fields Near(int biased, int spread) {
        // Uniform from biased - spread to biased + spread. Fields above the finite range are
        // pulled back to the largest exponent, so neither infinity nor NaN comes from here.
        int e = biased + static_cast<int>(Below(static_cast<unsigned>(2 * spread + 1))) - spread;
        if (e <= 0) return Subnormal();
        if (e > 0x7FFE) e = 0x7FFE;
        return Normal(e);
    }

    // A pair whose result is hard to round for `operation`.
    std::pair<Fields, Fields> Pair(Operation operation) {
        const auto [a, b] = AnyPair(operation);
        // AnyPair edits significands without regard to the exponent field, so both operands are
        // put in canonical form before either side sees them.
        return {Canonical(a), Canonical(b)};
    }

private:
    std::pair<Fields, Fields> AnyPair(Operation operation) {
        const Fields a = Any();
        const int ea = a.signExponent & 0x7FFF;
        switch (Below(9)) {
            case 0:
            case 1: return {a, Any()};
            case 8: {
                // Just below the smallest normal value, where the result rounds up to it or stays
                // subnormal: tininess after rounding, as x86 judges it, tells the two apart.
                const std::uint16_t sign = Sign() ? 0x8000 : 0;
                // Brought just below 2^-16382, the significand 2^64 - 1 must lose one bit. 2^63 -
                // 1/2 is a tie and rounds up to the smallest normal value, yet underflow is
                // raised, as 64 bits hold the result exactly below that value. 2^64 - 2 halves to
                // an exact subnormal and raises nothing.
                const Fields nearlyTwo{static_cast<std::uint16_t>(sign | 16383),
                                       ~std::uint64_t{0} - Below(4)};
                if (operation == Operation::Divide)
                    return {{static_cast<std::uint16_t>(sign | 1), nearlyTwo.significand},
                            {16384, kIntegerBit}};                             // (2^-16381 - e) / 2
                if (Below(2) == 0) return {nearlyTwo, {0, kIntegerBit >> 1}};  // (2 - e) × 2^-16383
                // A product of 128 bits just below 2^127 whose rounding to 64 bits carries up
                // (a quotient never comes that close to a power of two).
                const std::uint64_t sb = Bits() | kIntegerBit;
                // As sb is between 2^63 and 2^64 - 1, the quotient fits 64 bits with its integer
                // bit set. The product misses 2^127 by at most sb, less than two of its last
                // places, so some products round up to 2^127 and are not tiny, while others stay
                // below.
                const auto sa = static_cast<std::uint64_t>(
                    ((static_cast<SoftExtended::Uint128>(1) << 127) - 1) / sb);
                return {{static_cast<std::uint16_t>(sign | 16382), sa}, {1, sb}};
            }
            case 2: {  // the same magnitude a few places off: cancellation, exact quotients
                Fields b = a;
                b.significand += Below(5) - 2;
                if ((b.significand >> 63) == 0 && ea != 0) b.significand |= kIntegerBit;
                // A flipped sign makes the addition cancel, an unflipped one the subtraction.
                if (Sign()) b.signExponent ^= 0x8000;
                return {a, b};
            }
            case 3:  // b around half a last place of a (and the places next to it)
                if (operation == Operation::Add || operation == Operation::Subtract) {
                    // Half a last place of a is 2^64 times smaller than its leading bit. At ea -
                    // 64 the bare integer bit is an exact tie and one more is just above it; all
                    // ones at ea - 65 is just below. The maximum keeps b normal when a is small.
                    Fields b{static_cast<std::uint16_t>(
                                 (Sign() ? 0x8000 : 0) |
                                 std::max(1, ea - 64 + static_cast<int>(Below(3)) - 1)),
                             kIntegerBit + Below(3) - 1};
                    if ((b.significand >> 63) == 0) b.significand = ~std::uint64_t{0};
                    return {a, b};
                }
                return {a, MidpointPartner(a, operation)};
            default: {
                // A result near the ends of the range: exponents that add up (product), differ
                // (quotient) or stay (sum) near the overflow and underflow boundaries.
                const int target = Below(2) == 0 ? 0x7FFE - static_cast<int>(Below(4)) + 1
                                                 : static_cast<int>(Below(70)) - 66;
                int eb = ea;
                // The biased exponent of a product is about ea + eb - 16383: with ea 20000 and
                // target 32766, eb is 29149. The division solves ea - eb + 16383 in the same way.
                // Near brings an eb outside the finite range back into it.
                if (operation == Operation::Multiply) eb = target - ea + 16383;
                if (operation == Operation::Divide) eb = ea - target + 16383;
                if (operation == Operation::Add || operation == Operation::Subtract)
                    return {Near(target, 2), Near(target, 66)};
                return {a, Near(eb, 2)};
            }
        }
    }

    // b such that a × b or a / b has its exact result on or next to a midpoint of the rounding:
    // significands of few bits whose product lands its last bit where the rounding cuts.
    Fields MidpointPartner(Fields a, Operation operation) {
        const int bits = 1 + static_cast<int>(Below(32));
        // Setting the lowest of the chosen bits fixes where the significand ends: with 4 bits and
        // 0101 drawn, the integer bit makes it 1101, or 1.625.
        std::uint64_t s = ((Bits() | 1) << (64 - bits)) | kIntegerBit;
        if (Below(2) == 0) s += Below(3) - 1;
        if ((s >> 63) == 0) s = ~std::uint64_t{0};
        int eb = static_cast<int>(Below(0x7FFE)) + 1;
        // A factor near 1 leaves the result close to a, so that for most a the rounding and not
        // the range decides.
        if (operation == Operation::Multiply) eb = 16383 + static_cast<int>(Below(200)) - 100;
        if (operation == Operation::Divide) eb = 16383 + static_cast<int>(Below(200)) - 100;
        (void)a;
        return {static_cast<std::uint16_t>((Sign() ? 0x8000 : 0) | eb), s};
    }

    std::mt19937_64 rng_;
};

unsigned HardwareFlags() { return static_cast<unsigned>(std::fetestexcept(kFlags)); }
void ClearFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    SoftExtended::ClearFlags();
}

// Equality takes in both members, so a right value with a wrong flag is still a difference.
struct Outcome {
    std::string value;
    unsigned flags;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const Outcome& o) {
    char flags[8];
    std::snprintf(flags, sizeof flags, "%02x", o.flags);
    return o.value + " flags " + flags;
}

// One operation on both, as the two outcomes.
template <class HardwareCall, class SoftCall>
std::pair<Outcome, Outcome> Both(HardwareCall&& hardware, SoftCall&& soft) {
    // The hardware flags must be read before the second clearing wipes them. The callables also
    // format their result inside this window, which Hex and HexDouble do with integers alone, so
    // that formatting adds no floating-point flag of its own.
    ClearFlags();
    Outcome h{hardware(), 0};
    h.flags = HardwareFlags();
    ClearFlags();
    Outcome s{soft(), 0};
    s.flags = SoftExtended::TestFlags();
    return {h, s};
}

}  // namespace

const std::vector<Operation>& AllOperations() {
    static const std::vector<Operation> operations = {
        Operation::Add,     Operation::Subtract,   Operation::Multiply, Operation::Divide,
        Operation::Compare, Operation::FromDouble, Operation::ToDouble, Operation::FromInteger,
    };
    return operations;
}

const char* OperationName(Operation operation) {
    switch (operation) {
        case Operation::Add: return "Add";
        case Operation::Subtract: return "Subtract";
        case Operation::Multiply: return "Multiply";
        case Operation::Divide: return "Divide";
        case Operation::Compare: return "Compare";
        case Operation::FromDouble: return "FromDouble";
        case Operation::ToDouble: return "ToDouble";
        case Operation::FromInteger: return "FromInteger";
    }
    return "?";
}

void Tally::Merge(const Tally& other) {
    cases += other.cases;
    differences += other.differences;
    // The counts cover everything, while the sample texts stop at five, earlier tallies first.
    for (const std::string& d : other.firstDifferences)
        if (firstDifferences.size() < 5) firstDifferences.push_back(d);
}

Tally Compare(Operation operation, std::uint64_t seed, std::uint64_t count) {
    Operands operands(seed);
    Tally tally;
    // volatile: the compiler must neither fold nor reorder the unit's work around the flags.
    volatile long double x = 0, y = 0;
    volatile double d = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string operandsText;
        std::pair<Outcome, Outcome> outcomes;
        const auto arithmetic = [&](auto hardwareOp, auto softOp) {
            const auto [a, b] = operands.Pair(operation);
            operandsText = Hex(a) + " " + Hex(b);
            // The operands are stored before Both clears the flags, so only the operation and the
            // reading of x and y fall inside the measured window.
            x = Hardware(a);
            y = Hardware(b);
            outcomes =
                Both([&] { return Hex(FieldsOf(static_cast<long double>(hardwareOp(x, y)))); },
                     [&] { return Hex(FieldsOf(softOp(Soft(a), Soft(b)))); });
        };
        switch (operation) {
            case Operation::Add:
                arithmetic([](long double p, long double q) { return p + q; },
                           [](SoftExtended p, SoftExtended q) { return p + q; });
                break;
            case Operation::Subtract:
                arithmetic([](long double p, long double q) { return p - q; },
                           [](SoftExtended p, SoftExtended q) { return p - q; });
                break;
            case Operation::Multiply:
                arithmetic([](long double p, long double q) { return p * q; },
                           [](SoftExtended p, SoftExtended q) { return p * q; });
                break;
            case Operation::Divide:
                arithmetic([](long double p, long double q) { return p / q; },
                           [](SoftExtended p, SoftExtended q) { return p / q; });
                break;
            case Operation::Compare: {
                auto [a, b] = operands.Pair(Operation::Subtract);
                // Random operands are seldom equal, so equality has to be made on purpose.
                if (operands.Below(4) == 0) b = a;
                if (operands.Below(8) == 0) b.signExponent ^= 0x8000;  // -x, and -0 against +0
                operandsText = Hex(a) + " " + Hex(b);
                x = Hardware(a);
                y = Hardware(b);
                const SoftExtended sa = Soft(a), sb = Soft(b);
                // Each comparison alone, with its own flags.
                std::string hv, sv;
                unsigned hf = 0, sf = 0;
                auto one = [&](auto hardwareTest, auto softTest) {
                    const auto [h, s] =
                        Both([&] { return std::string(hardwareTest() ? "1" : "0"); },
                             [&] { return std::string(softTest() ? "1" : "0"); });
                    hv += h.value;
                    sv += s.value;
                    // Each test gets six bits, enough for the highest flag, 0x20, and five tests
                    // take 30 bits. With a quiet NaN the ordered tests raise invalid and the
                    // equality tests do not, which gives 0, 1, 1, 1, 0 or 0x41040.
                    hf = (hf << 6) | h.flags;
                    sf = (sf << 6) | s.flags;
                };
                // The order fixes the digits of the value: 1 against 2 reads 01101.
                one([&] { return x == y; }, [&] { return sa == sb; });
                one([&] { return x < y; }, [&] { return sa < sb; });
                one([&] { return x <= y; }, [&] { return sa <= sb; });
                one([&] { return x > y; }, [&] { return sa > sb; });
                one([&] { return x != y; }, [&] { return sa != sb; });
                outcomes = {{hv, hf}, {sv, sf}};
                break;
            }
            case Operation::FromDouble: {
                std::uint64_t bits = operands.Bits();
                switch (operands.Below(6)) {
                    // Clears the exponent field and keeps the sign and fraction.
                    case 0: bits &= 0x800FFFFFFFFFFFFFULL; break;  // subnormal or zero
                    case 1: bits |= 0x7FF0000000000000ULL; break;  // NaN or infinity
                    case 2:
                        bits = (bits & 0x800FFFFFFFFFFFFFULL) | 0x7FF0000000000000ULL;
                        // Leaves at most the three lowest fraction bits: one time in eight that is
                        // infinity, otherwise a signaling NaN with a small payload, since the
                        // quiet bit is cleared.
                        if (operands.Below(2) == 0) bits &= 0xFFF0000000000000ULL | (bits & 7);
                        break;
                    default: break;
                }
                double value;
                std::memcpy(&value, &bits, 8);
                operandsText = HexDouble(value);
                d = value;
                // Widening is exact, so among the five flags only invalid can come up, from a
                // signaling NaN.
                outcomes = Both([&] { return Hex(FieldsOf(static_cast<long double>(d))); },
                                [&] { return Hex(FieldsOf(SoftExtended(value))); });
                break;
            }
            case Operation::ToDouble: {
                Fields a = operands.Any();
                if (operands.Below(8) == 0) {  // just below the smallest normal double
                    // All 2048 significands round to 2^-1022, but the flags differ. Offsets up to
                    // 0x3FF already carry to it when rounded to 53 bits, so the result is not
                    // tiny; from 0x400 on the 53-bit result stays below it, and underflow is
                    // raised.
                    a = {
                        static_cast<std::uint16_t>((operands.Sign() ? 0x8000 : 0) | (16383 - 1023)),
                        ~std::uint64_t{0} - operands.Below(0x800)};
                } else if (operands.Below(2) == 0) {  // about the double range's ends and midpoints
                    // The exponents of the largest double, the smallest normal one and the
                    // smallest subnormal one.
                    const int ends[] = {16383 + 1023, 16383 - 1022, 16383 - 1074};
                    a = operands.Near(ends[operands.Below(3)],
                                      3 + static_cast<int>(operands.Below(60)));
                    if (operands.Below(2) == 0) {
                        // A normal double drops the low 11 of the 64 significand bits, and 0x400
                        // is exactly half of its last place.
                        a.significand = (a.significand & ~std::uint64_t{0x7FF}) | 0x400;
                        a.significand += operands.Below(3) - 1;
                        if ((a.signExponent & 0x7FFF) != 0) a.significand |= kIntegerBit;
                    }
                }
                a = Canonical(a);
                operandsText = Hex(a);
                x = Hardware(a);
                outcomes = Both([&] { return HexDouble(static_cast<double>(x)); },
                                [&] { return HexDouble(static_cast<double>(Soft(a))); });
                break;
            }
            case Operation::FromInteger: {
                // The random shift makes short integers as common as long ones. The same bits then
                // serve as three types: all 64 set is 2^64 - 1 unsigned but -1 in both signed
                // types.
                const std::uint64_t bits = operands.Bits() >> operands.Below(64);
                operandsText = std::to_string(bits);
                volatile std::uint64_t u = bits;
                volatile std::int64_t s64 = static_cast<std::int64_t>(bits);
                volatile std::int32_t s32 = static_cast<std::int32_t>(bits);
                // The three conversions share one reading of the flags. A 64-bit significand holds
                // each of these integers exactly, so none of them has to round.
                outcomes = Both(
                    [&] {
                        return Hex(FieldsOf(static_cast<long double>(u))) + " " +
                               Hex(FieldsOf(static_cast<long double>(s64))) + " " +
                               Hex(FieldsOf(static_cast<long double>(s32)));
                    },
                    [&] {
                        return Hex(FieldsOf(SoftExtended(static_cast<std::uint64_t>(bits)))) + " " +
                               Hex(FieldsOf(SoftExtended(static_cast<std::int64_t>(bits)))) + " " +
                               Hex(FieldsOf(SoftExtended(static_cast<std::int32_t>(bits))));
                    });
                break;
            }
        }
        ++tally.cases;
        if (!(outcomes.first == outcomes.second)) {
            ++tally.differences;
            if (tally.firstDifferences.size() < 5)
                tally.firstDifferences.push_back(
                    std::string(OperationName(operation)) + " " + operandsText + ": x87 " +
                    Describe(outcomes.first) + ", software " + Describe(outcomes.second));
        }
    }
    // Leaves both flag sets empty, so the last case does not show up in what the caller tests
    // next.
    ClearFlags();
    return tally;
}

}  // namespace soft_extended_check
