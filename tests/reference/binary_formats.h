// Independent model of the two binary formats the calculator computes in: x87 extended (64-bit
// significand) and IEEE double, both with their exponent ranges and gradual underflow. Every
// operation rounds its exact result once, to nearest with ties to even, into the format asked for.
#pragma once

#include <mpfr.h>

#include <string>
#include <string_view>

namespace refmodel {

enum class Format { Extended, Double };

// One number held exactly as the format holds it.
class Fp {
public:
    explicit Fp(Format format);
    Fp(const Fp& other);
    Fp& operator=(const Fp& other);
    ~Fp();

    Format format() const { return format_; }
    mpfr_ptr raw() { return value_; }
    mpfr_srcptr raw() const { return value_; }

    bool IsInf() const { return mpfr_inf_p(value_) != 0; }
    bool IsZero() const { return mpfr_zero_p(value_) != 0; }
    int Sign() const { return mpfr_sgn(value_); }
    bool SignBit() const { return mpfr_signbit(value_) != 0; }
    // Exact: both formats are subsets of long double on x86.
    long double ToLongDouble() const { return mpfr_get_ld(value_, MPFR_RNDN); }
    double ToDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
    Format format_;
};

Fp FromDouble(double x);           // exact, in Double
Fp FromLongDouble(long double x);  // exact, in Extended
Fp ExtendedOf(double x);           // exact, in Extended

// x rounded into `format`; an infinite result is the format's overflow.
Fp Convert(const Fp& x, Format format);
Fp Add(const Fp& a, const Fp& b, Format format);
Fp Sub(const Fp& a, const Fp& b, Format format);
Fp Mul(const Fp& a, const Fp& b, Format format);
Fp Div(const Fp& a, const Fp& b, Format format);  // b must not be 0
Fp Log(const Fp& x, Format format);               // x > 0, correctly rounded
Fp Exp(const Fp& x, Format format);               // correctly rounded
// The exact value of a decimal text in MPFR's syntax ("123e-4"), rounded into `format`.
Fp FromDecimal(const std::string& text, Format format);

// The neighbour of x in its own format, `steps` places up (> 0) or down (< 0); infinity and
// the largest finite value are neighbours, as they are to a last-place slip of the exponential.
Fp Neighbour(const Fp& x, int steps);

}  // namespace refmodel
