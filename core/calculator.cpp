// The calculator's state and the recalculation run by every accepted keystroke and mode command.
#include "core/calculator.h"

#include <stdexcept>

#include "core/internal/fp_checks.h"
#include "core/levels.h"
#include "core/number_text.h"

namespace decybel {

std::int32_t CalcMode = kModeNone;
double InputValue1 = 0.0;
double InputValue2 = 0.0;
double InputValue3 = 0.0;
double InputValue4 = 0.0;
double ResultValue = 0.0;
double Share1 = 0.0;
double Share2 = 0.0;
double Share3 = 0.0;
double Share4 = 0.0;

namespace {

double& InputValueOf(InputField field) {
    switch (field) {
        case InputField::One: return InputValue1;
        case InputField::Two: return InputValue2;
        case InputField::Three: return InputValue3;
        case InputField::Four: return InputValue4;
    }
    throw std::invalid_argument("InputChanged: input field must be 1 to 4");
}

std::string ResultText() { return FormatFixed(ResultValue, 5, 1); }

// The fraction becomes a percentage in the variable itself, rounded once from extended: the
// share field shows that stored double.
void ToPercent(double& share) { share = static_cast<double>(static_cast<Extended>(share) * 100); }

std::string ShareText(double share) { return FormatFixed(share, 3, 0); }

}  // namespace

std::optional<ShownTexts> InputChanged(InputField field, std::string_view text) {
    const detail::ExtendedArithmetic arithmetic;
    double& value = InputValueOf(field);
    // A rejected text or a number beyond the double range leaves the last accepted value.
    value = detail::RoundToDouble(ParseNumber(text));
    return Recalculate(CalcMode);
}

std::optional<ShownTexts> Recalculate(std::int32_t mode) {
    const detail::ExtendedArithmetic arithmetic;
    switch (mode) {
        case kModeSuma:
            SumLevels(InputValue1, InputValue2, InputValue3, InputValue4, ResultValue, Share1,
                      Share2, Share3, Share4);
            ToPercent(Share1);
            ToPercent(Share2);
            ToPercent(Share3);
            ToPercent(Share4);
            return ShownTexts{
                ResultText(),
                {{ShareText(Share1), ShareText(Share2), ShareText(Share3), ShareText(Share4)}}};
        case kModeSrednia:
            AverageLevels(InputValue1, InputValue2, InputValue3, InputValue4, ResultValue);
            return ShownTexts{ResultText(), std::nullopt};
        case kModeEmisja:
            ResultValue = EmissionLevel(InputValue1, InputValue2);
            return ShownTexts{ResultText(), std::nullopt};
        case kModePropagacja:
            ResultValue = PropagatedLevel(InputValue1, InputValue2, InputValue3, InputValue4);
            return ShownTexts{ResultText(), std::nullopt};
        default: return std::nullopt;  // before the window's first activation nothing is computed
    }
}

}  // namespace decybel
