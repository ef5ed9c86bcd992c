// Writes the golden cases: for each routine of the level arithmetic at least 100 000 inputs with
// the outcome and the bits that the reference model gives for them, compactly. The cases come in
// runs of 100: a header line names the routine, the first case's inputs (shortest decimal texts),
// which input moves and by how many places of its double from one case to the next; each case
// line then holds the outcome (o ok, v overflow, z division by zero, i invalid operation) and,
// for each value the routine writes, "-" (not written) or the signed hexadecimal difference of
// its bits from the last value written in that place in the run (from 0 at the start of a run).
// Neighbouring inputs give neighbouring results, so the differences are short, and a run of
// neighbours is what probes the last place. The run starts are the differential run's inputs
// (spread over the whole range, dense at the edges) and levels as people type them.
// Usage: generate_golden_cases FILE [runs per routine]
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bit_cast.h"
#include "tests/differential/input_generators.h"
#include "tests/reference/outcome.h"
#include "tests/reference/reference_levels.h"

namespace {

using differential::Generator;
using refmodel::Outcome;

constexpr int kRunLength = 100;

std::string Text(double x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

char OutcomeLetter(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ok: return 'o';
        case Outcome::Overflow: return 'v';
        case Outcome::ZeroDivide: return 'z';
        case Outcome::Invalid: return 'i';
        case Outcome::ConvertError: break;
    }
    std::abort();
}

// A level as typed into a field: up to one decimal, mostly everyday values.
double TypedLevel(Generator& g) {
    const int tenths = g.OneIn(8) ? static_cast<int>(g.Below(64001)) - 32000
                                  : static_cast<int>(g.Below(1601)) - 200;
    return tenths / 10.0;
}

double Level(Generator& g) { return g.OneIn(2) ? TypedLevel(g) : g.Level(); }

std::vector<double> FourLevels(Generator& g) {
    std::vector<double> levels(4);
    const double base = Level(g);
    const unsigned shape = g.Below(3);
    for (std::size_t i = 0; i < 4; ++i) {
        if (shape == 0)
            levels[i] = Level(g);
        else if (shape == 1)
            levels[i] = i == 0 ? base : g.LevelNear(base);
        else
            levels[i] = g.OneIn(2) ? 0.0 : (g.OneIn(2) ? TypedLevel(g) : g.LevelNear(base));
    }
    return levels;
}

// Places of a double between neighbouring cases: mostly next neighbours, sometimes wider.
std::int64_t Step(Generator& g) {
    const unsigned kind = g.Below(10);
    std::int64_t magnitude = kind < 6   ? 1 + g.Below(4)
                             : kind < 9 ? 1 + g.Below(1u << 20)
                                        : static_cast<std::int64_t>(1 + (g.Bits() >> 24));
    return g.OneIn(2) ? magnitude : -magnitude;
}

struct Result {
    Outcome outcome;
    std::vector<std::optional<double>> written;
};

using Routine = std::function<Result(const std::vector<double>&)>;

void WriteRuns(std::FILE* out, const char* name, long runs, Generator& g,
               const std::function<std::vector<double>()>& firstInputs, const Routine& routine) {
    for (long run = 0; run < runs; ++run) {
        std::vector<double> inputs = firstInputs();
        const auto moving = static_cast<std::size_t>(g.Below(static_cast<unsigned>(inputs.size())));
        std::int64_t step = Step(g);
        // The moving input stays finite and keeps its sign for the whole run.
        const std::uint64_t start = decybel::BitCast<std::uint64_t>(inputs[moving]);
        const std::uint64_t sign = start & (std::uint64_t{1} << 63);
        const std::uint64_t magnitude = start & ~sign;
        const std::uint64_t largest = decybel::BitCast<std::uint64_t>(1.7976931348623157e308);
        const auto room = static_cast<std::uint64_t>(kRunLength);
        if (step > 0 && magnitude + static_cast<std::uint64_t>(step) * room > largest) step = -step;
        if (step < 0 && magnitude < static_cast<std::uint64_t>(-step) * room) step = -step;
        if (step > 0 && magnitude + static_cast<std::uint64_t>(step) * room > largest) step = 1;

        std::string header = name;
        for (const double x : inputs) header += ' ' + Text(x);
        header += ' ' + std::to_string(moving) + ' ' + std::to_string(step) + ' ' +
                  std::to_string(kRunLength) + '\n';
        std::fputs(header.c_str(), out);
        std::vector<std::uint64_t> last;
        for (int i = 0; i < kRunLength; ++i) {
            inputs[moving] =
                decybel::BitCast<double>(sign | (magnitude + static_cast<std::uint64_t>(step * i)));
            const Result result = routine(inputs);
            if (last.empty()) last.assign(result.written.size(), 0);
            std::string line(1, OutcomeLetter(result.outcome));
            for (std::size_t k = 0; k < result.written.size(); ++k) {
                if (!result.written[k]) {
                    line += " -";
                    continue;
                }
                const std::uint64_t bits = decybel::BitCast<std::uint64_t>(*result.written[k]);
                const std::uint64_t difference = bits - last[k];
                const bool negative = static_cast<std::int64_t>(difference) < 0;
                char buffer[24];
                std::snprintf(buffer, sizeof buffer, " %s%llx", negative ? "-" : "",
                              static_cast<unsigned long long>(negative ? -difference : difference));
                line += buffer;
                last[k] = bits;
            }
            line += '\n';
            std::fputs(line.c_str(), out);
        }
    }
}

Result Scalar(const refmodel::ScalarResult& r) { return {r.outcome, {r.value}}; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: generate_golden_cases FILE [runs per routine]\n");
        return 2;
    }
    const long runs = argc > 2 ? std::atol(argv[2]) : 1000;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(
        "# decybel golden cases, written by scripts/generate_golden_cases from the reference "
        "model.\n"
        "# A run: <routine> <first inputs> <moving input> <places per case> <cases>; then per "
        "case\n"
        "# the outcome (o, v overflow, z division by zero, i invalid) and per written value \"-\" "
        "or\n"
        "# the hexadecimal difference of its bits from the last written in that place.\n",
        out);
    Generator g(20261221);
    WriteRuns(
        out, "Lg", runs, g,
        [&] {
            return std::vector<double>{g.OneIn(2) ? g.LgArgument()
                                                  : std::abs(TypedLevel(g)) * 1000};
        },
        [](const std::vector<double>& x) {
            refmodel::Slips s;
            return Scalar(refmodel::Lg(x[0], s));
        });
    WriteRuns(
        out, "Pow10", runs, g,
        [&] { return std::vector<double>{g.OneIn(2) ? g.Pow10Argument() : TypedLevel(g) / 10}; },
        [](const std::vector<double>& x) {
            refmodel::Slips s;
            return Scalar(refmodel::Pow10(x[0], s));
        });
    WriteRuns(
        out, "SumLevels", runs, g, [&] { return FourLevels(g); },
        [](const std::vector<double>& l) {
            refmodel::Slips s;
            const auto r = refmodel::SumLevels(l[0], l[1], l[2], l[3], s);
            return Result{r.outcome,
                          {r.result, r.shares[0], r.shares[1], r.shares[2], r.shares[3]}};
        });
    WriteRuns(
        out, "AverageLevels", runs, g, [&] { return FourLevels(g); },
        [](const std::vector<double>& l) {
            refmodel::Slips s;
            return Scalar(refmodel::AverageLevels(l[0], l[1], l[2], l[3], s));
        });
    WriteRuns(
        out, "EmissionLevel", runs, g,
        [&] {
            const double immission = Level(g);
            return std::vector<double>{immission, g.OneIn(3) ? g.LevelNear(immission) : Level(g)};
        },
        [](const std::vector<double>& x) {
            refmodel::Slips s;
            return Scalar(refmodel::EmissionLevel(x[0], x[1], s));
        });
    WriteRuns(
        out, "PropagatedLevel", runs, g,
        [&] {
            const bool typed = g.OneIn(2);
            return std::vector<double>{Level(g), typed ? (1 + g.Below(5000)) / 10.0 : g.Distance(),
                                       typed ? 20.0 : g.Coefficient(),
                                       typed ? (1 + g.Below(5000)) / 10.0 : g.Distance()};
        },
        [](const std::vector<double>& x) {
            refmodel::Slips s;
            return Scalar(refmodel::PropagatedLevel(x[0], x[1], x[2], x[3], s));
        });
    return std::fclose(out) == 0 ? 0 : 1;
}
