// The calculator's state and the recalculation that every accepted keystroke runs.
// The window reaches the calculation through these two operations only, and shows what they
// return.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace decybel {

// The values of CalcMode.
inline constexpr std::int32_t kModeNone = 0;  // before the window's first activation
inline constexpr std::int32_t kModeSuma = 1;
inline constexpr std::int32_t kModeSrednia = 2;
inline constexpr std::int32_t kModeEmisja = 3;
inline constexpr std::int32_t kModePropagacja = 4;

// The current calculation, one of the modes above.
extern std::int32_t CalcMode;
// The last number accepted from input fields 1 to 4.
extern double InputValue1;
extern double InputValue2;
extern double InputValue3;
extern double InputValue4;
// The last result; after a sum also each source's share in percent.
extern double ResultValue;
extern double Share1;
extern double Share2;
extern double Share3;
extern double Share4;

// The four input fields, each feeding its own InputValue.
enum class InputField { One = 1, Two, Three, Four };

// What one calculation has the window show.
struct ShownTexts {
    std::string result;                                // the result field
    std::optional<std::array<std::string, 4>> shares;  // the share fields; a sum only

    bool operator==(const ShownTexts&) const = default;
};

// Change handling of an input field whose text is now `text`: convert, store, recompute with
// CalcMode. EConvertError or EOverflow leave the stored value; a failing calculation keeps the
// new value. Returns what Recalculate returns.
std::optional<ShownTexts> InputChanged(InputField field, std::string_view text);

// Runs the calculation of `mode` on InputValue1..4 and returns its texts; nothing for a mode
// outside 1..4. Errors of the arithmetic pass out, so a failure has nothing to show.
std::optional<ShownTexts> Recalculate(std::int32_t mode);

}  // namespace decybel
