// The level arithmetic of the core as the page's module holds it, for the golden cases that node
// runs against this very module: each routine's outcome and the bits of every value it wrote.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/levels.h"
#include "tests/support/golden_outcome.h"
#include "web/module_exchange.h"
#include "web/utf.h"

namespace decybel {

namespace {

double Unwritten() { return __builtin_bit_cast(double, kUnwritten); }

// "<outcome> <bits of each value in hexadecimal, or - where none was written>".
std::string Observed(char outcome, std::initializer_list<double> written) {
    std::string text(1, outcome);
    for (const double value : written) {
        const auto bits = __builtin_bit_cast(std::uint64_t, value);
        if (bits == kUnwritten) {
            text += " -";
            continue;
        }
        text += ' ';
        for (int shift = 60; shift >= 0; shift -= 4)
            text += "0123456789abcdef"[(bits >> shift) & 0xF];
    }
    return text;
}

double FromBits(const std::string& hex) {
    return __builtin_bit_cast(double, static_cast<std::uint64_t>(std::stoull(hex, nullptr, 16)));
}

// `routine` as the golden cases name it, its inputs as the hexadecimal bits of doubles.
std::string RunLevelRoutine(const std::string& routine, const std::string& a, const std::string& b,
                            const std::string& c, const std::string& d) {
    const double x1 = FromBits(a), x2 = FromBits(b), x3 = FromBits(c), x4 = FromBits(d);
    double r = Unwritten(), s1 = r, s2 = r, s3 = r, s4 = r;
    char outcome = 'o';
    if (routine == "Lg") {
        outcome = OutcomeOf([&] { r = Lg(x1); });
    } else if (routine == "Pow10") {
        outcome = OutcomeOf([&] { r = Pow10(x1); });
    } else if (routine == "SumLevels") {
        outcome = OutcomeOf([&] { SumLevels(x1, x2, x3, x4, r, s1, s2, s3, s4); });
        return Observed(outcome, {r, s1, s2, s3, s4});
    } else if (routine == "AverageLevels") {
        outcome = OutcomeOf([&] { AverageLevels(x1, x2, x3, x4, r); });
    } else if (routine == "EmissionLevel") {
        outcome = OutcomeOf([&] { r = EmissionLevel(x1, x2); });
    } else if (routine == "PropagatedLevel") {
        outcome = OutcomeOf([&] { r = PropagatedLevel(x1, x2, x3, x4); });
    } else {
        return "?";
    }
    return Observed(outcome, {r});
}

}  // namespace

}  // namespace decybel

// "<routine> <a> <b> <c> <d>", as the script writes it: RunLevelRoutine's answer.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* decybel_run_level_routine(std::uint32_t call) {
    const std::string text = decybel::Utf8Of(decybel::ScriptText(call));
    std::vector<std::string> words;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t blank = std::min(text.find(' ', from), text.size());
        words.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
    words.resize(5);
    return decybel::Answer(
        decybel::RunLevelRoutine(words[0], words[1], words[2], words[3], words[4]));
}
