// The calculator's state and the recalculation run by every accepted keystroke and mode command.
#include "core/calculator.h"

#include <stdexcept>

#include "core/fp_checks.h"
#include "core/levels.h"
#include "core/number_text.h"

namespace decybel {

std::int32_t CalcMode = 0;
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

double& InputValueOf(int field) {
    switch (field) {
        case 1: return InputValue1;
        case 2: return InputValue2;
        case 3: return InputValue3;
        case 4: return InputValue4;
    }
    throw std::invalid_argument("InputChanged: input field must be 1 to 4");
}

void ShowResult(OutputFields& fields) { fields.SetFieldText(5, FormatFixed(ResultValue, 5, 1)); }

// The fraction becomes a percentage in the variable itself (rounded once from extended), and the
// field shows that stored double.
void ShowShare(double& share, int field, OutputFields& fields) {
    share = static_cast<double>(static_cast<Extended>(share) * 100);
    fields.SetFieldText(field, FormatFixed(share, 3, 0));
}

}  // namespace

void InputChanged(int field, std::string_view text, OutputFields& fields) {
    double& value = InputValueOf(field);
    // A rejected text or a number beyond the double range leaves the last accepted value.
    value = detail::RoundToDouble(ParseNumber(text));
    Recalculate(CalcMode, fields);
}

void Recalculate(std::int32_t mode, OutputFields& fields) {
    // The arithmetic runs to the end before the first field is written, so a failure leaves every
    // field showing the previous result.
    switch (mode) {
        case 1:
            SumLevels(InputValue1, InputValue2, InputValue3, InputValue4, ResultValue, Share1,
                      Share2, Share3, Share4);
            ShowResult(fields);
            ShowShare(Share1, 6, fields);
            ShowShare(Share2, 7, fields);
            ShowShare(Share3, 8, fields);
            ShowShare(Share4, 9, fields);
            break;
        case 2:
            AverageLevels(InputValue1, InputValue2, InputValue3, InputValue4, ResultValue);
            ShowResult(fields);
            break;
        case 3:
            ResultValue = EmissionLevel(InputValue1, InputValue2);
            ShowResult(fields);
            break;
        case 4:
            ResultValue = PropagatedLevel(InputValue1, InputValue2, InputValue3, InputValue4);
            ShowResult(fields);
            break;
        default:
            break;  // before the window's first activation nothing is computed
    }
}

}  // namespace decybel
