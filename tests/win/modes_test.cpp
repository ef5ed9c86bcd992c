// The four calculations of the menu "Funkcja" in the Windows window: their layouts, the
// coefficient default of the propagation, and what carries over from one calculation to the next.
#include <array>
#include <string>
#include <vector>

#include "tests/support/mode_layout_cases.h"
#include "tests/win/form_fixture.h"
#include "win/utf16.h"

namespace decybel {
namespace {

using testing_support::kModeLayoutCases;
using testing_support::kNameLabels;
using testing_support::kUnitLabels;
using testing_support::ModeLayoutCase;

// The three lists below share out the 22 labels, the nine fields and the button, each control in
// exactly one list (8, 10 and 14 of them), so a check that walks all three leaves no control out.
class ModesTest : public FormTest {
protected:
    // The base makes the form, so it runs before Show. Tests that loop over cases call SetUp again
    // to begin each case with a new form in its start state.
    void SetUp() override {
        FormTest::SetUp();
        Show();
    }

    std::vector<HWND> Rows3And4() const {
        return {Label(3), Label(6), Edit(3), Label(10), Label(12), Label(13), Edit(4), Label(14)};
    }
    std::vector<HWND> ShareColumn() const {
        return {Label(15), Label(17), Label(18), Label(19), Label(20),
                Edit(6),   Edit(7),   Edit(8),   Edit(9),   Label(16)};
    }
    std::vector<HWND> AlwaysShown() const {
        return {Label(1),  Label(2),  Label(4),  Label(5), Label(7), Label(8), Label(9),
                Label(11), Label(21), Label(22), Edit(1),  Edit(2),  Edit(5),  Button()};
    }
    // GetWindowRect answers in screen coordinates; taken over to the client area of the form, the
    // corner no longer depends on where the window stands on the screen.
    POINT TopLeft(HWND control) const {
        RECT r{};
        GetWindowRect(control, &r);
        POINT p{r.left, r.top};
        ScreenToClient(form->Handle(), &p);
        return p;
    }
    static SIZE SizeOf(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return {r.right - r.left, r.bottom - r.top};
    }
};

// The place in this array is the mode number less one: SUMA is mode 1 and PROPAGACJA mode 4, so
// kItems[l.mode - 1] is the command for a table row. The order must stay that of CalcMode.
const MenuItem kItems[] = {MenuItem::SUMA, MenuItem::SREDNIA, MenuItem::EMISJA,
                           MenuItem::PROPAGACJA};

TEST_F(ModesTest, EachCommandShowsItsLayout) {
    for (const ModeLayoutCase& l : kModeLayoutCases) {
        Choose(kItems[l.mode - 1]);
        const std::string what = "mode " + std::to_string(l.mode);
        EXPECT_EQ(CalcMode, l.mode) << what;
        EXPECT_EQ(Text(Label(22)), Widen(l.header)) << what;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Text(Label(kNameLabels[i])), Widen(l.names[i])) << what;
        }
        for (int i = 0; i < 3; ++i) {
            if (l.units[i]) {
                EXPECT_EQ(Text(Label(kUnitLabels[i])), Widen(l.units[i])) << what;
            }
        }
        for (int m = 1; m <= 4; ++m) EXPECT_EQ(Checked(kItems[m - 1]), m == l.mode) << what;
        // IsWindowVisible is true only when the parents are visible too, hence the Show in SetUp.
        // It answers with a BOOL, which != FALSE turns into a bool to compare with the table.
        for (HWND w : Rows3And4()) EXPECT_EQ(IsWindowVisible(w) != FALSE, l.rows3And4) << what;
        for (HWND w : ShareColumn()) EXPECT_EQ(IsWindowVisible(w) != FALSE, l.shareColumn) << what;
        for (HWND w : AlwaysShown()) EXPECT_TRUE(IsWindowVisible(w)) << what;
        EXPECT_EQ(Text(Label(8)), L"dB") << what;
        EXPECT_EQ(Text(Label(11)), L"dB") << what;
        // Every label fits its new caption, its left and top edges where the form put them.
        EXPECT_EQ(TopLeft(Label(10)).x, 224) << what;
        EXPECT_EQ(TopLeft(Label(10)).y, 142) << what;
        EXPECT_EQ(TopLeft(Label(22)).x, 8) << what;
        EXPECT_EQ(TopLeft(Label(22)).y, 16) << what;
    }
    // A longer caption makes a wider label: the formula beside K reaches across the place of the
    // hidden share column, inside the window.
    const LONG unitWidth = SizeOf(Label(10)).cx;
    const LONG headerWidth = SizeOf(Label(22)).cx;
    Choose(MenuItem::PROPAGACJA);
    EXPECT_GT(SizeOf(Label(10)).cx, unitWidth);
    RECT formula{};
    GetWindowRect(Label(10), &formula);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&formula), 2);
    // With its left edge at 224, the formula has to be more than 40 and at most 186 pixels wide:
    // past 264, yet within the client width of 410.
    EXPECT_GT(formula.right, 264);
    EXPECT_LE(formula.right, 410);
    EXPECT_LT(SizeOf(Label(22)).cx, headerWidth);  // and a shorter one a narrower label
    EXPECT_TRUE(errors.empty());
}

// Label 22, the header, is left out of the compared captions because it alone may change. The four
// levels are still 0 dB, each adding 1 to the sum of powers: 10 lg 4 = 6.02, shown as 6.0 padded
// to five characters. Each share is 1/4, shown as 25.
TEST_F(ModesTest, FirstSumChangesOnlyTheHeadersBlankAndComputes) {
    const auto captions = [this] {
        std::vector<std::wstring> texts;
        for (int n = 1; n <= 21; ++n) texts.push_back(Text(Label(n)));
        return texts;
    };
    const std::vector<std::wstring> before = captions();
    Choose(MenuItem::SUMA);
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(Text(Label(22)), Widen("Obliczenie sumy poziomów dźwięku od kilku źródeł:"));
    EXPECT_EQ(Text(Edit(5)), L"  6.0");
    for (int n = 6; n <= 9; ++n) EXPECT_EQ(Text(Edit(n)), L" 25") << n;
}

// What each change handling of Edit3 saw once it had run, taken from the form's messages.
struct AtChange {
    std::wstring result, unit3;
    bool sharesShown;
};
struct ChangeWatch {
    HWND form, edit3, edit5, label10, label15;
    std::vector<AtChange> seen;
};
// Null while nothing is watched. It points to a local variable of the test, so it has to be
// cleared before that variable goes.
ChangeWatch* watch = nullptr;

// A WH_CALLWNDPROCRET hook runs when the window procedure has finished with a sent message. An
// edit control sends EN_CHANGE to its parent as WM_COMMAND, with its own handle in lParam, so what
// is read here is what the form left after handling that change.
LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && watch && sent->hwnd == watch->form && sent->message == WM_COMMAND &&
        HIWORD(sent->wParam) == EN_CHANGE && reinterpret_cast<HWND>(sent->lParam) == watch->edit3) {
        watch->seen.push_back({WindowText(watch->edit5), WindowText(watch->label10),
                               IsWindowVisible(watch->label15) != FALSE});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The number of changes depends on the text, not on the number it stands for: "20.0" has the value
// 20 but is rewritten, while "20" is left alone and no change is handled.
TEST_F(ModesTest, PropagationWritesTheCoefficientDefault) {
    struct Case {
        const char* what;
        const wchar_t* coefficientBefore;
        int changes;  // change handlings of Edit3 that the command runs
    };
    const Case cases[] = {
        {"start state", L"0", 1},
        {"exactly 20", L"20", 0},
        {"20 written otherwise", L"20.0", 1},
        {"a coefficient of the user", L"30", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Show();
        SetText(Edit(3), c.coefficientBefore);
        // A marker that no calculation writes: if it is still there afterwards, the command did
        // not compute.
        SetText(Edit(5), L"x");
        // The watch begins after the field got its text, or that change would be counted too. The
        // hook is for this thread alone.
        ChangeWatch seen{form->Handle(), Edit(3), Edit(5), Label(10), Label(15), {}};
        watch = &seen;
        HHOOK hook =
            SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
        Choose(MenuItem::PROPAGACJA);
        UnhookWindowsHookEx(hook);
        watch = nullptr;
        EXPECT_EQ(Text(Edit(3)), L"20") << c.what;
        EXPECT_EQ(InputValue3, 20.0) << c.what;
        ASSERT_EQ(static_cast<int>(seen.seen.size()), c.changes) << c.what;
        if (c.changes == 1) {
            // Computed at once in mode 4, before the captions and the share column change.
            EXPECT_EQ(seen.seen[0].result, L"  0.0") << c.what;
            EXPECT_EQ(seen.seen[0].unit3, L"dB") << c.what;
            EXPECT_TRUE(seen.seen[0].sharesShown) << c.what;
        }
        EXPECT_EQ(Text(Edit(5)), L"  0.0") << c.what;  // R2 = 0 gives 0
        EXPECT_TRUE(errors.empty()) << c.what;
    }
}

// With coefficient 5 the command writes 20, the change of Edit3 computes and fails, and the
// calculation at the end of the command fails again: two boxes. With 20 in place nothing changes
// and only the last calculation fails: one box.
TEST_F(ModesTest, AFailingPropagationIsReportedOnceOrTwice) {
    struct Case {
        const wchar_t* coefficientBefore;
        std::size_t boxes;
    };
    for (const Case c : {Case{L"5", 2}, Case{L"20", 1}}) {
        SetUp();
        Show();
        // lg of R1/R2 = -1 is no number.
        SetText(Edit(2), L"-1");
        SetText(Edit(4), L"1");
        SetText(Edit(3), c.coefficientBefore);
        // Taken after the inputs are set: the sum of the levels, which the failing calculation
        // must leave in the field.
        const std::wstring result = Text(Edit(5));
        struct Behind {
            std::wstring header, field3, unit3;
            bool row3Shown, sharesShown;
        };
        std::vector<Behind> behind;
        // Runs at the moment of each box and copies what stands behind it. It refers to a local
        // variable, so it is taken off again at the end of the pass.
        onError = [&] {
            behind.push_back({Text(Label(22)), Text(Edit(3)), Text(Label(10)),
                              IsWindowVisible(Edit(3)) != FALSE,
                              IsWindowVisible(Label(15)) != FALSE});
        };
        Choose(MenuItem::PROPAGACJA);
        const std::string what = "coefficient " + Readable(c.coefficientBefore);
        ASSERT_EQ(errors.size(), c.boxes) << what;
        for (const PresentedError& e : errors) {
            EXPECT_EQ(e.text, L"Invalid floating point operation.") << what;
        }
        const std::wstring header = Widen("Propagacja hałasu (model uproszczony):");
        if (c.boxes == 2) {
            // Behind the first box: steps up to the "20"; captions and shares of the sum.
            EXPECT_EQ(behind[0].header, header);
            EXPECT_EQ(behind[0].field3, L"20");
            EXPECT_TRUE(behind[0].row3Shown);
            EXPECT_EQ(behind[0].unit3, L"dB");
            EXPECT_TRUE(behind[0].sharesShown);
        }
        // Behind the last box: the whole layout of mode 4.
        EXPECT_EQ(behind.back().header, header) << what;
        EXPECT_EQ(behind.back().unit3, L"L2 = L1 + K * lg (R1/R2)") << what;
        EXPECT_FALSE(behind.back().sharesShown) << what;
        EXPECT_EQ(CalcMode, 4) << what;
        EXPECT_EQ(Text(Edit(5)), result) << what;
        onError = nullptr;
    }
}

// L2 = L1 + K * lg (R1/R2) with lg (10/100) = -1: 70 - 10 = 60 for K = 10, then 70 - 20 = 50 once
// the repeated command has put K back to 20.
TEST_F(ModesTest, RepeatingAModeReappliesItAndRecomputes) {
    Choose(MenuItem::PROPAGACJA);
    SetText(Edit(1), L"70");
    SetText(Edit(2), L"10");
    SetText(Edit(4), L"100");
    SetText(Edit(3), L"10");
    EXPECT_EQ(Text(Edit(5)), L" 60.0");
    SetText(Edit(5), L"x");
    Choose(MenuItem::PROPAGACJA);  // K back to 20
    EXPECT_EQ(Text(Edit(3)), L"20");
    EXPECT_EQ(Text(Edit(5)), L" 50.0");

    Choose(MenuItem::SREDNIA);
    SetText(Edit(5), L"x");
    Choose(MenuItem::SREDNIA);
    EXPECT_TRUE(Checked(MenuItem::SREDNIA));
    EXPECT_FALSE(IsWindowVisible(Label(15)));
    EXPECT_NE(Text(Edit(5)), L"x");
    EXPECT_TRUE(errors.empty());
}

// The levels 60, 57, 70 and 80 sum to 80.5 dB, but rows 1 and 2 alone to 61.8, so the last
// comparison would show rows 3 and 4 being left out.
TEST_F(ModesTest, HiddenRowsKeepTheirTextsAndValues) {
    SetText(Edit(1), L"60");
    SetText(Edit(2), L"57");
    SetText(Edit(3), L"70");
    SetText(Edit(4), L"80");
    const std::wstring sum = Text(Edit(5));
    const std::vector<std::wstring> shares = {Text(Edit(6)), Text(Edit(7)), Text(Edit(8)),
                                              Text(Edit(9))};
    Choose(MenuItem::EMISJA);
    EXPECT_EQ(Text(Edit(5)), L" 57.0");  // 60 corrected for 57 of background
    EXPECT_EQ(Text(Edit(3)), L"70");
    EXPECT_EQ(Text(Edit(4)), L"80");
    EXPECT_EQ(InputValue3, 70.0);
    EXPECT_EQ(InputValue4, 80.0);
    SetText(Edit(1), L"61");  // computes mode 3 only: the shares stay
    EXPECT_EQ(
        (std::vector<std::wstring>{Text(Edit(6)), Text(Edit(7)), Text(Edit(8)), Text(Edit(9))}),
        shares);
    SetText(Edit(1), L"60");
    Choose(MenuItem::SUMA);
    EXPECT_TRUE(IsWindowVisible(Edit(3)));
    EXPECT_EQ(Text(Edit(3)), L"70");
    EXPECT_EQ(Text(Edit(5)), sum);  // rows 3 and 4 count again
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModesTest, ValuesCarryAcrossModes) {
    Choose(MenuItem::PROPAGACJA);
    Choose(MenuItem::SUMA);
    EXPECT_EQ(Text(Edit(3)), L"20");
    // 0, 0, 20 and 0 dB: 10 lg 103.
    EXPECT_EQ(Text(Edit(5)), L" 20.1");
    EXPECT_EQ(Text(Edit(8)), L" 97");
    Choose(MenuItem::SREDNIA);
    // The first level and every further one that is not 0: 0 and 20 dB.
    EXPECT_EQ(Text(Edit(5)), L" 17.0");
}

TEST_F(ModesTest, HidingTheFocusedFieldLeavesNoControlFocused) {
    for (int field : {3, 4}) {
        SetUp();
        Show();
        SetFocus(Edit(field));
        Choose(MenuItem::EMISJA);
        const std::string what = "Edit" + std::to_string(field);
        EXPECT_EQ(form->ActiveControl(), nullptr) << what;
        EXPECT_EQ(GetFocus(), form->Handle()) << what;  // the window itself keeps the keyboard
        // Enter finds no active control to move on from and changes nothing; Tab then starts at
        // the first field and selects its whole text.
        Key(VK_RETURN);
        EXPECT_EQ(form->ActiveControl(), nullptr) << what;
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), Edit(1)) << what;
        EXPECT_EQ(SelectedText(Edit(1)), Text(Edit(1))) << what;
    }
    // A hidden field that was not focused changes nothing of the focus.
    SetUp();
    Show();
    SetFocus(Edit(2));
    Choose(MenuItem::EMISJA);
    EXPECT_EQ(GetFocus(), Edit(2));
}

}  // namespace
}  // namespace decybel
