// What each calculation shows after its mode command, written out as a user reads it off the
// window: the behaviour suite goes through these rows on every window, in an order that comes
// back to every mode from another one.
#pragma once

#include <array>

namespace decybel::testing_support {

struct ModeLayoutCase {
    int mode;
    const char* header;                // Label22
    std::array<const char*, 5> names;  // Label4, Label5, Label6, Label13, Label7
    std::array<const char*, 3> units;  // Label9, Label10, Label14 (null: row hidden)
    bool rows3And4, shareColumn;       // shown
};

inline constexpr ModeLayoutCase kSrednia{
    2,
    "Obliczenie średniej logarytmicznej z kilku poziomów dźwięku:",
    {"- pomiar 1", "- pomiar 2", "- pomiar 3", "- pomiar 4", "średnia"},
    {"dB", "dB", "dB"},
    true,
    false};
inline constexpr ModeLayoutCase kEmisja{
    3,
    "Obliczenie EMISJI na podstawie pomiaru IMISJI i TŁA akustycznego:",
    {"- IMISJA", "- TŁO", "", "", "EMISJA"},
    {"dB", nullptr, nullptr},
    false,
    false};
inline constexpr ModeLayoutCase kPropagacja{
    4,
    "Propagacja hałasu (model uproszczony):",
    {"- poziom 1", "- odległość 1", "- współcz.K", "- odległość 2", "poziom 2"},
    {"m", "L2 = L1 + K * lg (R1/R2)", "m"},
    true,
    false};
inline constexpr ModeLayoutCase kSuma{
    1,
    "Obliczenie sumy poziomów dźwięku od kilku źródeł:",
    {"- udział źródła 1", "- udział źródła 2", "- udział źródła 3", "- udział źródła 4", "suma"},
    {"dB", "dB", "dB"},
    true,
    true};

inline constexpr std::array<ModeLayoutCase, 7> kModeLayoutCases = {
    kSrednia, kEmisja, kPropagacja, kSuma, kPropagacja, kEmisja, kSuma};

// The labels that the rows' name and unit columns name.
inline constexpr int kNameLabels[] = {4, 5, 6, 13, 7};
inline constexpr int kUnitLabels[] = {9, 10, 14};

}  // namespace decybel::testing_support
