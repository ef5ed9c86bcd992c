// The change handling of the four input fields and the recalculation, seen from the window: which
// texts reach the result and share fields, and what the stored numbers hold after each keystroke.
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/errors.h"
#include "core/number_text.h"
#include "tests/support/calculator_state.h"
#include "tests/support/expect_failure.h"

namespace decybel {
namespace {

using testing_support::ExpectFailure;
using testing_support::FailureCheck;

using Shares = std::array<std::string, 4>;

// The calculator keeps its mode, inputs, shares and result in global variables, so the tests share
// them. Each test starts from a reset state, and a test must set CalcMode before typing, because a
// change calculates in the mode of that moment.
class CalculatorTest : public testing::Test {
protected:
    void SetUp() override { testing_support::ResetCalculatorState(); }
    // Runs after a failed assertion too, so a comma set by one test does not reach the next.
    void TearDown() override { DecimalSeparator = '.'; }

    // Types the four texts into fields 1 to 4 in turn, each an accepted change that recomputes,
    // and returns what the last keystroke has the window show.
    static std::optional<ShownTexts> TypeAll(const std::string (&texts)[4]) {
        std::optional<ShownTexts> shown;
        for (const InputField field : kInputFields) {
            // The enumerators count from 1, the array from 0. Results of the earlier fields are
            // overwritten; only the last field's is returned.
            shown = InputChanged(field, texts[static_cast<int>(field) - 1]);
        }
        return shown;
    }

    static constexpr InputField kInputFields[] = {InputField::One, InputField::Two,
                                                  InputField::Three, InputField::Four};
};

// One row: the mode, the texts of fields 1 to 4 and everything the window shows after the fourth.
struct ShownCase {
    std::int32_t mode;
    std::string texts[4];
    ShownTexts shown;
};

// Worked values: in the sum, 0 dB is energy 1, so four zeros give 10 lg 4 = 6.02. The mean leaves
// out fields holding 0: 10 lg((10^6 + 10^7) / 2) = 67.4, where dividing by four would give 64.4.
// Emission subtracts energies: 10 lg(10^6 - 10^5.7) = 56.98. Propagation takes L1, R1, K, R2 in
// field order: 0.25 + 20 lg(10/1).
const ShownCase kShownCases[] = {
    {kModeSuma, {"0", "0", "0", "0"}, {"  6.0", Shares{" 25", " 25", " 25", " 25"}}},
    {kModeSuma, {"60", "0", "0", "0"}, {" 60.0", Shares{"100", "  0", "  0", "  0"}}},
    // Each share is rounded by itself: the four need not add up to 100.
    {kModeSuma, {"60", "60", "60", "0"}, {" 64.8", Shares{" 33", " 33", " 33", "  0"}}},
    {kModeSrednia, {"60", "70", "0", "0"}, {" 67.4", std::nullopt}},
    {kModeEmisja, {"60", "57", "0", "0"}, {" 57.0", std::nullopt}},
    {kModePropagacja,
     {"0.25", "10", "20", "1"},
     {" 20.2", std::nullopt}},  // L2 lies just below 20.25
    {kModePropagacja, {"1e20", "1", "20", "1"}, {"100000000000000000000.0", std::nullopt}},
    {kModePropagacja, {"1e300", "1", "20", "1"}, {" 1.0E+0300", std::nullopt}},
};

class ShownTextsTest : public CalculatorTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(ShownTextsTest, EachModeShowsItsResultAndOnlySumShowsShares) {
    const ShownCase& c = GetParam();
    CalcMode = c.mode;
    // Compares the shares together with the result, so a share list appearing outside the sum mode
    // fails as well.
    EXPECT_EQ(TypeAll(c.texts), c.shown);
}

// Rows are named by their mode and place in the table, not by their bytes.
template <class Case>
std::string ModeAndRow(const testing::TestParamInfo<Case>& info) {
    // The index runs through the whole table without restarting for each mode, which keeps names
    // unique: the first propagation row is Mode4Row5. A row inserted earlier renames those after
    // it.
    return "Mode" + std::to_string(info.param.mode) + "Row" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShownTextsTest, testing::ValuesIn(kShownCases),
                         ModeAndRow<ShownCase>);

TEST_F(CalculatorTest, SharesAreStoredAsPercentAndRecomputedFromFractions) {
    CalcMode = kModeSuma;
    // Each share is the fraction 1/4 stored as 25. Repeating the calculation shows that a stored
    // percentage is not multiplied by 100 again.
    TypeAll({"0", "0", "0", "0"});  // four recalculations in a row
    EXPECT_EQ(Share1, 25.0);
    EXPECT_EQ(Share4, 25.0);
    // The stored result keeps full precision; rounding to one decimal place happens only in the
    // shown text.
    EXPECT_EQ(ResultValue, 6.020599913279613);
}

class OutsideModesTest : public CalculatorTest, public testing::WithParamInterface<std::int32_t> {};

// Checks both ways into the calculation, a changed field and a direct call; neither may touch
// ResultValue.
TEST_P(OutsideModesTest, NothingIsComputed) {
    const std::int32_t mode = GetParam();
    CalcMode = mode;
    EXPECT_EQ(InputChanged(InputField::One, "60"), std::nullopt);
    EXPECT_EQ(InputValue1, 60.0);  // the number is stored all the same
    EXPECT_EQ(Recalculate(mode), std::nullopt);
    EXPECT_EQ(ResultValue, 0.0);
}

INSTANTIATE_TEST_SUITE_P(OutsideOneToFour, OutsideModesTest, testing::Values(kModeNone, 5, -1));

TEST_F(CalculatorTest, StoreRoundsToDoubleAndUnderflowsSilently) {
    const struct {
        const char* text;
        double stored;
    } cases[] = {
        {"  7 ", 7.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1.7976931348623158e308", DBL_MAX},  // above the largest double, but rounds to it
    };
    for (const auto& c : cases) {
        InputChanged(InputField::Two, c.text);
        EXPECT_EQ(InputValue2, c.stored) << '"' << c.text << '"';
        // Needed beside the comparison above, since -0.0 == 0.0 holds: only the sign bit tells
        // whether "-1e-400" kept its minus.
        EXPECT_EQ(std::signbit(InputValue2), std::signbit(c.stored)) << '"' << c.text << '"';
    }
}

// The check is a function pointer, so rows of one table can expect different exception types.
struct RejectedCase {
    std::string text;
    FailureCheck expectFailure;
    std::string message;
};

TEST_F(CalculatorTest, RejectedTextKeepsTheValue) {
    // Spaces around a number are accepted, a tab is not. The last row lies just past the halfway
    // point above DBL_MAX, so it overflows where ...158e308 still rounds down to DBL_MAX.
    const RejectedCase cases[] = {
        {"", &ExpectFailure<EConvertError>, "'' is not a valid floating point value"},
        {"-", &ExpectFailure<EConvertError>, "'-' is not a valid floating point value"},
        {"6\t", &ExpectFailure<EConvertError>, "'6\t' is not a valid floating point value"},
        {"1e400", &ExpectFailure<EOverflow>, "Floating point overflow"},
        {"-1.7976931348623159e308", &ExpectFailure<EOverflow>, "Floating point overflow"},
    };
    CalcMode = kModeSuma;
    // Gives the field a value other than its initial one, so that a rejected text clearing it
    // would be noticed.
    InputChanged(InputField::Three, "60");
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        c.expectFailure([&] { InputChanged(InputField::Three, c.text); }, c.message);
        EXPECT_EQ(InputValue3, 60.0);
    }
    // The next accepted text is stored and recomputes at once.
    const std::optional<ShownTexts> shown = InputChanged(InputField::Three, "-5");
    EXPECT_EQ(InputValue3, -5.0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->shares.has_value());
}

TEST_F(CalculatorTest, CommaSeparatorRejectsPointAndResultStillShowsPoint) {
    DecimalSeparator = ',';
    CalcMode = kModeSrednia;
    ExpectFailure<EConvertError>([&] { InputChanged(InputField::One, "61.5"); },
                                 "'61.5' is not a valid floating point value");
    EXPECT_EQ(InputValue1, 0.0);
    // With one non-zero level the mean is that level, so the shown digits equal the typed ones and
    // only the separator differs.
    EXPECT_EQ(InputChanged(InputField::One, "61,5"), (ShownTexts{" 61.5", std::nullopt}));
    EXPECT_EQ(InputValue1, 61.5);
}

struct FailingCase {
    std::int32_t mode;
    std::string before[4];  // accepted inputs that give a shown result
    InputField field;
    std::string text;  // accepted, but the calculation fails
    double stored;
    FailureCheck expectFailure;
    std::string message;
};

// Why the rows fail: 3083 dB is 10^308.3, above the largest double of about 1.8 * 10^308; two
// levels of 3080 add up to 2 * 10^308. At -4000 dB the energy 10^-400 underflows to 0, leaving no
// energy at all. In propagation, R1 = 0 asks for the logarithm of 0 and R1 = -5 for that of -0.5.
const FailingCase kFailingCases[] = {
    {kModeSuma,
     {"60", "0", "0", "0"},
     InputField::Two,
     "3083",
     3083,
     &ExpectFailure<EOverflow>,
     "Floating point overflow"},
    // Each energy finite, the total beyond the double range.
    {kModeSuma,
     {"60", "3080", "0", "0"},
     InputField::One,
     "3080",
     3080,
     &ExpectFailure<EOverflow>,
     "Floating point overflow"},
    {kModeSuma,
     {"-4000", "-4000", "-4000", "60"},
     InputField::Four,
     "-4000",
     -4000,
     &ExpectFailure<EInvalidOp>,
     "Invalid floating point operation"},
    {kModeSrednia,
     {"60", "0", "0", "0"},
     InputField::One,
     "-4000",
     -4000,
     &ExpectFailure<EInvalidOp>,
     "Invalid floating point operation"},
    {kModeEmisja,
     {"60", "57", "0", "0"},
     InputField::Two,
     "3083",
     3083,
     &ExpectFailure<EOverflow>,
     "Floating point overflow"},
    {kModePropagacja,
     {"80", "5", "20", "10"},
     InputField::Two,
     "0",
     0,
     &ExpectFailure<EZeroDivide>,
     "Floating point division by zero"},
    {kModePropagacja,
     {"80", "5", "20", "10"},
     InputField::Two,
     "-5",
     -5,
     &ExpectFailure<EInvalidOp>,
     "Invalid floating point operation"},
};

class FailingCalculationTest : public CalculatorTest,
                               public testing::WithParamInterface<FailingCase> {};

TEST_P(FailingCalculationTest, KeepsNewInput) {
    const FailingCase& c = GetParam();
    // The unused first entry lets the field number, 1 to 4, serve as the index.
    const double* inputs[] = {nullptr, &InputValue1, &InputValue2, &InputValue3, &InputValue4};
    CalcMode = c.mode;
    // Proves that the starting inputs calculate, so the failure below comes from the one changed
    // field.
    ASSERT_TRUE(TypeAll(c.before).has_value());
    c.expectFailure([&] { InputChanged(c.field, c.text); }, c.message);
    // The number is stored before the calculation runs and is not rolled back when it throws,
    // unlike a rejected text, which never gets that far.
    EXPECT_EQ(*inputs[static_cast<int>(c.field)], c.stored);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FailingCalculationTest, testing::ValuesIn(kFailingCases),
                         ModeAndRow<FailingCase>);

TEST_F(CalculatorTest, NextChangeComputesWithAllCurrentValuesAfterAFailure) {
    CalcMode = kModeSuma;
    TypeAll({"60", "0", "0", "0"});
    EXPECT_THROW(InputChanged(InputField::Two, "3083"), EOverflow);
    // Field 2 still holds 3083: a change of another field fails the same way.
    EXPECT_THROW(InputChanged(InputField::One, "70"), EOverflow);
    // Shows 70.0, not 60.0: the 70 typed into field 1 was stored although its change threw.
    const std::optional<ShownTexts> shown = InputChanged(InputField::Two, "0");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->result, " 70.0");
}

TEST_F(CalculatorTest, FieldNumberOutsideOneToFourIsAProgrammingError) {
    // The values on either side of the valid range. The text "1" is a valid number, so only the
    // field can be the cause.
    for (const int field : {0, 5}) {
        EXPECT_THROW(InputChanged(static_cast<InputField>(field), "1"), std::invalid_argument)
            << field;
    }
}

}  // namespace
}  // namespace decybel
