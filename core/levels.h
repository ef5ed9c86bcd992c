// Level arithmetic: sums, averages, background correction and propagation of sound levels in dB.
// Intermediate values are 80-bit extended; results are rounded to double where the routine says.
// Errors (EInvalidOp, EZeroDivide, EOverflow) are found by testing operands and results, never by
// floating-point traps, and the floating-point status flags are clear when one is thrown.
#pragma once

#include "core/extended.h"

namespace decybel {

// LnTen is deliberately not ln 10 to the full extended precision but ln 10 rounded to 15
// significant digits (2.302585092994045684... becomes 2.30258509299405), the constant every level
// of the calculator is computed with: the energy and level conversions are inverse to each other
// only up to rounding, so Lg(10) is 0.9999999999999981 and Pow10(1) is 10.000000000000043.
// Its fields are those of the literal 2.30258509299405L on x86, which a test holds them to.
inline constexpr Extended LnTen = ExtendedFromFields({0x4000, 0x935d8dddaaa8f9d7});

// Decimal logarithm. x == 0 (either sign): EZeroDivide; x < 0: EInvalidOp.
double Lg(double x);

// Ten to the power x. EOverflow beyond the extended or the double range; underflow is silent.
double Pow10(double x);

// Energetic sum of four levels, and each level's fraction (0..1) of the total energy.
// EOverflow (nothing written); EInvalidOp when the total energy is 0 (result = 0, no share).
void SumLevels(double level1, double level2, double level3, double level4, double& result,
               double& share1, double& share2, double& share3, double& share4);

// Logarithmic average of level1 and every further level that is not 0.
// EOverflow (nothing written); EInvalidOp when the mean energy is 0 (result = 0).
void AverageLevels(double level1, double level2, double level3, double level4, double& result);

// Emission level: the immission corrected for the background; +0.0 when the background is not
// below the immission. EOverflow.
double EmissionLevel(double immission, double background);

// L2 = L1 + K * lg(R1 / R2); +0.0 when R2 is 0. EOverflow, EZeroDivide (R1 / R2 is 0),
// EInvalidOp (R1 / R2 is negative).
double PropagatedLevel(double level1, double distance1, double coefficient, double distance2);

}  // namespace decybel
