// The order of a mode command's steps, which both windows take through ModeView: what comes
// before the coefficient default of the propagation and what after it.
#include "form/mode_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace decybel {
namespace {

// Each call that a mode layout makes on its view becomes one line of text, kept in call order, so
// that the order of steps can be compared as positions in a list. The test applies the four
// layouts, each to a fresh recorder, looks up the steps that matter and checks which side of the
// coefficient default they fall on. Nothing is drawn or computed here.
class Recorder : public ModeView {
public:
    void SetCaption(Control label, std::string_view text) override {
        // Place compares whole lines, so the wording built here and the wording looked up in the
        // test must agree to the last blank.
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
    void CaptionsChanged() override { steps.push_back("captions changed"); }

    // The position of the first step with exactly this text, or -1 if it was never taken; a later
    // repeat is not seen.
    std::ptrdiff_t Place(const std::string& step) const {
        const auto found = std::find(steps.begin(), steps.end(), step);
        return found == steps.end() ? -1 : found - steps.begin();
    }

    std::vector<std::string> steps;
};

TEST(ModeLayouts, StepsBeforeAndAfterTheCoefficientDefault) {
    struct Case {
        int mode;
        const char* row3;  // "show" or "hide"
        bool shares;
    };
    // Only mode 3 hides row 3 and only mode 1 shows the share column.
    for (const Case c : {Case{1, "show", true}, Case{2, "show", false}, Case{3, "hide", false},
                         Case{4, "show", false}}) {
        Recorder view;
        // Modes count from 1, the table from 0.
        const ModeLayout& layout = kModeLayouts[static_cast<std::size_t>(c.mode - 1)];
        ApplyModeLayout(layout, view);
        const std::string what = "mode " + std::to_string(c.mode);
        const std::string row3 = c.row3;
        const std::ptrdiff_t header = view.Place(std::string("caption Label22 ") + layout.header);
        const std::ptrdiff_t check =
            view.Place(std::string("check ") + Design(kModeItems[c.mode - 1]).name);
        const std::ptrdiff_t field3 = view.Place(row3 + " Edit3");
        const std::ptrdiff_t coefficient = view.Place("text Edit3 20");
        const std::ptrdiff_t unit3 = view.Place(row3 + " Label10");
        const std::ptrdiff_t field4 = view.Place(row3 + " Edit4");
        const std::ptrdiff_t share =
            view.Place(std::string(c.shares ? "show" : "hide") + " Label16");
        // A missing step has place -1, which would pass every "comes before" check below, so
        // presence is settled first.
        ASSERT_GE(header, 0) << what;
        ASSERT_GE(check, 0) << what;
        ASSERT_GE(field3, 0) << what;
        ASSERT_GE(unit3, 0) << what;
        ASSERT_GE(field4, 0) << what;
        ASSERT_GE(share, 0) << what;
        // The exact count catches extra and repeated steps, which Place cannot: 32 for modes 1 and
        // 2, 30 for mode 3 with its single unit caption, 33 for mode 4 with the coefficient. The 3
        // and the first 5 are the eight controls of rows 3 and 4, split where the coefficient is
        // written; the 10 is the share column.
        EXPECT_EQ(view.steps.size(),
                  1 + 4 + 3 + (c.mode == 4) + 5 + 5 + (c.mode == 3 ? 1 : 3) + 1 + 10)
            << what;
        if (c.mode == 4) {
            ASSERT_GE(coefficient, 0);
            // In a window, writing the "20" runs the change handling of Edit3 and so a calculation
            // at once; an error box it raises shows whatever steps came before.
            EXPECT_LT(header, coefficient);
            EXPECT_LT(check, coefficient);
            EXPECT_LT(field3, coefficient);
            EXPECT_GT(unit3, coefficient);
            EXPECT_GT(field4, coefficient);
            EXPECT_GT(share, coefficient);
            // Showing Label10 and giving it the formula are separate steps; both wait for the
            // coefficient.
            EXPECT_GT(view.Place("caption Label10 L2 = L1 + K * lg (R1/R2)"), coefficient);
        } else {
            EXPECT_EQ(coefficient, -1) << what;
        }
        // The fields are renamed once all captions stand, before the share column changes.
        const std::ptrdiff_t renamed = view.Place("captions changed");
        // The caption of Label7 is the last of the five names, so it stands for them all here.
        EXPECT_GT(renamed, view.Place(std::string("caption Label7 ") + layout.names[4])) << what;
        EXPECT_LT(renamed, share) << what;
    }
}

}  // namespace
}  // namespace decybel
