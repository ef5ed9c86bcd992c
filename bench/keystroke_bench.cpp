// The whole work of one keystroke in an input field, mode by mode: convert the typed text, store
// it, recompute, and format the result (for the sum also the four shares) into the texts of the
// window's fields. Each keystroke recomputes in full, so this is the delay a user could feel while
// typing.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "core/calculator.h"

namespace {

using namespace decybel;

void Keystroke(benchmark::State& state, std::int32_t mode, const std::array<const char*, 4>& inputs,
               InputField field, const char* typed) {
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 0.0;
    ResultValue = Share1 = Share2 = Share3 = Share4 = 0.0;
    CalcMode = mode;
    InputChanged(InputField::One, inputs[0]);
    InputChanged(InputField::Two, inputs[1]);
    InputChanged(InputField::Three, inputs[2]);
    InputChanged(InputField::Four, inputs[3]);
    std::optional<ShownTexts> shown;
    for (auto _ : state) {
        shown = InputChanged(field, typed);
        benchmark::DoNotOptimize(shown);
        benchmark::ClobberMemory();
    }
    state.SetLabel(shown ? shown->result : std::string());
}

void Suma(benchmark::State& state) {
    Keystroke(state, kModeSuma, {"55", "58", "61", "52"}, InputField::One, "61.5");
}
void Srednia(benchmark::State& state) {
    Keystroke(state, kModeSrednia, {"55", "58", "61", "52"}, InputField::One, "61.5");
}
void Emisja(benchmark::State& state) {
    Keystroke(state, kModeEmisja, {"60", "57", "0", "0"}, InputField::Two, "57.5");
}
void Propagacja(benchmark::State& state) {
    Keystroke(state, kModePropagacja, {"80", "5", "20", "10"}, InputField::Four, "12.5");
}

BENCHMARK(Suma);
BENCHMARK(Srednia);
BENCHMARK(Emisja);
BENCHMARK(Propagacja);

}  // namespace
