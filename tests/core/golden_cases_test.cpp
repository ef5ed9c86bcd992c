// The committed golden cases (tests/data/golden_cases.txt, from the MPFR reference model on
// Linux): every routine of the level arithmetic must give the same outcome and the same bits in
// every build, the Windows one under Wine included. The file's format is described in its
// header and in tests/differential/generate_golden_cases.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/bit_cast.h"
#include "core/errors.h"
#include "core/levels.h"
#include "tests/support/golden_outcome.h"

namespace decybel {
namespace {

// One header line of the file and the case lines below it. Only one input changes within a run, so
// the inputs are stored once and the others stay fixed.
struct CaseRun {
    std::vector<double> inputs;  // of the first case
    // Index into inputs of the one that changes from case to case.
    std::size_t moving = 0;
    // Added to the bit pattern of the moving input, not to its value: a step of 1 is the
    // neighbouring double.
    std::int64_t step = 0;
    // Kept as text, because the numbers in a case line are differences that only make sense when
    // read in order.
    std::vector<std::string> cases;
};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// A shortest decimal text of a double, read back exactly: std::from_chars where the C++
// library has it for doubles, else the C library's strtod (musl's under WebAssembly, which
// rounds correctly too; the texts hold no locale's separator).
double DoubleOf(const std::string& word) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double x = 0;
    std::from_chars(word.data(), word.data() + word.size(), x);
    return x;
#else
    return std::strtod(word.c_str(), nullptr);
#endif
}

// The runs of each routine, read once.
const std::map<std::string, std::vector<CaseRun>>& GoldenRuns() {
    static const std::map<std::string, std::vector<CaseRun>> runs = [] {
        std::map<std::string, std::vector<CaseRun>> byRoutine;
        std::ifstream file("golden_cases.txt");
        EXPECT_TRUE(file.is_open()) << "tests/data/golden_cases.txt not found";
        std::string line;
        // Points into a vector that the next push_back may reallocate, so it is set anew after
        // each header.
        CaseRun* current = nullptr;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            // A capital letter marks a header; a case line starts with its outcome letter, which
            // therefore must not be a capital.
            if (line[0] >= 'A' && line[0] <= 'Z') {
                const std::vector<std::string> words = Words(line);
                CaseRun run;
                // The last three words are not inputs: with four inputs a header has eight words,
                // 1 to 4 are read here, 5 is the moving index and 6 the step.
                for (std::size_t i = 1; i + 3 < words.size(); ++i) {
                    run.inputs.push_back(DoubleOf(words[i]));
                }
                run.moving = std::stoul(words[words.size() - 3]);
                run.step = std::stoll(words[words.size() - 2]);
                byRoutine[words[0]].push_back(std::move(run));
                current = &byRoutine[words[0]].back();
            } else if (current != nullptr) {
                current->cases.push_back(line);
            }
        }
        return byRoutine;
    }();
    return runs;
}

struct Observed {
    char outcome = 'o';
    std::vector<double> written;  // kUnwritten where nothing was written
};

using Routine = std::function<Observed(const std::vector<double>&)>;

Observed Scalar(const std::function<double()>& call) {
    Observed observed;
    // If the call throws, the assignment below never happens and this marker remains, which the
    // file writes as "-".
    double value = BitCast<double>(kUnwritten);
    observed.outcome = OutcomeOf([&] { value = call(); });
    observed.written = {value};
    return observed;
}

// Adapts each routine to one signature. The keys must equal the header words of the file and the
// entries of kRoutineNames, since the lookup by at() throws for an unknown name.
const std::map<std::string, Routine>& Routines() {
    static const std::map<std::string, Routine> routines = {
        {"Lg", [](const std::vector<double>& x) { return Scalar([&] { return Lg(x[0]); }); }},
        {"Pow10", [](const std::vector<double>& x) { return Scalar([&] { return Pow10(x[0]); }); }},
        {"SumLevels",
         [](const std::vector<double>& l) {
             Observed observed;
             // All five start as the marker, so a failure halfway shows what had been written:
             // with a total energy of 0 the result is stored, the shares are not.
             double r = BitCast<double>(kUnwritten), s1 = r, s2 = r, s3 = r, s4 = r;
             observed.outcome =
                 OutcomeOf([&] { SumLevels(l[0], l[1], l[2], l[3], r, s1, s2, s3, s4); });
             // The order here is the order of the words in a case line.
             observed.written = {r, s1, s2, s3, s4};
             return observed;
         }},
        {"AverageLevels",
         [](const std::vector<double>& l) {
             Observed observed;
             double r = BitCast<double>(kUnwritten);
             observed.outcome = OutcomeOf([&] { AverageLevels(l[0], l[1], l[2], l[3], r); });
             observed.written = {r};
             return observed;
         }},
        {"EmissionLevel",
         [](const std::vector<double>& x) {
             return Scalar([&] { return EmissionLevel(x[0], x[1]); });
         }},
        {"PropagatedLevel",
         [](const std::vector<double>& x) {
             return Scalar([&] { return PropagatedLevel(x[0], x[1], x[2], x[3]); });
         }},
    };
    return routines;
}

// 17 significant digits identify a finite double uniquely, so the inputs of a failing case can be
// reproduced from the message.
std::string Describe(const std::vector<double>& inputs) {
    std::ostringstream text;
    text.precision(17);
    text << "(";
    for (std::size_t i = 0; i < inputs.size(); ++i) text << (i ? ", " : "") << inputs[i];
    text << ")";
    return text.str();
}

// Every case of one routine; `afterEachCase` checks what else a case must leave as it was.
void ExpectGoldenCases(const char* name, const std::function<void()>& afterEachCase) {
    const auto runs = GoldenRuns().find(name);
    // Leaves only this function, not the test that called it, so the caller's clean-up still runs.
    ASSERT_NE(runs, GoldenRuns().end());
    const Routine& routine = Routines().at(name);
    std::size_t cases = 0;
    int mismatches = 0;
    for (const CaseRun& run : runs->second) {
        std::vector<double> inputs = run.inputs;
        const std::uint64_t start = BitCast<std::uint64_t>(inputs[run.moving]);
        // The expected bits of each output so far in this run. They build up from the file alone,
        // never from observed values, so one mismatch does not spread to later cases.
        std::vector<std::uint64_t> last;
        for (std::size_t i = 0; i < run.cases.size(); ++i, ++cases) {
            // Unsigned arithmetic wraps modulo 2^64, so a negative step counts down. From 1.0
            // (3ff0000000000000) with step 1, case 2 gets 3ff0000000000002, which is 1 + 2^-51.
            inputs[run.moving] = BitCast<double>(start + static_cast<std::uint64_t>(run.step) * i);
            const std::vector<std::string> words = Words(run.cases[i]);
            const Observed observed = routine(inputs);
            afterEachCase();
            // Starting from zero, the first difference of a run is the whole bit pattern.
            if (last.empty()) last.assign(observed.written.size(), 0);
            ASSERT_EQ(words.size(), observed.written.size() + 1) << run.cases[i];
            bool same = words[0][0] == observed.outcome;
            std::string expected = words[0];
            for (std::size_t k = 0; k < observed.written.size(); ++k) {
                const std::string& word = words[k + 1];
                const std::uint64_t actual = BitCast<std::uint64_t>(observed.written[k]);
                // Must come before the sign is read, as a lone "-" is no number. last[k] stays as
                // it is, so the next difference counts from the last value that was written.
                if (word == "-") {
                    same = same && actual == kUnwritten;
                    expected += " -";
                    continue;
                }
                const bool negative = word[0] == '-';
                std::uint64_t difference = 0;
                // from_chars takes no minus sign for an unsigned type, so the pointer skips it and
                // the next line negates: after 3ff0000000000000, "-1" gives 3fefffffffffffff.
                std::from_chars(word.data() + negative, word.data() + word.size(), difference, 16);
                last[k] += negative ? -difference : difference;
                // Comparing bits tells -0 from +0 and one NaN from another, which == on doubles
                // would not.
                same = same && actual == last[k];
                char hex[20];
                std::snprintf(hex, sizeof hex, " %016llx",
                              static_cast<unsigned long long>(last[k]));
                expected += hex;
            }
            // Every mismatch is counted, but only the first five are printed.
            if (!same && ++mismatches <= 5) {
                std::string actualText(1, observed.outcome);
                for (const double x : observed.written) {
                    char hex[20];
                    std::snprintf(hex, sizeof hex, " %016llx",
                                  static_cast<unsigned long long>(BitCast<std::uint64_t>(x)));
                    actualText += hex;
                }
                ADD_FAILURE() << name << Describe(inputs) << ": expected " << expected << ", got "
                              << actualText;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases << " cases";
    // Keeps a truncated file from passing merely because it holds few cases to fail.
    EXPECT_GE(cases, 100'000u);
}

const auto kRoutineNames = ::testing::Values("Lg", "Pow10", "SumLevels", "AverageLevels",
                                             "EmissionLevel", "PropagatedLevel");

class GoldenCases : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenCases, SameOutcomeAndBits) {
    ExpectGoldenCases(GetParam(), [] {});
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, GoldenCases, kRoutineNames,
                         [](const auto& row) { return std::string(row.param); });

#if (defined(__i386__) || defined(__x86_64__)) && !defined(DECYBEL_EXTENDED_IN_SOFTWARE)
// The x87 unit's control word belongs to the thread, and the caller's may be anything: Windows
// starts threads at 53-bit precision, a library may leave another rounding behind. The core
// computes at its own setting all the same, and gives the caller's back.
std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
// Affects all later x87 arithmetic on this thread, the test's own included, until it is set again.
void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

struct CallersControlWord {
    const char* name;
    std::uint16_t word;
};
// Bits 8 and 9 select the precision, bits 10 and 11 the rounding: 0x027F has 10 and 00 there,
// 0x0F7F has 11 and 11. The low six bits are set in both, so no floating-point exception traps.
const CallersControlWord kCallersControlWords[] = {
    {"Precision53Bits", 0x027F},  // Windows' default for a new thread
    {"TowardZero", 0x0F7F},       // 64-bit precision, rounding toward zero
};

class GoldenCasesUnderTheCallersControlWord
    : public ::testing::TestWithParam<std::tuple<const char*, CallersControlWord>> {};

TEST_P(GoldenCasesUnderTheCallersControlWord, SameOutcomeAndBitsAndTheWordBack) {
    const std::uint16_t callers = std::get<1>(GetParam()).word;
    const std::uint16_t before = ControlWord();
    SetControlWord(callers);
    int changed = 0;
    // The word is not set again between cases, so once a routine leaves another one behind, later
    // cases may be counted too.
    ExpectGoldenCases(std::get<0>(GetParam()), [&] { changed += ControlWord() != callers; });
    // Restored before the check, so that later tests on this thread run under the word they
    // expect.
    SetControlWord(before);
    EXPECT_EQ(changed, 0) << "cases that left another control word behind";
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, GoldenCasesUnderTheCallersControlWord,
                         ::testing::Combine(kRoutineNames,
                                            ::testing::ValuesIn(kCallersControlWords)),
                         [](const auto& row) {
                             // Joins both names, as in "LgTowardZero"; GoogleTest needs them
                             // unique and free of spaces and punctuation.
                             return std::string(std::get<0>(row.param)) +
                                    std::get<1>(row.param).name;
                         });
#endif

}  // namespace
}  // namespace decybel
