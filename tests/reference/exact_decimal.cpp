/*
 * Turns a finite binary number into its exact decimal digits with GMP integers, so no step rounds.
 * The double overload passes through a 53-bit MPFR value into the general one, and the text writer
 * gives the digits back in a form MPFR can read.
 */
#include "tests/reference/exact_decimal.h"

#include <gmp.h>

#include <vector>

namespace refmodel {

Decimal ExactDecimal(mpfr_srcptr x) {
    Decimal d;
    d.negative = mpfr_signbit(x) != 0;
    if (mpfr_zero_p(x)) return d;
    mpz_t z;
    mpz_init(z);
    // |x| = z * 2^e, and for e < 0 that is z * 5^-e * 10^e.
    const long e = mpfr_get_z_2exp(z, x);
    mpz_abs(z, z);
    // For example, 3 * 2^-3 is 375 * 10^-3, so three digits and ten_exponent -3 give point 0,
    // which reads 0.375.
    long ten_exponent = 0;
    if (e >= 0) {
        mpz_mul_2exp(z, z, static_cast<unsigned long>(e));
    } else {
        mpz_t five;
        mpz_init(five);
        mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-e));
        mpz_mul(z, z, five);
        mpz_clear(five);
        ten_exponent = e;
    }
    // GMP asks for two bytes beyond the digits, for a sign and the terminator.
    std::vector<char> buffer(mpz_sizeinbase(z, 10) + 2);
    mpz_get_str(buffer.data(), 10, z);
    mpz_clear(z);
    d.digits = buffer.data();
    // The point counts every digit of z, so it is taken before the trailing zeros go.
    d.point = static_cast<long>(d.digits.size()) + ten_exponent;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal ExactDecimal(double x) {
    mpfr_t v;
    // 53 bits hold the significand of a double, so the set below is exact.
    mpfr_init2(v, 53);
    mpfr_set_d(v, x, MPFR_RNDN);
    Decimal d = ExactDecimal(v);
    mpfr_clear(v);
    return d;
}

std::string MpfrText(const Decimal& d) {
    if (d.digits.empty()) return "0";
    return "0." + d.digits + "e" + std::to_string(d.point);
}

}  // namespace refmodel
