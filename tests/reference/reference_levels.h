// Reference model of the level arithmetic: every step as the calculator defines it, computed with
// MPFR in the extended and double formats, the logarithm and the exponential correctly rounded.
// A written value is std::nullopt when the routine ended before writing it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "tests/reference/outcome.h"

namespace refmodel {

// Last-place slips of the extended logarithm and exponential, one entry per call in the order
// the routine makes them (+1: one place up, -1: one place down, missing: none). The calculator
// may use a logarithm and an exponential that are not correctly rounded; a result that one of
// these slips explains agrees in the last place.
class Slips {
public:
    Slips() = default;
    explicit Slips(std::vector<int> per_call) : per_call_(std::move(per_call)) {}
    int Next() {
        const int slip = calls_ < per_call_.size() ? per_call_[calls_] : 0;
        ++calls_;
        return slip;
    }
    // How many logarithms and exponentials the routine computed.
    std::size_t calls() const { return calls_; }

private:
    std::vector<int> per_call_;
    std::size_t calls_ = 0;
};

struct ScalarResult {
    Outcome outcome = Outcome::Ok;
    std::optional<double> value;
};

struct SumResult {
    Outcome outcome = Outcome::Ok;
    std::optional<double> result;
    std::array<std::optional<double>, 4> shares;
};

ScalarResult Lg(double x, Slips& slips);
// The energy of a level, 10^(L/10), as every calculation takes it.
ScalarResult Energy(double level, Slips& slips);
ScalarResult Pow10(double x, Slips& slips);
SumResult SumLevels(double level1, double level2, double level3, double level4, Slips& slips);
// The average writes only its result.
ScalarResult AverageLevels(double level1, double level2, double level3, double level4,
                           Slips& slips);
ScalarResult EmissionLevel(double immission, double background, Slips& slips);
ScalarResult PropagatedLevel(double level1, double distance1, double coefficient, double distance2,
                             Slips& slips);

// The extended constant that stands for ln 10: ln 10 rounded to 15 significant digits.
long double LnTenTo15Digits();

}  // namespace refmodel
