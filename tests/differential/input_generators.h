// Generated inputs for the differential checks: spread over the whole range, dense where the
// calculator's behaviour changes (the energy's overflow, subnormal and zero boundaries, 0 dB,
// rounding midpoints, the exponent form's threshold, the extended range's ends).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace differential {

// The levels where a level's energy stops being finite, normal and non-zero (found with the
// reference model once).
struct EnergyBoundaries {
    double overflow;   // the lowest level whose energy overflows (about 3082.547 dB)
    double subnormal;  // the lowest level whose energy is a normal double (about -3076.527 dB)
    double zero;       // the lowest level whose energy is not 0 (about -3236.072 dB)
};
const EnergyBoundaries& Boundaries();

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    double Level();
    // A level near `base`: equal, a few places off, or a few dB off.
    double LevelNear(double base);
    double Distance();
    double Coefficient();
    double LgArgument();
    double Pow10Argument();
    double DisplayValue();
    // A text of the typed-number grammar with `separator`, or one a small step outside it.
    std::string NumberText(char separator);

    std::uint64_t Bits() { return rng_(); }
    bool OneIn(unsigned n) { return rng_() % n == 0; }
    unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

private:
    double Uniform(double lo, double hi);
    double AnyFinite();
    double Tiny();
    double Around(double x);  // x itself, a few places or a little off it
    double Typed(double lo, double hi);
    std::string Digits(std::size_t count);
    std::string MidpointText(char separator);
    std::string GrammarText(char separator);

    std::mt19937_64 rng_;
};

}  // namespace differential
