// Display texts against the reference model and against their own stated form. Input: a double
// (8 bytes, little-endian), then a width byte (0..40) and a decimals byte (0..20).
// Checked: the text equals the reference's; it is blanks, then "-" exactly when the sign bit is
// set, digits and "." with exactly `decimals` digits, no shorter than `width` and never cut;
// read back with '.' it is a number within half a unit of the last decimal (plus the carry to
// 18 significant digits) of the value. From 2^120 up, at widths 3 and 5 with 0 or 1 decimals,
// it is the 10-character exponent form, within half a unit of its second digit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "tests/reference/reference_number_text.h"

namespace {

[[noreturn]] void Fail(double value, int width, int decimals, const std::string& text,
                       const char* what) {
    std::fprintf(stderr, "FormatFixed(%a, %d, %d) = '%s': %s\n", value, width, decimals,
                 text.c_str(), what);
    std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return 0;  // the calculator never shows one
    const int width = data[8] % 41;
    const int decimals = data[9] % 21;
    const std::string text = decybel::FormatFixed(value, width, decimals);
    const bool exponent_form = std::fabs(value) >= 0x1p120;
    const bool used_form = (width == 3 || width == 5) && decimals <= 1;
    if (exponent_form && !used_form) return 0;  // a form the calculator never asks for

    if (text != refmodel::FormatFixed(value, width, decimals))
        Fail(value, width, decimals, text, "differs from the reference's text");

    decybel::DecimalSeparator = '.';
    long double back;
    try {
        back = decybel::ParseNumber(text);
    } catch (const decybel::EConvertError&) {
        Fail(value, width, decimals, text, "does not read back as a number");
    }
    const refmodel::ParsedNumber expected = refmodel::ParseNumber(text, '.');
    if (expected.outcome != refmodel::Outcome::Ok || std::memcmp(&back, &expected.value, 10) != 0)
        Fail(value, width, decimals, text, "reads back otherwise than the reference reads it");
    if (std::signbit(value) != (text.find('-') != std::string::npos))
        Fail(value, width, decimals, text, "the sign does not follow the sign bit");

    const long double v = value;
    if (exponent_form) {
        const bool shape = text.size() == 10 && (text[0] == ' ' || text[0] == '-') &&
                           IsDigit(text[1]) && text[1] != '0' && text[2] == '.' &&
                           IsDigit(text[3]) && text[4] == 'E' && text[5] == '+' &&
                           IsDigit(text[6]) && IsDigit(text[7]) && IsDigit(text[8]) &&
                           IsDigit(text[9]);
        if (!shape) Fail(value, width, decimals, text, "is not the 10-character exponent form");
        const long double unit = std::pow(10.0L, std::stoi(text.substr(6)) - 1);
        if (std::fabs(back - v) > 0.5L * unit * (1 + 1e-15L))
            Fail(value, width, decimals, text, "is not the value rounded to two digits");
        return 0;
    }

    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string body = text.substr(i);
    if (text.size() != std::max<std::size_t>(static_cast<std::size_t>(width), body.size()))
        Fail(value, width, decimals, text, "is padded to the wrong width");
    std::size_t k = body[0] == '-' ? 1 : 0;
    const std::size_t int_begin = k;
    while (k < body.size() && IsDigit(body[k])) ++k;
    const std::size_t int_digits = k - int_begin;
    bool shape = int_digits >= 1 && (int_digits == 1 || body[int_begin] != '0');
    if (decimals > 0) {
        shape = shape && k < body.size() && body[k] == '.' &&
                body.size() - k - 1 == static_cast<std::size_t>(decimals);
        for (std::size_t j = k + 1; shape && j < body.size(); ++j) shape = IsDigit(body[j]);
    } else {
        shape = shape && k == body.size();
    }
    if (!shape)
        Fail(value, width, decimals, text, "is not blanks, sign, digits, point and decimals");
    // Half a unit of the last decimal, the carry to 18 significant digits, and the rounding of
    // the read-back text to extended.
    const long double half_unit = 0.5L * std::pow(10.0L, -decimals);
    const long double carry =
        v == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(v))) - 17);
    if (std::fabs(back - v) > (half_unit + carry) * (1 + 1e-15L) + std::fabs(v) * 1e-18L)
        Fail(value, width, decimals, text, "is not the value rounded to its decimals");
    return 0;
}
