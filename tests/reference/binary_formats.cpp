#include "tests/reference/binary_formats.h"

#include <cmath>
#include <utility>

namespace refmodel {
namespace {

// MPFR writes x = m * 2^e with 0.5 <= m < 1: the extended format's largest value is just below
// 2^16384 and its smallest subnormal is 2^-16445; the double's are 2^1024 and 2^-1074.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
constexpr mpfr_exp_t kDoubleEmin = -1073;
constexpr mpfr_exp_t kDoubleEmax = 1024;

mpfr_prec_t PrecisionOf(Format format) { return format == Format::Extended ? 64 : 53; }

// Runs `op` (which writes the exact result of one operation, rounded to the format's precision,
// into its argument and returns MPFR's ternary value) under the extended range, then applies the
// target format's range and subnormals to that one rounding.
template <class Op>
Fp Rounded(Format format, Op&& op) {
    Fp result(format);
    const mpfr_exp_t saved_emin = mpfr_get_emin();
    const mpfr_exp_t saved_emax = mpfr_get_emax();
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    int ternary = op(result.raw());
    if (format == Format::Extended) {
        mpfr_subnormalize(result.raw(), ternary, MPFR_RNDN);
    } else {
        mpfr_set_emin(kDoubleEmin);
        mpfr_set_emax(kDoubleEmax);
        ternary = mpfr_check_range(result.raw(), ternary, MPFR_RNDN);
        mpfr_subnormalize(result.raw(), ternary, MPFR_RNDN);
    }
    mpfr_set_emin(saved_emin);
    mpfr_set_emax(saved_emax);
    return result;
}

}  // namespace

Fp::Fp(Format format) : format_(format) {
    mpfr_init2(value_, PrecisionOf(format));
    mpfr_set_zero(value_, 1);
}

Fp::Fp(const Fp& other) : format_(other.format_) {
    mpfr_init2(value_, PrecisionOf(format_));
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

Fp& Fp::operator=(const Fp& other) {
    if (this != &other) {
        format_ = other.format_;
        mpfr_set_prec(value_, PrecisionOf(format_));
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    return *this;
}

Fp::~Fp() { mpfr_clear(value_); }

Fp FromDouble(double x) {
    Fp r(Format::Double);
    mpfr_set_d(r.raw(), x, MPFR_RNDN);
    return r;
}

Fp FromLongDouble(long double x) {
    Fp r(Format::Extended);
    mpfr_set_ld(r.raw(), x, MPFR_RNDN);
    return r;
}

Fp ExtendedOf(double x) {
    Fp r(Format::Extended);
    mpfr_set_d(r.raw(), x, MPFR_RNDN);
    return r;
}

Fp Convert(const Fp& x, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_set(r, x.raw(), MPFR_RNDN); });
}

Fp Add(const Fp& a, const Fp& b, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_add(r, a.raw(), b.raw(), MPFR_RNDN); });
}

Fp Sub(const Fp& a, const Fp& b, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_sub(r, a.raw(), b.raw(), MPFR_RNDN); });
}

Fp Mul(const Fp& a, const Fp& b, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_mul(r, a.raw(), b.raw(), MPFR_RNDN); });
}

Fp Div(const Fp& a, const Fp& b, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_div(r, a.raw(), b.raw(), MPFR_RNDN); });
}

Fp Log(const Fp& x, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_log(r, x.raw(), MPFR_RNDN); });
}

Fp Exp(const Fp& x, Format format) {
    return Rounded(format, [&](mpfr_ptr r) { return mpfr_exp(r, x.raw(), MPFR_RNDN); });
}

Fp FromDecimal(const std::string& text, Format format) {
    return Rounded(format, [&](mpfr_ptr r) {
        char* end = nullptr;
        return mpfr_strtofr(r, text.c_str(), &end, 10, MPFR_RNDN);
    });
}

Fp Neighbour(const Fp& x, int steps) {
    // Both formats are exact subsets of long double, whose neighbours the C library knows.
    if (x.format() == Format::Extended) {
        long double v = x.ToLongDouble();
        for (; steps > 0; --steps) v = std::nextafter(v, HUGE_VALL);
        for (; steps < 0; ++steps) v = std::nextafter(v, -HUGE_VALL);
        return FromLongDouble(v);
    }
    double v = x.ToDouble();
    for (; steps > 0; --steps) v = std::nextafter(v, HUGE_VAL);
    for (; steps < 0; ++steps) v = std::nextafter(v, -HUGE_VAL);
    return FromDouble(v);
}

}  // namespace refmodel
