// The software extended type against the level-1 cases that the x87 unit wrote
// (tests/data/soft_extended_cases.txt, whose format tests/differential/
// generate_soft_extended_cases.cpp describes): every operation, the same bits and the same flags,
// in every build. On 64-bit ARM and in WebAssembly the type is what computes every level and
// there is no unit to compare it with; this is how it is held to the unit there.
#include <gtest/gtest.h>

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/bit_cast.h"
#include "core/soft_extended.h"

namespace decybel {
namespace {

using Words = std::vector<std::string>;

// Each line is kept whole as its words, so word 0 is the kind letter and the numbering used by the
// checks starts after it. Lines of kind "p" carry no operands; their place in the vector
// identifies them, so file order must be preserved here.
struct Cases {
    std::vector<Words> operands;     // "v": also the operands of the pairs
    std::vector<Words> conversions;  // "t"
    std::vector<Words> doubles;      // "d"
    std::vector<Words> integers;     // "i"
    std::vector<Words> pairs;        // "p"
};

// The file is read once, on the first call, and shared by every check. The path is relative, so
// the test must run in the directory that holds the data. If the file does not open, the lists
// stay empty and each check stops at its own assertion that it has lines.
const Cases& Read() {
    static const Cases cases = [] {
        Cases read;
        std::ifstream file("soft_extended_cases.txt");
        EXPECT_TRUE(file.is_open()) << "tests/data/soft_extended_cases.txt not found";
        for (std::string line; std::getline(file, line);) {
            // The test for an empty line comes first because line[0] is read both here and in the
            // switch below.
            if (line.empty() || line[0] == '#') continue;
            std::istringstream stream(line);
            Words words;
            for (std::string word; stream >> word;) words.push_back(word);
            switch (line[0]) {
                case 'v': read.operands.push_back(words); break;
                case 't': read.conversions.push_back(words); break;
                case 'd': read.doubles.push_back(words); break;
                case 'i': read.integers.push_back(words); break;
                case 'p': read.pairs.push_back(words); break;
                default: ADD_FAILURE() << "a line of no kind: " << line;
            }
        }
        return read;
    }();
    return cases;
}

// Reads up to `digits` hex digits starting at `from`. The word must be at least from + digits
// characters long, since the range handed to from_chars is not checked against its size.
std::uint64_t Hex(const std::string& word, std::size_t from, std::size_t digits) {
    std::uint64_t value = 0;
    std::from_chars(word.data() + from, word.data() + from + digits, value, 16);
    return value;
}

// Splits a word of 20 hex digits into four for sign and exponent and sixteen for the significand.
// For example, "c0008000000000000000" gives a set sign, exponent 0x4000 and significand
// 0x8000000000000000, which is -2.
SoftExtended Operand(const std::string& word) {
    const auto signExponent = static_cast<std::uint16_t>(Hex(word, 0, 4));
    return SoftExtended::FromFields((signExponent & 0x8000) != 0, signExponent & 0x7FFF,
                                    Hex(word, 4, 16));
}

// As the generator writes them: the bits, then the flags that the operation raised.
std::string Text(SoftExtended x) {
    // Twenty digits and the terminator fit. The zero padding matters because outcomes are compared
    // as strings.
    char text[24];
    std::snprintf(text, sizeof text, "%04x%016" PRIx64, x.SignAndExponent(), x.Significand());
    return text;
}
std::string Text(double x) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, BitCast<std::uint64_t>(x));
    return text;
}
std::string Flags(unsigned flags) {
    char text[4];
    std::snprintf(text, sizeof text, "%02x", flags);
    return text;
}
// The flags are cleared just before the operation and read just after it, so the text shows only
// what this one operation raised. The result is stored first so that the flags are read after the
// operation has finished.
template <class Operation>
std::string Outcome(Operation&& operation) {
    SoftExtended::ClearFlags();
    const auto result = operation();
    return Text(result) + Flags(SoftExtended::TestFlags());
}
// Packs the truth value into bit 0x80 above the flags, giving two hex digits per comparison: "80"
// for true without flags, "00" for false without flags.
template <class Test>
std::string Comparison(Test&& test) {
    SoftExtended::ClearFlags();
    const bool result = test();
    return Flags((result ? 0x80 : 0) | SoftExtended::TestFlags());
}

// One operation: the lines that hold it, which word of them is its outcome, and how the type
// computes that word from the line (a pair line knows its two operands).
struct Check {
    const char* name;
    // A pointer to member, so the table can name a list before the file is read. The test also
    // compares it with &Cases::pairs to learn whether a line needs its operands looked up.
    std::vector<Words> Cases::*lines;
    std::size_t word;
    // Checks on pairs use a and b and ignore the line; the others decode line[1] themselves and
    // receive zeros for a and b.
    std::function<std::string(const Words&, SoftExtended a, SoftExtended b)> compute;
};

std::string Negation(const Words& line, SoftExtended, SoftExtended) {
    return Outcome([&] { return -Operand(line[1]); });
}
std::string ToDouble(const Words& line, SoftExtended, SoftExtended) {
    return Outcome([&] { return static_cast<double>(Operand(line[1])); });
}

// One 64-bit word serves all four integer types, because the cast keeps only the low bits that the
// type holds. ffffffffffffffff becomes -1 as int32_t and 4294967295 as uint32_t.
template <class Integer>
std::string FromInteger(const Words& line, SoftExtended, SoftExtended) {
    return Outcome([&] { return SoftExtended(static_cast<Integer>(Hex(line[1], 0, 16))); });
}

// The numbers are word positions in the data lines and must change together with the file format.
// Except for the pairs, a check's position is at least 2, because word 1 is the operand.
const Check kChecks[] = {
    {"Negate", &Cases::operands, 2, Negation},
    {"NegateConversionOperand", &Cases::conversions, 2, Negation},
    {"ToDouble", &Cases::operands, 3, ToDouble},
    {"ToDoubleAboutItsRangeEnds", &Cases::conversions, 3, ToDouble},
    {"FromDouble", &Cases::doubles, 2,
     [](const Words& line, SoftExtended, SoftExtended) {
         return Outcome([&] { return SoftExtended(BitCast<double>(Hex(line[1], 0, 16))); });
     }},
    {"FromUint64", &Cases::integers, 2, FromInteger<std::uint64_t>},
    {"FromInt64", &Cases::integers, 3, FromInteger<std::int64_t>},
    {"FromInt32", &Cases::integers, 4, FromInteger<std::int32_t>},
    {"FromUint32", &Cases::integers, 5, FromInteger<std::uint32_t>},
    {"Add", &Cases::pairs, 1,
     [](const Words&, SoftExtended a, SoftExtended b) { return Outcome([&] { return a + b; }); }},
    {"Subtract", &Cases::pairs, 2,
     [](const Words&, SoftExtended a, SoftExtended b) { return Outcome([&] { return a - b; }); }},
    {"Multiply", &Cases::pairs, 3,
     [](const Words&, SoftExtended a, SoftExtended b) { return Outcome([&] { return a * b; }); }},
    {"Divide", &Cases::pairs, 4,
     [](const Words&, SoftExtended a, SoftExtended b) { return Outcome([&] { return a / b; }); }},
    {"Compare", &Cases::pairs, 5,
     [](const Words&, SoftExtended a, SoftExtended b) {
         // The six results are joined in this fixed order to match the single word in the file.
         // For a < b with no flags raised the text is "008080800000".
         return Comparison([&] { return a == b; }) + Comparison([&] { return a != b; }) +
                Comparison([&] { return a < b; }) + Comparison([&] { return a <= b; }) +
                Comparison([&] { return a > b; }) + Comparison([&] { return a >= b; });
     }},
};

// GoogleTest finds this overload by its name and prints the check's name instead of the raw bytes
// of the struct.
void PrintTo(const Check& check, std::ostream* os) { *os << check.name; }

class SoftExtendedCases : public testing::TestWithParam<Check> {};

TEST_P(SoftExtendedCases, SameBitsAndFlagsAsTheX87Unit) {
    const Check& check = GetParam();
    const Cases& cases = Read();
    const std::vector<Words>& lines = cases.*check.lines;
    const std::size_t operands = cases.operands.size();
    ASSERT_FALSE(lines.empty());
    const bool pairs = check.lines == &Cases::pairs;
    if (pairs) {
        // The pairs are the full square of the operands, so any other count would make the index
        // arithmetic below pick the wrong operands.
        ASSERT_EQ(lines.size(), operands * operands);
    }
    std::size_t differences = 0;
    std::string first;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Words& line = lines[i];
        // Guards the read of the expected word, and also line[1] in the compute functions, which
        // is reached only by checks whose position is 2 or more.
        ASSERT_GT(line.size(), check.word) << "a short line: " << line[0];
        std::string operandsText = line.size() > 1 ? line[1] : "";
        SoftExtended a = 0, b = 0;
        if (pairs) {
            const Words& left = cases.operands[i / operands];
            const Words& right = cases.operands[i % operands];
            a = Operand(left[1]);
            b = Operand(right[1]);
            operandsText = left[1] + " " + right[1];
        }
        const std::string computed = check.compute(line, a, b);
        // The count goes up for each mismatch, while only the first five are described, so the
        // final message gives the full total without flooding the log.
        if (computed != line[check.word] && ++differences <= 5) {
            first += "\n  " + operandsText + ": x87 " + line[check.word] + ", software " + computed;
        }
    }
    // The flags of the last operation would otherwise remain set after this test.
    SoftExtended::ClearFlags();
    EXPECT_EQ(differences, 0u) << "of " << lines.size() << " cases:" << first;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, SoftExtendedCases, testing::ValuesIn(kChecks),
                         [](const testing::TestParamInfo<Check>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace decybel
