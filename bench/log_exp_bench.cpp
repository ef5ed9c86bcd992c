// The program's correctly rounded ln and exp against the C library's logl and expl, on the
// arguments that level arithmetic brings: energies of everyday levels for ln, and
// LnTen × L/10 for exp.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "core/internal/correctly_rounded_log_exp.h"
#include "core/levels.h"

namespace {

using decybel::Extended;

// Sixteen arguments in turn, so that no branch predictor learns one value.
template <class F>
void Run(benchmark::State& state, F function, bool logarithm) {
    std::array<Extended, 16> arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Extended level = 20 + 5.37L * static_cast<Extended>(i);  // dB
        arguments[i] = logarithm ? std::pow(10.0L, level / 10) : decybel::LnTen * (level / 10);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        Extended x = arguments[i++ & 15];
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(function(x));
    }
}

void CorrectlyRoundedLog(benchmark::State& state) {
    Run(state, decybel::detail::CorrectlyRoundedLog, true);
}
void Logl(benchmark::State& state) {
    Run(
        state, [](Extended x) { return std::log(x); }, true);
}
void CorrectlyRoundedExp(benchmark::State& state) {
    Run(state, decybel::detail::CorrectlyRoundedExp, false);
}
void Expl(benchmark::State& state) {
    Run(
        state, [](Extended x) { return std::exp(x); }, false);
}

BENCHMARK(CorrectlyRoundedLog);
BENCHMARK(Logl);
BENCHMARK(CorrectlyRoundedExp);
BENCHMARK(Expl);

}  // namespace
