// The whole work of one keystroke in an input field, mode by mode: convert the typed text, store
// it, recompute, and format the result (for the sum also the four shares) into the window's
// fields. Each keystroke recomputes in full, so this is the delay a user could feel while typing.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/calculator.h"

namespace {

using namespace decybel;

// Keeps the written texts, as the window's fields would.
class KeptTexts : public OutputFields {
public:
    void SetFieldText(int field, const std::string& text) override { texts[field] = text; }
    std::array<std::string, 10> texts;
};

void Keystroke(benchmark::State& state, std::int32_t mode, const std::array<const char*, 4>& inputs,
               int field, const char* typed) {
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 0.0;
    ResultValue = Share1 = Share2 = Share3 = Share4 = 0.0;
    CalcMode = mode;
    KeptTexts fields;
    for (int i = 0; i < 4; ++i) InputChanged(i + 1, inputs[i], fields);
    for (auto _ : state) {
        InputChanged(field, typed, fields);
        benchmark::DoNotOptimize(fields.texts.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(fields.texts[5]);
}

void Suma(benchmark::State& state) { Keystroke(state, 1, {"55", "58", "61", "52"}, 1, "61.5"); }
void Srednia(benchmark::State& state) { Keystroke(state, 2, {"55", "58", "61", "52"}, 1, "61.5"); }
void Emisja(benchmark::State& state) { Keystroke(state, 3, {"60", "57", "0", "0"}, 2, "57.5"); }
void Propagacja(benchmark::State& state) { Keystroke(state, 4, {"80", "5", "20", "10"}, 4, "12.5"); }

BENCHMARK(Suma);
BENCHMARK(Srednia);
BENCHMARK(Emisja);
BENCHMARK(Propagacja);

}  // namespace
