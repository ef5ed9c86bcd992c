// The change handling of the four input fields and the recalculation, seen from the window: which
// texts reach the result and share fields, and what the stored numbers hold after each keystroke.
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"

namespace decybel {
namespace {

using Writes = std::vector<std::pair<int, std::string>>;

// Stands in for the window: records every text written into fields 5 to 9, in order.
class RecordingFields : public OutputFields {
public:
    void SetFieldText(int field, const std::string& text) override {
        writes.emplace_back(field, text);
    }
    Writes writes;
};

class CalculatorTest : public testing::Test {
protected:
    void SetUp() override {
        CalcMode = 0;
        InputValue1 = InputValue2 = InputValue3 = InputValue4 = 0.0;
        ResultValue = Share1 = Share2 = Share3 = Share4 = 0.0;
        DecimalSeparator = '.';
    }
    void TearDown() override { DecimalSeparator = '.'; }

    // Types the four texts into fields 1 to 4 in turn, each an accepted change that recomputes,
    // and keeps only what the last keystroke wrote.
    void TypeAll(const std::string (&texts)[4]) {
        for (int field = 1; field <= 4; ++field) {
            fields.writes.clear();
            InputChanged(field, texts[field - 1], fields);
        }
    }

    RecordingFields fields;
};

struct ShownCase {
    std::int32_t mode;
    std::string texts[4];
    Writes shown;
};

TEST_F(CalculatorTest, EachModeShowsItsResultAndOnlySumShowsShares) {
    const ShownCase cases[] = {
        {1, {"0", "0", "0", "0"}, {{5, "  6.0"}, {6, " 25"}, {7, " 25"}, {8, " 25"}, {9, " 25"}}},
        {1, {"60", "0", "0", "0"}, {{5, " 60.0"}, {6, "100"}, {7, "  0"}, {8, "  0"}, {9, "  0"}}},
        // Each share is rounded by itself: the four need not add up to 100.
        {1, {"60", "60", "60", "0"}, {{5, " 64.8"}, {6, " 33"}, {7, " 33"}, {8, " 33"}, {9, "  0"}}},
        {2, {"60", "70", "0", "0"}, {{5, " 67.4"}}},
        {3, {"60", "57", "0", "0"}, {{5, " 57.0"}}},
        {4, {"0.25", "10", "20", "1"}, {{5, " 20.2"}}},  // L2 lies just below 20.25
        {4, {"1e20", "1", "20", "1"}, {{5, "100000000000000000000.0"}}},
        {4, {"1e300", "1", "20", "1"}, {{5, " 1.0E+0300"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ": " << c.texts[0] << ", "
                                        << c.texts[1] << ", " << c.texts[2] << ", " << c.texts[3]);
        SetUp();
        CalcMode = c.mode;
        TypeAll(c.texts);
        EXPECT_EQ(fields.writes, c.shown);
    }
}

TEST_F(CalculatorTest, SharesAreStoredAsPercentAndRecomputedFromFractions) {
    CalcMode = 1;
    TypeAll({"0", "0", "0", "0"});  // four recalculations in a row
    EXPECT_EQ(Share1, 25.0);
    EXPECT_EQ(Share4, 25.0);
    EXPECT_EQ(ResultValue, 6.020599913279613);
}

TEST_F(CalculatorTest, OutsideModesOneToFourNothingIsComputed) {
    for (const std::int32_t mode : {0, 5, -1}) {
        SetUp();
        CalcMode = mode;
        InputChanged(1, "60", fields);
        EXPECT_EQ(InputValue1, 60.0) << "mode " << mode;  // the number is stored all the same
        Recalculate(mode, fields);
        EXPECT_TRUE(fields.writes.empty()) << "mode " << mode;
        EXPECT_EQ(ResultValue, 0.0) << "mode " << mode;
    }
}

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
        InputChanged(2, c.text, fields);
        EXPECT_EQ(InputValue2, c.stored) << '"' << c.text << '"';
        EXPECT_EQ(std::signbit(InputValue2), std::signbit(c.stored)) << '"' << c.text << '"';
    }
}

// Runs a change that must fail and checks the exact class and message; a floating-point failure
// must leave the status flags clear.
template <class E>
void ExpectFailure(const std::function<void()>& change, const std::string& message) {
    EXPECT_THROW(
        {
            try {
                change();
            } catch (const E& error) {
                EXPECT_EQ(error.what(), message);
                if constexpr (std::is_base_of_v<EMathError, E>) {
                    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "status flags left set";
                }
                throw;
            }
        },
        E);
}

struct RejectedCase {
    std::string text;
    void (*expectFailure)(const std::function<void()>&, const std::string&);
    std::string message;
};

TEST_F(CalculatorTest, RejectedTextKeepsTheValueAndWritesNothing) {
    const RejectedCase cases[] = {
        {"", &ExpectFailure<EConvertError>, "'' is not a valid floating point value"},
        {"-", &ExpectFailure<EConvertError>, "'-' is not a valid floating point value"},
        {"6\t", &ExpectFailure<EConvertError>, "'6\t' is not a valid floating point value"},
        {"1e400", &ExpectFailure<EOverflow>, "Floating point overflow"},
        {"-1.7976931348623159e308", &ExpectFailure<EOverflow>, "Floating point overflow"},
    };
    CalcMode = 1;
    InputChanged(3, "60", fields);
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        fields.writes.clear();
        c.expectFailure([&] { InputChanged(3, c.text, fields); }, c.message);
        EXPECT_EQ(InputValue3, 60.0);
        EXPECT_TRUE(fields.writes.empty());
    }
    // The next accepted text is stored and recomputes at once.
    InputChanged(3, "-5", fields);
    EXPECT_EQ(InputValue3, -5.0);
    EXPECT_EQ(fields.writes.size(), 5u);
}

TEST_F(CalculatorTest, CommaSeparatorRejectsPointAndResultStillShowsPoint) {
    DecimalSeparator = ',';
    CalcMode = 2;
    ExpectFailure<EConvertError>([&] { InputChanged(1, "61.5", fields); },
                                 "'61.5' is not a valid floating point value");
    EXPECT_EQ(InputValue1, 0.0);
    InputChanged(1, "61,5", fields);
    EXPECT_EQ(InputValue1, 61.5);
    EXPECT_EQ(fields.writes, (Writes{{5, " 61.5"}}));
}

struct FailingCase {
    std::int32_t mode;
    std::string before[4];  // accepted inputs that give a shown result
    int field;
    std::string text;  // accepted, but the calculation fails
    double stored;
    void (*expectFailure)(const std::function<void()>&, const std::string&);
    std::string message;
};

TEST_F(CalculatorTest, FailingCalculationKeepsNewInputButWritesNoField) {
    const FailingCase cases[] = {
        {1, {"60", "0", "0", "0"}, 2, "3083", 3083, &ExpectFailure<EOverflow>,
         "Floating point overflow"},
        // Each energy finite, the total beyond the double range.
        {1, {"60", "3080", "0", "0"}, 1, "3080", 3080, &ExpectFailure<EOverflow>,
         "Floating point overflow"},
        {1, {"-4000", "-4000", "-4000", "60"}, 4, "-4000", -4000, &ExpectFailure<EInvalidOp>,
         "Invalid floating point operation"},
        {2, {"60", "0", "0", "0"}, 1, "-4000", -4000, &ExpectFailure<EInvalidOp>,
         "Invalid floating point operation"},
        {3, {"60", "57", "0", "0"}, 2, "3083", 3083, &ExpectFailure<EOverflow>,
         "Floating point overflow"},
        {4, {"80", "5", "20", "10"}, 2, "0", 0, &ExpectFailure<EZeroDivide>,
         "Floating point division by zero"},
        {4, {"80", "5", "20", "10"}, 2, "-5", -5, &ExpectFailure<EInvalidOp>,
         "Invalid floating point operation"},
    };
    const double* inputs[] = {nullptr, &InputValue1, &InputValue2, &InputValue3, &InputValue4};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", field " << c.field << " \""
                                        << c.text << '"');
        SetUp();
        CalcMode = c.mode;
        TypeAll(c.before);
        ASSERT_FALSE(fields.writes.empty());
        fields.writes.clear();
        c.expectFailure([&] { InputChanged(c.field, c.text, fields); }, c.message);
        EXPECT_EQ(*inputs[c.field], c.stored);
        EXPECT_TRUE(fields.writes.empty());
    }
}

TEST_F(CalculatorTest, NextChangeComputesWithAllCurrentValuesAfterAFailure) {
    CalcMode = 1;
    TypeAll({"60", "0", "0", "0"});
    EXPECT_THROW(InputChanged(2, "3083", fields), EOverflow);
    // Field 2 still holds 3083: a change of another field fails the same way.
    fields.writes.clear();
    EXPECT_THROW(InputChanged(1, "70", fields), EOverflow);
    EXPECT_TRUE(fields.writes.empty());
    InputChanged(2, "0", fields);
    EXPECT_EQ(fields.writes.front(), (std::pair<int, std::string>{5, " 70.0"}));
}

TEST_F(CalculatorTest, FieldNumberOutsideOneToFourIsAProgrammingError) {
    for (const int field : {0, 5}) {
        EXPECT_THROW(InputChanged(field, "1", fields), std::invalid_argument) << field;
    }
}

}  // namespace
}  // namespace decybel
