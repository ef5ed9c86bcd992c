// Level arithmetic in 80-bit extended precision. Each value is rounded to double exactly where the
// calculator has always rounded it; those roundings decide the last digits of every displayed
// level and share, so they are kept one by one and never merged into a single wider expression.
#include "core/levels.h"

#include <cmath>

#include "core/errors.h"
#include "core/internal/correctly_rounded_log_exp.h"
#include "core/internal/fp_checks.h"

namespace decybel {

using detail::RaiseMathError;
using detail::RoundToDouble;

namespace {

// The energy (relative intensity) of a level: L / 10 is rounded to double before the power.
double Energy(double level) {
    return Pow10(static_cast<double>(static_cast<Extended>(level) / 10));
}

// 10 × lg of an energy that is already known to be positive.
double LevelOfEnergy(double energy) {
    return RoundToDouble(10 * static_cast<Extended>(Lg(energy)));
}

}  // namespace

double Lg(double x) {
    const detail::ExtendedArithmetic arithmetic;
    if (x == 0) RaiseMathError<EZeroDivide>();
    if (x < 0) RaiseMathError<EInvalidOp>();
    // ln x rounded once to extended, the same bits on every platform.
    const Extended t = detail::CorrectlyRoundedLog(static_cast<Extended>(x));
    return static_cast<double>(t / LnTen);  // below 309 in magnitude: never overflows
}

double Pow10(double x) {
    const detail::ExtendedArithmetic arithmetic;
    const Extended a = LnTen * x;
    const Extended b = detail::CorrectlyRoundedExp(a);
    if (IsInfinite(b)) RaiseMathError<EOverflow>();  // beyond the extended range
    return RoundToDouble(b);
}

void SumLevels(double level1, double level2, double level3, double level4, double& result,
               double& share1, double& share2, double& share3, double& share4) {
    const detail::ExtendedArithmetic arithmetic;
    const double e1 = Energy(level1);
    const double e2 = Energy(level2);
    const double e3 = Energy(level3);
    const double e4 = Energy(level4);
    const Extended total = ((static_cast<Extended>(e1) + e2) + e3) + e4;
    result = RoundToDouble(total);
    // The shares divide by the stored total, not by the extended sum. A total of 0 (every source
    // far below the threshold of any energy) makes 0 / 0 at the first share.
    if (result == 0) RaiseMathError<EInvalidOp>();
    share1 = static_cast<double>(e1 / static_cast<Extended>(result));
    share2 = static_cast<double>(e2 / static_cast<Extended>(result));
    share3 = static_cast<double>(e3 / static_cast<Extended>(result));
    share4 = static_cast<double>(e4 / static_cast<Extended>(result));
    result = LevelOfEnergy(result);
}

void AverageLevels(double level1, double level2, double level3, double level4, double& result) {
    const detail::ExtendedArithmetic arithmetic;
    // The first measurement always counts, even at 0 dB; an empty further field holds 0.
    Extended total = Energy(level1);
    int count = 1;
    for (const double level : {level2, level3, level4}) {
        if (level != 0) {
            total += Energy(level);
            ++count;
        }
    }
    result = RoundToDouble(total / count);
    if (result == 0) RaiseMathError<EInvalidOp>();
    result = LevelOfEnergy(result);
}

double EmissionLevel(double immission, double background) {
    const detail::ExtendedArithmetic arithmetic;
    const double immissionEnergy = Energy(immission);
    const double backgroundEnergy = Energy(background);
    const double difference =
        static_cast<double>(static_cast<Extended>(immissionEnergy) - backgroundEnergy);
    // A background at or above the immission leaves nothing of the source to measure.
    if (!(difference > 0)) return 0.0;
    return LevelOfEnergy(difference);
}

double PropagatedLevel(double level1, double distance1, double coefficient, double distance2) {
    const detail::ExtendedArithmetic arithmetic;
    if (distance2 == 0) return 0.0;
    const double ratio = RoundToDouble(static_cast<Extended>(distance1) / distance2);
    const double attenuation = Lg(ratio);
    // Two roundings in extended: the product first, then the sum.
    const Extended product = static_cast<Extended>(attenuation) * coefficient;
    const Extended level2 = product + level1;
    return RoundToDouble(level2);
}

}  // namespace decybel
