// Writes the level-1 cases of the software extended type (tests/data/soft_extended_cases.txt):
// every operation of core/soft_extended.h on a fixed set of operands, with the bits and the five
// status flags that the x87 unit gives, so that the builds without the unit (64-bit ARM,
// WebAssembly) hold the type to the unit without running it (tests/core/soft_extended_cases_test).
//
// The operands are those of a level-1 test of an extended format: exponents at both ends of the
// range, about the bias and 64 places either side of it, each with significands of leading and
// trailing ones and zeros, both signs; every pair of them for the two-operand operations. Beyond
// the encodings that the operations make, a few that they never make: pseudo-denormals, unnormals,
// a pseudo-infinity and a pseudo-NaN, to show what the type does with them.
//
// The file, one case a line, every number in hexadecimal without separators:
//   v X NEG DBL   an operand of the pairs: X its 20 digits (sign and exponent, significand);
//                 NEG -X and DBL X converted to double (16 digits), each followed by two digits
//                 of the flags raised (invalid 01, division by zero 04, overflow 08, underflow
//                 10, inexact 20)
//   t X NEG DBL   the same for an operand converted only (about the ends of the double range)
//   d D X         the double D converted to extended
//   i N U S L W   the 64 bits N as uint64, int64, their low 32 bits as int32 and as uint32
//   p SUM DIF PRD QUO CMP
//                 one line per pair of "v" operands (a, b), a running over them first-major:
//                 a + b, a - b, a × b, a / b with their flags, then ==, !=, <, <=, >, >= in two
//                 digits each: 80 when true, plus the flags
// Usage: generate_soft_extended_cases FILE          writes FILE
//        generate_soft_extended_cases --check FILE  exits 1 unless FILE is what it would write
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "tests/differential/soft_extended_differential.h"

namespace {

using soft_extended_check::Fields;
using soft_extended_check::FieldsOf;
using soft_extended_check::Hardware;

constexpr int kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Every exponent field with every fraction below the integer bit (set above a zero field) and
// each of the `others` as they are, with both signs.
std::vector<Fields> Operands(std::initializer_list<std::uint16_t> exponents,
                             std::initializer_list<std::uint64_t> fractions,
                             std::initializer_list<Fields> others = {}) {
    std::vector<Fields> operands;
    for (const int sign : {0x0000, 0x8000}) {
        for (const std::uint16_t exponent : exponents)
            for (const std::uint64_t fraction : fractions)
                operands.push_back({static_cast<std::uint16_t>(sign | exponent),
                                    (exponent != 0 ? kIntegerBit : 0) | fraction});
        for (const Fields f : others)
            operands.push_back({static_cast<std::uint16_t>(sign | f.signExponent), f.significand});
    }
    return operands;
}

std::vector<Fields> PairOperands() {
    // Below the integer bit: none, the last place, the first place, all, all but the first, 31
    // leading ones, 32 trailing ones. Then pseudo-denormals (integer bit set under a zero
    // exponent field), unnormals (clear above it, the smallest a pseudo-zero), a pseudo-infinity
    // and a pseudo-NaN.
    return Operands({0x0000, 0x0001, 0x3FBF, 0x3FFE, 0x3FFF, 0x4000, 0x403E, 0x7FFE, 0x7FFF},
                    {0, 1, 0x4000000000000000, 0x7FFFFFFFFFFFFFFF, 0x3FFFFFFFFFFFFFFF,
                     0x7FFFFFFF00000000, 0x00000000FFFFFFFF},
                    {{0x0000, 0x8000000000000000},
                     {0x0000, 0xFFFFFFFFFFFFFFFF},
                     {0x3FFF, 0x4000000000000000},
                     {0x3FFF, 0x0000000000000000},
                     {0x7FFF, 0x0000000000000000},
                     {0x7FFF, 0x4000000000000000}});
}

// About the double range's ends, where the rounding to 53 bits and to the subnormals of double
// is decided by the 11 bits below them: those bits at, below and above one half.
std::vector<Fields> ConversionOperands() {
    return Operands({0x3BCB, 0x3BCC, 0x3BCD, 0x3BFF, 0x3C00, 0x3C01, 0x43FE, 0x43FF},
                    {0, 1, 0x3FF, 0x400, 0x401, 0x7FF, 0xC00, 0xBFF, 0x800, 0x7FFFFFFFFFFFFC00,
                     0x7FFFFFFFFFFFFBFF, 0x7FFFFFFFFFFFFFFF});
}

std::vector<std::uint64_t> Doubles() {
    const std::uint64_t exponents[] = {0x000, 0x001, 0x3FF, 0x7FE, 0x7FF};
    const std::uint64_t fractions[] = {
        0, 1, 0x8000000000000, 0x7FFFFFFFFFFFF, 0xFFFFFFFFFFFFF, 0xFFFFFFFF00000};
    std::vector<std::uint64_t> doubles;
    for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63})
        for (const std::uint64_t exponent : exponents)
            for (const std::uint64_t fraction : fractions)
                doubles.push_back(sign | (exponent << 52) | fraction);
    return doubles;
}

// Powers of two, trailing ones and leading ones, of every length.
std::vector<std::uint64_t> Integers() {
    std::vector<std::uint64_t> integers{0};
    for (int k = 0; k < 64; ++k) {
        const std::uint64_t power = std::uint64_t{1} << k;
        integers.push_back(power);
        integers.push_back(power - 1 + power);  // k + 1 trailing ones
        integers.push_back(~(power - 1));       // 64 - k leading ones
    }
    return integers;
}

void Clear() { std::feclearexcept(FE_ALL_EXCEPT); }
unsigned Raised() { return static_cast<unsigned>(std::fetestexcept(kFlags)); }

std::string Hex(Fields f) {
    char text[24];
    std::snprintf(text, sizeof text, "%04x%016" PRIx64, f.signExponent, f.significand);
    return text;
}
std::string Hex(std::uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, bits);
    return text;
}
std::string Hex2(unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// volatile: the compiler must neither fold nor move the unit's work away from its flags.
volatile long double x = 0, y = 0;
volatile double d = 0;

template <class Operation>
std::string Result(Operation&& operation) {
    Clear();
    const volatile long double result = operation();  // stored before the flags are read
    return Hex(FieldsOf(result)) + Hex2(Raised());
}

template <class Test>
std::string Comparison(Test&& test) {
    Clear();
    const volatile bool result = test();
    return Hex2((result ? 0x80 : 0) | Raised());
}

std::string Unary(char kind, Fields a) {
    x = Hardware(a);
    Clear();
    const volatile double rounded = static_cast<double>(x);
    const unsigned flags = Raised();
    const double value = rounded;
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    const std::string toDouble = Hex(bits) + Hex2(flags);
    return std::string(1, kind) + " " + Hex(a) + " " + Result([] { return -x; }) + " " + toDouble +
           "\n";
}

std::string Cases() {
    std::string text =
        "# decybel's software extended type against the x87 unit: the level-1 cases, written\n"
        "# by scripts/generate_soft_extended_cases (the format is described in\n"
        "# tests/differential/generate_soft_extended_cases.cpp).\n";
    const std::vector<Fields> operands = PairOperands();
    for (const Fields a : operands) text += Unary('v', a);
    for (const Fields a : ConversionOperands()) text += Unary('t', a);
    for (const std::uint64_t bits : Doubles()) {
        double value;
        std::memcpy(&value, &bits, 8);
        d = value;
        text += "d " + Hex(bits) + " " + Result([] { return static_cast<long double>(d); }) + "\n";
    }
    for (const std::uint64_t bits : Integers()) {
        volatile std::uint64_t u = bits;
        volatile auto s = static_cast<std::int64_t>(bits);
        volatile auto l = static_cast<std::int32_t>(bits);
        volatile auto w = static_cast<std::uint32_t>(bits);
        text += "i " + Hex(bits) + " " + Result([&] { return static_cast<long double>(u); }) + " " +
                Result([&] { return static_cast<long double>(s); }) + " " +
                Result([&] { return static_cast<long double>(l); }) + " " +
                Result([&] { return static_cast<long double>(w); }) + "\n";
    }
    for (const Fields a : operands) {
        for (const Fields b : operands) {
            x = Hardware(a);
            y = Hardware(b);
            text += "p " + Result([] { return x + y; }) + " " + Result([] { return x - y; }) + " " +
                    Result([] { return x * y; }) + " " + Result([] { return x / y; }) + " " +
                    Comparison([] { return x == y; }) + Comparison([] { return x != y; }) +
                    Comparison([] { return x < y; }) + Comparison([] { return x <= y; }) +
                    Comparison([] { return x > y; }) + Comparison([] { return x >= y; }) + "\n";
        }
    }
    Clear();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: generate_soft_extended_cases [--check] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::string cases = Cases();
    if (check) {
        std::ifstream file(path, std::ios::binary);
        const std::string committed((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
        if (committed == cases) return 0;
        std::fprintf(
            stderr, "%s is not what the x87 unit gives: run scripts/generate_soft_extended_cases\n",
            path);
        return 1;
    }
    std::ofstream file(path, std::ios::binary);
    file << cases;
    return file.good() ? 0 : 1;
}
