/*
 * Draws random doubles and number texts that crowd around the places where the calculator's
 * results change, besides covering the whole range. Each draw picks a kind with Below and builds a
 * value of it, often from the private helpers for uniform, tiny, typed-looking or neighbouring
 * doubles. The levels to crowd around come from bisecting the reference model once per process.
 * Texts are fixed, exact midpoints or walks through the number grammar, and may then get one stray
 * character. Randomness comes from one engine, so adding or reordering a draw shifts what later
 * calls return for the same seed.
 */
#include "tests/differential/input_generators.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/reference/binary_formats.h"
#include "tests/reference/exact_decimal.h"
#include "tests/reference/reference_levels.h"

namespace differential {
namespace {

// Doubles in order as signed integers, for bisection and stepping.
std::int64_t Key(double x) {
    std::int64_t k;
    std::memcpy(&k, &x, sizeof k);
    // The pattern of a negative double grows with its magnitude, so the subtraction mirrors it
    // below zero: -0.0, the minimum integer, becomes 0 just like +0.0, and the smallest negative
    // subnormal becomes -1. Neighbouring doubles therefore differ by 1 across zero too.
    return k < 0 ? std::numeric_limits<std::int64_t>::min() - k : k;
}
double FromKey(std::int64_t k) {
    if (k < 0) k = std::numeric_limits<std::int64_t>::min() - k;
    double x;
    std::memcpy(&x, &k, sizeof x);
    return x;
}

// The first double in (lo, hi] where `holds` becomes true; it is false at lo and true at hi.
template <class Pred>
double FirstWhere(double lo, double hi, Pred holds) {
    // The predicate is not tried at lo or hi, so a bracket that does not straddle the change gives
    // a meaningless end point, not an error. b - a must fit in 64 bits, as it does when both ends
    // have one sign.
    std::int64_t a = Key(lo), b = Key(hi);
    // Stays false at a and true at b until the two are adjacent doubles. From 3000 to 3100 there
    // are 100 × 2^41 doubles, so about 48 evaluations.
    while (b - a > 1) {
        const std::int64_t m = a + (b - a) / 2;
        (holds(FromKey(m)) ? b : a) = m;
    }
    return FromKey(b);
}

refmodel::ScalarResult EnergyOf(double level) {
    refmodel::Slips none;
    return refmodel::Energy(level, none);
}

// Crosses zero and powers of two without special handling. The sign of -0.0 is lost even at 0
// places, and steps past the largest double give infinity, then NaN.
double Step(double x, std::int64_t places) { return FromKey(Key(x) + places); }

}  // namespace

const EnergyBoundaries& Boundaries() {
    static const EnergyBoundaries b = [] {
        EnergyBoundaries r;
        r.overflow = FirstWhere(
            3000.0, 3100.0, [](double l) { return EnergyOf(l).outcome != refmodel::Outcome::Ok; });
        r.subnormal =
            FirstWhere(-3100.0, -3000.0, [](double l) { return *EnergyOf(l).value >= DBL_MIN; });
        // The energy rounds to nearest, so it leaves 0 at half the smallest subnormal, 2^-1075 or
        // about 2.47e-324, which is why the level is near -3236.07 and not near -3233.06.
        r.zero = FirstWhere(-3300.0, -3200.0, [](double l) { return *EnergyOf(l).value > 0; });
        return r;
    }();
    return b;
}

double Generator::Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

double Generator::AnyFinite() {
    for (;;) {
        // Random bits make all exponent fields equally likely, so huge and tiny magnitudes are as
        // common as everyday ones. Only a field of all ones, one pattern in 2048, is infinity or
        // NaN and gets redrawn.
        const std::uint64_t bits = rng_();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) return x;
    }
}

double Generator::Tiny() {
    switch (Below(4)) {
        case 0: return FromKey(static_cast<std::int64_t>(rng_() % (1ULL << 52)));  // subnormal
        case 1: return std::ldexp(Uniform(0.5, 1), -static_cast<int>(Below(1074)));
        case 2: return OneIn(2) ? 0.0 : -0.0;
        default: return Uniform(-1, 1) * std::pow(10.0, -static_cast<double>(Below(20)));
    }
}

double Generator::Around(double x) {
    switch (Below(3)) {
        case 0: return x;
        case 1: {
            // Up to about a million places away, most often a handful.
            const std::int64_t span = std::int64_t{1} << Below(21);
            // The offset is drawn unsigned and then moved down: a span of 4 gives 0 to 8, less 4,
            // so -4 to 4 places.
            return Step(
                x, static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(2 * span + 1)) -
                       span);
        }
        default: return x * (1 + Uniform(-1e-6, 1e-6));
    }
}

double Generator::Typed(double lo, double hi) {
    // What a user types: whole numbers, or one or two decimals.
    const double scale = std::pow(10.0, static_cast<double>(Below(3)));
    // At scale 10, 61.537 becomes 615 and then 61.5. Dividing last, rather than multiplying by
    // 0.1, gives the double nearest to the decimal, the same one that parsing "61.5" gives.
    return std::round(Uniform(lo, hi) * scale) / scale;
}

double Generator::Level() {
    const EnergyBoundaries& b = Boundaries();
    switch (Below(10)) {
        case 0: return Uniform(-3300, 3100);
        case 1: return Typed(-200, 200);
        case 2: return Around(b.overflow);
        case 3: return Around(b.subnormal);
        case 4: return Around(b.zero);
        case 5: return OneIn(2) ? Tiny() : Uniform(-1, 1);
        case 6: return Uniform(-400, 400);
        case 7: return OneIn(4) ? AnyFinite() : Uniform(-100, 200);
        case 8: return Typed(-3300, 3100);
        default: return Uniform(-20, 140);
    }
}

double Generator::LevelNear(double base) {
    switch (Below(4)) {
        case 0: return base;
        // Cast before subtracting, because Below is unsigned and 0 - 4 would wrap. The offsets are
        // -4 to 4 places.
        case 1: return Step(base, static_cast<std::int64_t>(Below(9)) - 4);
        case 2: return base + Uniform(-20, 20);
        default: return base + Typed(-3, 3);
    }
}

double Generator::Distance() {
    double d;
    switch (Below(8)) {
        case 0: d = Typed(0, 1000); break;
        case 1: d = Uniform(0, 10); break;
        case 2: d = OneIn(2) ? 0.0 : -0.0; break;
        case 3: d = Tiny(); break;
        // Spreads the magnitudes evenly by exponent, from the subnormal 1e-320 to 10^308.25, about
        // 1.78e308 and still below the largest double.
        case 4: d = std::pow(10.0, Uniform(-320, 308.25)); break;
        case 5: d = AnyFinite(); break;
        case 6: d = OneIn(2) ? 1e300 : 1e-300; break;
        default: d = Typed(1, 100); break;
    }
    return OneIn(5) ? -d : d;
}

double Generator::Coefficient() {
    switch (Below(6)) {
        case 0:
        case 1: return 20;
        case 2: return Typed(-100, 100);
        case 3: return OneIn(2) ? 0.0 : 10.0;
        case 4: return AnyFinite();
        default: return OneIn(2) ? 1e308 : -1e308;
    }
}

double Generator::LgArgument() {
    switch (Below(8)) {
        case 0:
        case 1: return std::fabs(AnyFinite());
        case 2: return Around(1.0);
        case 3: return Around(std::pow(10.0, static_cast<double>(Below(617)) - 308));
        case 4: return Typed(0, 1000);
        case 5: return std::fabs(Tiny());
        case 6: return OneIn(2) ? (OneIn(2) ? 0.0 : -0.0) : -std::fabs(Level());
        default: return std::ldexp(1.0, static_cast<int>(Below(2098)) - 1074);
    }
}

double Generator::Pow10Argument() {
    const EnergyBoundaries& b = Boundaries();
    switch (Below(8)) {
        case 0:
        case 1: return Uniform(-330, 330);
        // The boundaries are levels, ten times the exponent of their energy, so a tenth of each is
        // where 10^x itself changes: 3082.547 becomes 308.2547.
        case 2: return Around(b.overflow / 10);
        case 3: return Around(b.subnormal / 10);
        case 4: return Around(b.zero / 10);
        case 5: return Tiny();
        case 6: return OneIn(2) ? AnyFinite() : Uniform(-5000, 5000);
        default: return Typed(-20, 20);
    }
}

double Generator::DisplayValue() {
    double v;
    switch (Below(12)) {
        case 0: v = AnyFinite(); break;
        case 1: v = Uniform(-200, 1000); break;
        // Halves and near-halves at 0 and 1 decimals, and the doubles next to them.
        case 2: v = Step(std::floor(Uniform(0, 1e6)) + 0.5, static_cast<int>(Below(3)) - 1); break;
        case 3:
            // The sum is exactly a double only if it ends in .25 or .75; otherwise the value and
            // its neighbours fall on either side of the decimal midpoint.
            v = Step(std::floor(Uniform(0, 1e5)) / 10 + 0.05, static_cast<int>(Below(3)) - 1);
            break;
        case 4:
            // Ends in .25 or .75, which binary holds exactly: true ties at one decimal, such as
            // 12.25 between 12.2 and 12.3.
            v = std::floor(Uniform(0, 1e6)) + 0.25 * (1 + 2 * static_cast<double>(Below(2)));
            break;
        case 5:
            v = std::ldexp(std::floor(Uniform(0, 1 << 20)) + 0.5, static_cast<int>(Below(54)) - 20);
            break;
        case 6: v = Uniform(0, 100); break;  // shares in percent
        case 7: v = Around(0x1p120); break;
        case 8: v = std::pow(10.0, Uniform(15, 40)); break;
        case 9:
            if (OneIn(2)) {
                // At 9.95 the two digits 9.9 carry into 10 and so into the next exponent. The
                // largest product, 9.95e307, is still finite.
                v = Around(std::pow(10.0, static_cast<double>(Below(272) + 36)) *
                           (OneIn(2) ? 1 : 9.95));
            } else {
                // The doubles at a midpoint of the exponent form's two digits, where reading the
                // third digit before or after the carry to 18 digits decides.
                char text[32];
                // For example, 47.5e120 lies halfway between 4.7e121 and 4.8e121.
                std::snprintf(text, sizeof text, "%u.5e%u", 10 + Below(90), 35 + Below(273));
                v = Step(std::strtod(text, nullptr), static_cast<int>(Below(3)) - 1);
            }
            break;
        case 10: v = Tiny(); break;
        default: v = Typed(-100, 200); break;
    }
    // The parsed midpoints run up to 99.5e307, beyond the largest double, so strtod can return
    // infinity and a step from there NaN. Both become the largest finite value.
    if (!std::isfinite(v)) v = DBL_MAX;
    return OneIn(4) ? -v : v;
}

std::string Generator::Digits(std::size_t count) {
    std::string s(count, '0');
    for (char& c : s) c = static_cast<char>('0' + Below(10));
    return s;
}

// The exact decimal of a rounding midpoint of extended or double values (or a decimal just
// beside it), written with the point anywhere and the exponent to match.
std::string Generator::MidpointText(char separator) {
    using namespace refmodel;
    // A 66-bit carrier holds a 64-bit value plus half its last place exactly.
    mpfr_t m;
    mpfr_init2(m, 66);
    long double base;
    switch (Below(6)) {
        case 0: base = LDBL_MAX; break;
        case 1: base = static_cast<long double>(DBL_MAX); break;
        case 2:
            base = std::ldexp(static_cast<long double>(Uniform(0.5, 1)),
                              -static_cast<int>(Below(16400)));
            break;
        case 3: base = static_cast<long double>(Uniform(-1000, 1000)); break;
        case 4:
            base = std::ldexp(static_cast<long double>(Uniform(0.5, 1)),
                              static_cast<int>(Below(200)) - 100);
            break;
        default:
            base = std::ldexp(static_cast<long double>(Uniform(0.5, 1)),
                              static_cast<int>(Below(2100)) - 1075);
            break;
    }
    // Most bases are scaled doubles, whose last bits are usually zero; one extended place either
    // way moves them off the double. From the largest value upward this gives infinity, which the
    // next line takes back.
    base = std::nextafter(base, OneIn(2) ? HUGE_VALL : 0.0L);
    if (!std::isfinite(base)) base = LDBL_MAX;
    const bool extended_midpoint = OneIn(2);
    const long double up = std::nextafter(base, HUGE_VALL);
    // A base too large for a double takes the extended branch whatever the draw. One too small
    // becomes 0 in the other branch, giving 2^-1075, the midpoint between 0 and the smallest
    // subnormal double.
    if (extended_midpoint || !std::isfinite(static_cast<double>(base))) {
        mpfr_set_ld(m, base, MPFR_RNDN);
        mpfr_t n;
        mpfr_init2(n, 66);
        if (std::isfinite(up)) {
            mpfr_set_ld(n, up, MPFR_RNDN);
        } else {
            // MPFR's exponent range goes far beyond this, so 2^16384 is an ordinary number here.
            // The midpoint, 2^16384 - 2^16319, is where rounding starts to overflow.
            mpfr_set_ui_2exp(n, 1, 16384,
                             MPFR_RNDN);  // where the largest value's successor would be
        }
        // Neighbours N and N + 1, counted in last places, add up to 2N + 1, at most 65 bits, so
        // neither the sum nor the halving rounds.
        mpfr_add(m, m, n, MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);
        mpfr_clear(n);
    } else {
        const double d = static_cast<double>(base);
        mpfr_set_d(m, d, MPFR_RNDN);
        mpfr_t n;
        mpfr_init2(n, 66);
        const double next = std::nextafter(d, HUGE_VAL);
        if (std::isfinite(next))
            mpfr_set_d(n, next, MPFR_RNDN);
        else
            mpfr_set_ui_2exp(n, 1, 1024, MPFR_RNDN);
        mpfr_add(m, m, n, MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);
        mpfr_clear(n);
    }
    Decimal d = ExactDecimal(m);
    mpfr_clear(m);
    // Exactly the midpoint, or a hair above or below it.
    switch (Below(3)) {
        case 0: break;
        // Adds one unit twelve places past the last digit, so that only a digit far behind the
        // midpoint's own tells which way to round.
        case 1: d.digits += "000000000001"; break;
        default:
            if (!d.digits.empty() && d.digits.back() > '0') {
                // A last digit 5 becomes 49999999999, a little smaller in magnitude. A last digit
                // of 0 would need a borrow, so that number stays at the midpoint.
                --d.digits.back();
                d.digits += "9999999999";
            }
            break;
    }
    // 0.<digits> * 10^point written with `lead` digits before the separator.
    const long lead = static_cast<long>(
        Below(static_cast<unsigned>(std::min<std::size_t>(d.digits.size(), 40) + 1)));
    std::string text = d.negative ? "-" : (OneIn(4) ? "+" : "");
    // Moving the separator right by lead digits is made up for in the exponent: digits 125 with
    // point 0 and lead 2 give 12.5e-2, which is 0.125.
    text += d.digits.substr(0, static_cast<std::size_t>(lead));
    if (text.empty() || text == "+" || text == "-") text += '0';
    text += separator;
    text += d.digits.substr(static_cast<std::size_t>(lead));
    text += OneIn(2) ? 'e' : 'E';
    text += std::to_string(d.point - lead);
    return text;
}

std::string Generator::GrammarText(char separator) {
    std::string text(Below(4) == 0 ? Below(3) + 1 : 0, ' ');
    switch (Below(4)) {
        case 0: text += '-'; break;
        case 1: text += '+'; break;
        default: break;
    }
    auto run = [&]() -> std::string {
        switch (Below(10)) {
            case 0: return "";
            case 1:
            case 2:
            case 3: return Digits(Below(3) + 1);
            case 4:
            case 5: return Digits(Below(17) + 4);
            case 6: return Digits(Below(20) + 21);
            case 7: return std::string(Below(30), '0') + Digits(Below(5) + 1);
            case 8: return OneIn(10) ? Digits(Below(3000) + 100) : Digits(Below(60) + 1);
            default: return std::string(Below(5) + 1, '0');
        }
    };
    const std::string int_digits = run();
    text += int_digits;
    bool has_mantissa = !int_digits.empty();
    if (OneIn(2) || !has_mantissa) {
        text += separator;
        text += run();
        has_mantissa = true;
    }
    if (OneIn(2)) {
        text += OneIn(2) ? 'e' : 'E';
        switch (Below(4)) {
            case 0: text += '-'; break;
            case 1: text += '+'; break;
            default: break;
        }
        switch (Below(6)) {
            case 0: break;  // an empty exponent is 0
            case 1:
            case 2: text += std::to_string(Below(40)); break;
            // Near the ends of the extended range, whatever the mantissa's own length.
            case 3: text += std::to_string(4900 + Below(70)); break;
            case 4:
                // Integer digits raise the magnitude, so they come off the exponent: 3 of them
                // give 4927 to 4931, which keeps the number, unless it has leading zeros, within a
                // few powers of ten of the largest extended value.
                text += std::to_string(4932 - static_cast<int>(int_digits.size()) +
                                       static_cast<int>(Below(5)) - 2);
                break;
            default:
                text += OneIn(2) ? std::string(Below(3), '0') + std::to_string(Below(400))
                                 : Digits(Below(25) + 1);
                break;
        }
    }
    if (OneIn(4)) text.append(Below(3) + 1, ' ');
    return text;
}

std::string Generator::NumberText(char separator) {
    static const char* const kFixed[] = {
        "",
        " ",
        "-",
        "+",
        ".",
        ",",
        "e",
        "E5",
        "-e",
        "1e",
        "1e+",
        "1e-",
        "+.",
        "-.",
        ".e5",
        "0x10",
        "inf",
        "nan",
        "INF",
        "1,000.5",
        "1 000",
        "\t1",
        "1\t",
        "1\n",
        "١",
        "1e5000",
        "1e-5000",
        "1e4932",
        "1e-4951",
        "1e-4952",
        "1.18973149535723176502e4932",
        "1.18973149535723176508e4932",
        "3.64519953188247460253e-4951",
        "1.82259976594123730126e-4951",
        "1.8225997659412373012e-4951",
        "1e400",
        "1e-400",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "61.5",
        "61,5",
        " 61.5 ",
        "007",
        "61.",
        "2.5E-1",
        "--1",
        "+-1",
        "1e--1",
        "1.2.3",
        "1,2,3",
        "1e2e3",
        " 7 ",
        "0e99999999999999999999",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "%s%n%x",
    };
    // Of 20 picks, one is a fixed text, four are midpoints and fifteen follow the grammar. The
    // fixed texts ignore the separator.
    const unsigned pick = Below(20);
    std::string text;
    if (pick == 0) {
        text = kFixed[Below(std::size(kFixed))];
    } else if (pick <= 4) {
        text = MidpointText(separator);
    } else {
        text = GrammarText(separator);
    }
    // A step outside the grammar: one character put in, taken out or replaced.
    if (OneIn(6)) {
        static const char kStray[] = {'\t', 'x',    'a',    'E', 'e', '+', '-', '.', ',', ' ',
                                      '\0', '\xC5', '\xA0', '0', '5', '9', 'L', 'd', '_', '\''};
        // sizeof counts the NUL among the characters, where a string length would stop at it.
        const char c = kStray[Below(sizeof kStray)];
        // The position may be one past the end: an insertion then appends, while erasing and
        // replacing leave the text alone.
        const std::size_t at = text.empty() ? 0 : Below(static_cast<unsigned>(text.size() + 1));
        switch (Below(3)) {
            case 0: text.insert(text.begin() + static_cast<long>(at), c); break;
            case 1:
                if (at < text.size()) text.erase(at, 1);
                break;
            default:
                if (at < text.size()) text[at] = c;
                break;
        }
    }
    return text;
}

}  // namespace differential
