// The calculator's state and the recalculation that every accepted keystroke runs.
// The window reaches the calculation through these two operations only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace decybel {

// 0 until the window's first activation; then 1 SUMA, 2 SREDNIA, 3 EMISJA, 4 PROPAGACJA.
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

// What the calculation needs of its window: replace the text of the result field (5) or of a
// share field (6 to 9). Writing these fields must start no further change handling.
class OutputFields {
public:
    virtual void SetFieldText(int field, const std::string& text) = 0;

protected:
    ~OutputFields() = default;
};

// Change handling of input field 1..4 whose text is now `text`: convert, store, recompute with
// CalcMode. EConvertError or EOverflow leave the stored value; a failing calculation keeps the
// new value but writes no field. A field outside 1..4 is a programming error: std::invalid_argument.
void InputChanged(int field, std::string_view text, OutputFields& fields);

// Runs the calculation of `mode` on InputValue1..4 and writes field 5 (mode 1: also 6..9).
// Any mode outside 1..4 does nothing. Errors of the arithmetic pass out before any field is written.
void Recalculate(std::int32_t mode, OutputFields& fields);

}  // namespace decybel
