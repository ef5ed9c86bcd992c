// The program's correctly rounded ln and exp against the C library's logl and expl, on the
// arguments that level arithmetic brings: energies of everyday levels for ln, and
// LnTen × L/10 for exp.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/internal/correctly_rounded_log_exp.h"
#include "core/levels.h"

namespace {

using decybel::Extended;

// The same value in the type that `function` takes: the x87 format's bits either way (the
// benchmarks run on x86, where long double is that format).
template <class T>
T As(long double x) {
    if constexpr (std::is_same_v<T, long double>) {
        return x;
    } else {
        decybel::ExtendedFields fields{};
        std::memcpy(&fields.significand, &x, 8);
        std::memcpy(&fields.signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
        return decybel::ExtendedFromFields(fields);
    }
}

// Sixteen arguments in turn, so that no branch predictor learns one value.
template <class T, class F>
void Run(benchmark::State& state, F function, bool logarithm) {
    constexpr long double kLnTen = 2.30258509299405L;  // the core's LnTen
    std::array<T, 16> arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const long double level = 20 + 5.37L * static_cast<long double>(i);  // dB
        arguments[i] = As<T>(logarithm ? std::pow(10.0L, level / 10) : kLnTen * (level / 10));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        T x = arguments[i++ & 15];
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(function(x));
    }
}

void CorrectlyRoundedLog(benchmark::State& state) {
    Run<Extended>(state, decybel::detail::CorrectlyRoundedLog, true);
}
void Logl(benchmark::State& state) {
    Run<long double>(
        state, [](long double x) { return std::log(x); }, true);
}
void CorrectlyRoundedExp(benchmark::State& state) {
    Run<Extended>(state, decybel::detail::CorrectlyRoundedExp, false);
}
void Expl(benchmark::State& state) {
    Run<long double>(
        state, [](long double x) { return std::exp(x); }, false);
}

BENCHMARK(CorrectlyRoundedLog);
BENCHMARK(Logl);
BENCHMARK(CorrectlyRoundedExp);
BENCHMARK(Expl);

}  // namespace
