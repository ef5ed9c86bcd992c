/*
 * Computes the level routines step by step in extended arithmetic, rounding to a double wherever
 * an intermediate value is held as one. Helpers signal an error by throwing Failure; the public
 * routines catch it and turn it into an Outcome. Exponentials and logarithms go through Pow10Of
 * and LgOf, which take one Slips entry per computed function, so the order of these calls decides
 * which entry meets which step. Moving a call or a rounding point can change the last digits.
 */
#include "tests/reference/reference_levels.h"

#include "tests/reference/binary_formats.h"

namespace refmodel {
namespace {

constexpr Format X = Format::Extended;
constexpr Format D = Format::Double;

// Ends a routine with its error; what it wrote so far stays written.
struct Failure {
    Outcome outcome;
};

// The constant exceeds ln 10 by about 4.3e-15, so logarithms come out slightly small in magnitude:
// Lg(10) is 0.9999999999999981, not 1.
const Fp& LnTenTo15DigitsFp() {
    thread_local const Fp value = FromDecimal("2.30258509299405", X);
    return value;
}

const Fp& Ten() {
    thread_local const Fp value = ExtendedOf(10.0);
    return value;
}

// "To a double": the nearest double; beyond the largest double it is the overflow error.
double ToDouble(const Fp& x) {
    const Fp d = Convert(x, D);
    if (d.IsInf()) throw Failure{Outcome::Overflow};
    return d.ToDouble();
}

Fp Slipped(const Fp& x, Slips& slips) {
    // Next is called even when the slip turns out to be 0, which keeps the entries in step with
    // the calls.
    const int slip = slips.Next();
    return slip == 0 ? x : Neighbour(x, slip);
}

double LgOf(double x, Slips& slips) {
    // Also true for -0.0. Both checks precede Log, so a rejected argument uses up no slip.
    if (x == 0) throw Failure{Outcome::ZeroDivide};
    if (x < 0) throw Failure{Outcome::Invalid};
    const Fp t = Slipped(Log(ExtendedOf(x), X), slips);
    return ToDouble(Div(t, LnTenTo15DigitsFp(), X));
}

double Pow10Of(double x, Slips& slips) {
    const Fp a = Mul(LnTenTo15DigitsFp(), ExtendedOf(x), X);
    const Fp b = Slipped(Exp(a, X), slips);
    if (b.IsInf()) throw Failure{Outcome::Overflow};
    return ToDouble(b);
}

double EnergyOf(double level, Slips& slips) {
    // The quotient is rounded to a double before the power is taken. Level 3083 gives 308.3, whose
    // power overflows a double; level -4000 gives -400, whose power becomes 0 without an error.
    const double d = ToDouble(Div(ExtendedOf(level), Ten(), X));
    return Pow10Of(d, slips);
}

// 10 * lg(x), the product in extended, to a double.
double LevelOf(double energy, Slips& slips) {
    return ToDouble(Mul(Ten(), ExtendedOf(LgOf(energy, slips)), X));
}

// Division in extended with the two failures of IEEE division.
Fp Quotient(const Fp& a, const Fp& b) {
    if (b.IsZero()) throw Failure{a.IsZero() ? Outcome::Invalid : Outcome::ZeroDivide};
    return Div(a, b, X);
}

}  // namespace

long double LnTenTo15Digits() { return LnTenTo15DigitsFp().ToLongDouble(); }

ScalarResult Lg(double x, Slips& slips) {
    try {
        return {Outcome::Ok, LgOf(x, slips)};
    } catch (const Failure& f) {
        return {f.outcome, std::nullopt};
    }
}

ScalarResult Energy(double level, Slips& slips) {
    try {
        return {Outcome::Ok, EnergyOf(level, slips)};
    } catch (const Failure& f) {
        return {f.outcome, std::nullopt};
    }
}

ScalarResult Pow10(double x, Slips& slips) {
    try {
        return {Outcome::Ok, Pow10Of(x, slips)};
    } catch (const Failure& f) {
        return {f.outcome, std::nullopt};
    }
}

SumResult SumLevels(double level1, double level2, double level3, double level4, Slips& slips) {
    SumResult out;
    try {
        const double levels[4] = {level1, level2, level3, level4};
        double energy[4];
        for (int i = 0; i < 4; ++i) energy[i] = EnergyOf(levels[i], slips);
        Fp total = ExtendedOf(energy[0]);
        for (int i = 1; i < 4; ++i) total = Add(total, ExtendedOf(energy[i]), X);
        const double result = ToDouble(total);
        // The total energy is written as the result first and replaced by the level at the end. A
        // total of 0 fails at the first share with Invalid and leaves this 0.0 behind.
        out.result = result;
        for (std::size_t i = 0; i < 4; ++i)
            out.shares[i] = ToDouble(Quotient(ExtendedOf(energy[i]), ExtendedOf(result)));
        out.result = LevelOf(result, slips);
    } catch (const Failure& f) {
        out.outcome = f.outcome;
    }
    return out;
}

ScalarResult AverageLevels(double level1, double level2, double level3, double level4,
                           Slips& slips) {
    ScalarResult out;
    try {
        // The first level always counts; a further one only when it is not 0.
        const double levels[4] = {level1, level2, level3, level4};
        int counted = 0;
        Fp total(X);
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && levels[i] == 0) continue;
            const Fp energy = ExtendedOf(EnergyOf(levels[i], slips));
            total = counted == 0 ? energy : Add(total, energy, X);
            ++counted;
        }
        // The first level always counts, so the divisor is at least 1. The total stays in
        // extended: two levels of 3080 add up to 2e308, past the largest double, yet their mean of
        // 1e308 fits.
        const double mean = ToDouble(Quotient(total, ExtendedOf(counted)));
        out.value = mean;
        // Without this check LgOf would report ZeroDivide for a mean of 0.
        if (mean == 0) throw Failure{Outcome::Invalid};
        out.value = LevelOf(mean, slips);
    } catch (const Failure& f) {
        out.outcome = f.outcome;
    }
    return out;
}

ScalarResult EmissionLevel(double immission, double background, Slips& slips) {
    try {
        const double ei = EnergyOf(immission, slips);
        const double eb = EnergyOf(background, slips);
        const double d = ToDouble(Sub(ExtendedOf(ei), ExtendedOf(eb), X));
        return {Outcome::Ok, d > 0 ? LevelOf(d, slips) : +0.0};
    } catch (const Failure& f) {
        return {f.outcome, std::nullopt};
    }
}

ScalarResult PropagatedLevel(double level1, double distance1, double coefficient, double distance2,
                             Slips& slips) {
    try {
        if (distance2 == 0) return {Outcome::Ok, +0.0};
        // The rounded ratio can itself overflow or vanish: 1e-300 / 1e300 becomes 0, for which
        // LgOf reports ZeroDivide. Two negative distances give a positive ratio and pass.
        const double q = ToDouble(Quotient(ExtendedOf(distance1), ExtendedOf(distance2)));
        const double g = LgOf(q, slips);
        const Fp product = Mul(ExtendedOf(g), ExtendedOf(coefficient), X);
        return {Outcome::Ok, ToDouble(Add(product, ExtendedOf(level1), X))};
    } catch (const Failure& f) {
        return {f.outcome, std::nullopt};
    }
}

}  // namespace refmodel
