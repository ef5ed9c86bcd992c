// The order of a mode command's steps, which both windows take through ModeView: what comes
// before the coefficient default of the propagation, what after it, and the recalculation last.
#include "form/mode_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calculator.h"

namespace decybel {
namespace {

class Recorder : public ModeView, public OutputFields {
public:
    void SetCaption(Control label, std::string_view text) override {
        steps.push_back(std::string("caption ") + Design(label).name + " " + std::string(text));
    }
    void SetShown(Control control, bool shown) override {
        steps.push_back(std::string(shown ? "show " : "hide ") + Design(control).name);
    }
    void SetChecked(MenuItem item, bool checked) override {
        steps.push_back(std::string(checked ? "check " : "uncheck ") + Design(item).name);
    }
    void SetFieldText(Control field, std::string_view text) override {
        steps.push_back(std::string("text ") + Design(field).name + " " + std::string(text));
    }
    void SetFieldText(int field, const std::string& text) override {
        steps.push_back("result " + std::to_string(field) + " " + text);
    }

    std::ptrdiff_t Place(const std::string& step) const {
        const auto found = std::find(steps.begin(), steps.end(), step);
        return found == steps.end() ? -1 : found - steps.begin();
    }

    std::vector<std::string> steps;
};

TEST(ModeLayouts, StepsBeforeAndAfterTheCoefficientDefault) {
    // An immission of 60 dB over a background of 57 dB: every mode computes without a failure.
    CalcMode = 0;
    InputValue1 = 60.0;
    InputValue2 = 57.0;
    InputValue3 = InputValue4 = 0.0;
    struct Case {
        int mode;
        const char* row3;  // "show" or "hide"
        bool shares;
    };
    for (const Case c : {Case{1, "show", true}, Case{2, "show", false}, Case{3, "hide", false},
                         Case{4, "show", false}}) {
        Recorder view;
        const ModeLayout& layout = kModeLayouts[static_cast<std::size_t>(c.mode - 1)];
        ApplyModeLayout(layout, view, view);
        const std::string what = "mode " + std::to_string(c.mode);
        EXPECT_EQ(CalcMode, c.mode) << what;
        const std::string row3 = c.row3;
        const std::ptrdiff_t header = view.Place(std::string("caption Label22 ") + layout.header);
        const std::ptrdiff_t check = view.Place(std::string("check ") + Design(kModeItems[c.mode - 1]).name);
        const std::ptrdiff_t field3 = view.Place(row3 + " Edit3");
        const std::ptrdiff_t coefficient = view.Place("text Edit3 20");
        const std::ptrdiff_t unit3 = view.Place(row3 + " Label10");
        const std::ptrdiff_t field4 = view.Place(row3 + " Edit4");
        const std::ptrdiff_t share = view.Place(std::string(c.shares ? "show" : "hide") + " Label16");
        const auto firstResult = std::find_if(view.steps.begin(), view.steps.end(), [](const std::string& s) {
            return s.rfind("result 5 ", 0) == 0;
        });
        ASSERT_NE(firstResult, view.steps.end()) << what;
        const std::ptrdiff_t result = firstResult - view.steps.begin();
        ASSERT_GE(header, 0) << what;
        ASSERT_GE(check, 0) << what;
        ASSERT_GE(field3, 0) << what;
        ASSERT_GE(unit3, 0) << what;
        ASSERT_GE(field4, 0) << what;
        ASSERT_GE(share, 0) << what;
        EXPECT_EQ(view.steps.size(), 1 + 4 + 3 + (c.mode == 4) + 5 + 5 +
                                         (c.mode == 3 ? 1 : 3) + 10 + (c.mode == 1 ? 5 : 1))
            << what;
        if (c.mode == 4) {
            ASSERT_GE(coefficient, 0);
            EXPECT_LT(header, coefficient);
            EXPECT_LT(check, coefficient);
            EXPECT_LT(field3, coefficient);
            EXPECT_GT(unit3, coefficient);
            EXPECT_GT(field4, coefficient);
            EXPECT_GT(share, coefficient);
            EXPECT_GT(view.Place("caption Label10 L2 = L1 + K * lg (R1/R2)"), coefficient);
        } else {
            EXPECT_EQ(coefficient, -1) << what;
        }
        // The recalculation comes last: every result write follows the whole layout.
        EXPECT_GT(result, share) << what;
        for (std::size_t i = static_cast<std::size_t>(result); i < view.steps.size(); ++i) {
            EXPECT_EQ(view.steps[i].rfind("result ", 0), 0u) << what << ": " << view.steps[i];
        }
    }
}

}  // namespace
}  // namespace decybel
