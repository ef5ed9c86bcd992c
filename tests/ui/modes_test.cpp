// The four calculations of the menu "Funkcja": their layouts, the coefficient default of the
// propagation, and what carries over from one calculation to the next.
#include <QSignalSpy>

#include <array>
#include <stdexcept>
#include <string>

#include "form/mode_layouts.h"
#include "tests/support/mode_layout_cases.h"
#include "tests/ui/form_fixture.h"

namespace decybel {
namespace {

using testing_support::kModeLayoutCases;
using testing_support::kNameLabels;
using testing_support::kUnitLabels;
using testing_support::ModeLayoutCase;

// Drives the window through its menu commands and checks what each mode shows, computes and leaves
// alone. The fixture shows the window before each test, because isVisible() holds only for widgets
// of a shown window and the focus needs an active one. The tests trigger the menu actions, then
// compare the widgets with the calculator's globals, such as CalcMode and InputValue3. The
// parameterized fixtures derive from this one and share its start. The last test asks the layout
// lookup directly and needs no window.
class ModesTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Show();
    }

    // Shown or hidden as one group, as rows3And4 of a layout case says.
    std::vector<QWidget*> Rows3And4() const {
        return {Label(3), Label(6), Edit(3), Label(10), Label(12), Label(13), Edit(4), Label(14)};
    }
    // Edit6 to Edit9 with their labels: visible together or not at all, as shareColumn of a layout
    // case says.
    std::vector<QWidget*> ShareColumn() const {
        return {Label(15), Label(17), Label(18), Label(19), Label(20),
                Edit(6),   Edit(7),   Edit(8),   Edit(9),   Label(16)};
    }
    // Expected to be visible in every layout case. Label22 is the header and Edit5 the result.
    std::vector<QWidget*> AlwaysShown() const {
        return {Label(1),  Label(2),  Label(4),  Label(5), Label(7), Label(8), Label(9),
                Label(11), Label(21), Label(22), Edit(1),  Edit(2),  Edit(5),  Button()};
    }
};

// Indexed by mode number minus one, so the order must follow the mode numbers: PROPAGACJA at index
// 3 is mode 4.
const char* const kItems[] = {"SUMA", "SREDNIA", "EMISJA", "PROPAGACJA"};

// Runs all cases in one window, so each case after the first also checks that its command replaces
// the layout left by the one before.
TEST_F(ModesTest, EachCommandShowsItsLayout) {
    for (const ModeLayoutCase& l : kModeLayoutCases) {
        Item(kItems[l.mode - 1])->trigger();
        const std::string what = "mode " + std::to_string(l.mode);
        EXPECT_EQ(CalcMode, l.mode) << what;
        EXPECT_EQ(Label(22)->text(), QString::fromUtf8(l.header)) << what;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Label(kNameLabels[i])->text(), QString::fromUtf8(l.names[i])) << what;
        }
        for (int i = 0; i < 3; ++i) {
            // A null entry means that the case expects no particular caption; the label is then
            // not compared.
            if (l.units[i]) {
                EXPECT_EQ(Label(kUnitLabels[i])->text(), QString::fromUtf8(l.units[i])) << what;
            }
        }
        // Exactly one item may be checked, so the three others are tested as well.
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(Item(kItems[m - 1])->isChecked(), m == l.mode) << what;
        for (QWidget* w : Rows3And4()) EXPECT_EQ(w->isVisible(), l.rows3And4) << what;
        for (QWidget* w : ShareColumn()) EXPECT_EQ(w->isVisible(), l.shareColumn) << what;
        for (QWidget* w : AlwaysShown()) EXPECT_TRUE(w->isVisible()) << what;
        EXPECT_EQ(Label(8)->text(), QStringLiteral("dB")) << what;
        EXPECT_EQ(Label(11)->text(), QStringLiteral("dB")) << what;
        // Every label fits its new caption, its left and top edges where the form put them.
        EXPECT_EQ(Label(10)->pos(), QPoint(224, 142)) << what;
        EXPECT_EQ(Label(22)->pos(), QPoint(8, 16)) << what;
        // A size equal to the size hint shows that the label was fitted to its present caption.
        // Empty captions are left out.
        for (int n : {4, 5, 6, 7, 9, 10, 13, 14, 22}) {
            if (!Label(n)->text().isEmpty()) {
                EXPECT_EQ(Label(n)->size(), Label(n)->sizeHint()) << what << " Label" << n;
            }
        }
    }
    // The formula beside K reaches across the place of the hidden share column, inside the window.
    Item("PROPAGACJA")->trigger();
    // Edit6 is hidden in this mode but keeps its geometry, so its left edge still marks where the
    // share column begins.
    EXPECT_GT(Label(10)->geometry().right(), Edit(6)->geometry().left());
    EXPECT_LE(Label(10)->geometry().right(), form->centralWidget()->width());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModesTest, FirstSumChangesOnlyTheHeadersBlankAndComputes) {
    QStringList before;
    // Each entry carries the object name, so a mismatch tells which label changed. Both lists come
    // from the same call on the same window, which lets them be compared as a whole.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label != Label(22)) before << label->objectName() + "=" + label->text();
    }
    Item("SUMA")->trigger();
    QStringList after;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label != Label(22)) after << label->objectName() + "=" + label->text();
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(Label(22)->text(),
              QStringLiteral("Obliczenie sumy poziomów dźwięku od kilku źródeł:"));
    // Four levels of 0 dB add up to 10 lg 4 = 6.02, and each source has a quarter of the energy,
    // 25 %.
    EXPECT_EQ(Edit(5)->text(), QStringLiteral("  6.0"));
    for (int n = 6; n <= 9; ++n) EXPECT_EQ(Edit(n)->text(), QStringLiteral(" 25")) << n;
}

// What the write of "20" into the coefficient field sets off, and when.
struct CoefficientCase {
    const char* what;
    const char* coefficientBefore;
    int changes;  // change handlings of Edit3 that the command runs
};

class CoefficientDefaultTest : public ModesTest,
                               public testing::WithParamInterface<CoefficientCase> {};

TEST_P(CoefficientDefaultTest, PropagationWritesTheCoefficientDefault) {
    const CoefficientCase& c = GetParam();
    Edit(3)->setText(QString::fromLatin1(c.coefficientBefore));
    // A marker that no calculation writes: if it is still there later, the result was not
    // recomputed.
    Edit(5)->setText(QStringLiteral("x"));
    struct AtChange {
        QString result, unit3;
        bool sharesShown;
    };
    std::vector<AtChange> seen;
    // Qt calls slots in the order of their connection, so this one runs after the window's own
    // handler. It records the window in the middle of the command, once the new coefficient has
    // been handled.
    QObject::connect(Edit(3), &QLineEdit::textChanged, [&] {
        seen.push_back({Edit(5)->text(), Label(10)->text(), Label(15)->isVisible()});
    });
    Item("PROPAGACJA")->trigger();
    EXPECT_EQ(Edit(3)->text(), QStringLiteral("20"));
    EXPECT_EQ(InputValue3, 20.0);
    // Must be an ASSERT: seen[0] is read next and exists only if the count is right.
    ASSERT_EQ(static_cast<int>(seen.size()), c.changes);
    if (c.changes == 1) {
        // Computed at once in mode 4, before the captions and the share column change.
        EXPECT_EQ(seen[0].result, QStringLiteral("  0.0"));
        EXPECT_EQ(seen[0].unit3, QStringLiteral("dB"));
        EXPECT_TRUE(seen[0].sharesShown);
    }
    EXPECT_EQ(Edit(5)->text(), QStringLiteral("  0.0"));  // R2 = 0 gives 0
    EXPECT_TRUE(errors.empty());
}

// QLineEdit emits textChanged only when the text differs. "20" over "20" is therefore no change,
// while "20" over "20.0" is one although the number is the same.
INSTANTIATE_TEST_SUITE_P(CoefficientBefore, CoefficientDefaultTest,
                         testing::Values(CoefficientCase{"start state", "0", 1},
                                         CoefficientCase{"exactly 20", "20", 0},
                                         CoefficientCase{"20 written otherwise", "20.0", 1},
                                         CoefficientCase{"a coefficient of the user", "30", 1}));

struct FailingPropagationCase {
    const char* coefficientBefore;
    std::size_t boxes;
};

class FailingPropagationTest : public ModesTest,
                               public testing::WithParamInterface<FailingPropagationCase> {};

// With "5" in the field, the write of "20" is a change: its handling computes and fails once, and
// the command's own calculation at the end fails again. With "20" already there, the write changes
// nothing and only the final calculation reports.
TEST_P(FailingPropagationTest, AFailingPropagationIsReportedOnceOrTwice) {
    const FailingPropagationCase& c = GetParam();
    // lg of R1/R2 = -1 is no number.
    Edit(2)->setText(QStringLiteral("-1"));
    Edit(4)->setText(QStringLiteral("1"));
    Edit(3)->setText(QString::fromLatin1(c.coefficientBefore));
    // Read after the edits above, since each of them may rewrite the result. It is what the
    // failing command finds and has to leave in place.
    const QString result = Edit(5)->text();
    struct Behind {
        QString header, field3, unit3;
        bool row3Shown, sharesShown;
    };
    std::vector<Behind> behind;
    // The fixture's presenter calls this right after recording an error, while the command is
    // still running, so it sees what would stand behind the open box.
    onError = [&] {
        behind.push_back({Label(22)->text(), Edit(3)->text(), Label(10)->text(),
                          Edit(3)->isVisible(), Label(15)->isVisible()});
    };
    Item("PROPAGACJA")->trigger();
    // One entry of behind is added per recorded error, so this ASSERT also guarantees that
    // behind[0] and behind.back() exist.
    ASSERT_EQ(errors.size(), c.boxes);
    for (const PresentedError& e : errors) {
        EXPECT_EQ(e.text, QStringLiteral("Invalid floating point operation."));
    }
    const QString header = QStringLiteral("Propagacja hałasu (model uproszczony):");
    if (c.boxes == 2) {
        // Behind the first box: steps up to the "20"; captions and shares of the sum.
        EXPECT_EQ(behind[0].header, header);
        EXPECT_EQ(behind[0].field3, QStringLiteral("20"));
        EXPECT_TRUE(behind[0].row3Shown);
        EXPECT_EQ(behind[0].unit3, QStringLiteral("dB"));
        EXPECT_TRUE(behind[0].sharesShown);
    }
    // Behind the last box: the whole layout of mode 4.
    EXPECT_EQ(behind.back().header, header);
    EXPECT_EQ(behind.back().unit3, QStringLiteral("L2 = L1 + K * lg (R1/R2)"));
    EXPECT_FALSE(behind.back().sharesShown);
    EXPECT_EQ(CalcMode, kModePropagacja);
    // A failed calculation leaves the earlier result text standing.
    EXPECT_EQ(Edit(5)->text(), result);
    // The callback refers to locals of this test, while the fixture and its window live on until
    // after TearDown.
    onError = nullptr;
}

INSTANTIATE_TEST_SUITE_P(CoefficientBefore, FailingPropagationTest,
                         testing::Values(FailingPropagationCase{"5", 2},
                                         FailingPropagationCase{"20", 1}));

TEST_F(ModesTest, RepeatingAModeReappliesItAndRecomputes) {
    Item("PROPAGACJA")->trigger();
    Edit(1)->setText(QStringLiteral("70"));
    Edit(2)->setText(QStringLiteral("10"));
    Edit(4)->setText(QStringLiteral("100"));
    Edit(3)->setText(QStringLiteral("10"));
    // 70 + 10 * lg(10/100) = 60. With K back at 20 below, the same inputs give 70 - 20 = 50.
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 60.0"));
    Edit(5)->setText(QStringLiteral("x"));
    Item("PROPAGACJA")->trigger();  // K back to 20
    EXPECT_EQ(Edit(3)->text(), QStringLiteral("20"));
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 50.0"));

    Item("SREDNIA")->trigger();
    Edit(5)->setText(QStringLiteral("x"));
    // The mode is already SREDNIA, so only a recalculation by the repeated command can replace the
    // "x".
    Item("SREDNIA")->trigger();
    EXPECT_TRUE(Item("SREDNIA")->isChecked());
    EXPECT_FALSE(Label(15)->isVisible());
    EXPECT_NE(Edit(5)->text(), QStringLiteral("x"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModesTest, HiddenRowsKeepTheirTextsAndValues) {
    for (const auto& [field, text] : {std::pair{1, "60"}, {2, "57"}, {3, "70"}, {4, "80"}}) {
        Edit(field)->setText(QString::fromLatin1(text));
    }
    // Taken while all four rows count; the return to SUMA has to reproduce exactly this text.
    const QString sum = Edit(5)->text();
    const QStringList shares = {Edit(6)->text(), Edit(7)->text(), Edit(8)->text(), Edit(9)->text()};
    Item("EMISJA")->trigger();
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 57.0"));  // 60 corrected for 57 of background
    EXPECT_EQ(Edit(3)->text(), QStringLiteral("70"));
    EXPECT_EQ(Edit(4)->text(), QStringLiteral("80"));
    EXPECT_EQ(InputValue3, 70.0);
    EXPECT_EQ(InputValue4, 80.0);
    Edit(1)->setText(QStringLiteral("61"));  // computes mode 3 only: the shares stay
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((QStringList{Edit(6)->text(), Edit(7)->text(), Edit(8)->text(), Edit(9)->text()}),
              shares);
    // Undoes the 61, so that the sum can match the one saved at the start.
    Edit(1)->setText(QStringLiteral("60"));
    Item("SUMA")->trigger();
    EXPECT_TRUE(Edit(3)->isVisible());
    EXPECT_EQ(Edit(3)->text(), QStringLiteral("70"));
    EXPECT_EQ(Edit(5)->text(), sum);  // rows 3 and 4 count again
    EXPECT_TRUE(errors.empty());
}

TEST_F(ModesTest, ValuesCarryAcrossModes) {
    Item("PROPAGACJA")->trigger();
    Item("SUMA")->trigger();
    EXPECT_EQ(Edit(3)->text(), QStringLiteral("20"));
    // 0, 0, 20 and 0 dB: 10 lg 103.
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 20.1"));
    // The third source has 100 of the 103 parts of energy, 97.09 %.
    EXPECT_EQ(Edit(8)->text(), QStringLiteral(" 97"));
    // Two levels take part: (1 + 100) / 2 = 50.5, and 10 lg 50.5 = 17.03.
    Item("SREDNIA")->trigger();
    // The first level and every further one that is not 0: 0 and 20 dB.
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 17.0"));
}

class HiddenFocusTest : public ModesTest, public testing::WithParamInterface<int> {};

TEST_P(HiddenFocusTest, HidingTheFocusedFieldLeavesNoControlFocused) {
    const int field = GetParam();
    Edit(field)->setFocus(Qt::MouseFocusReason);
    Item("EMISJA")->trigger();
    EXPECT_EQ(form->ActiveControl(), nullptr);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);  // the window itself keeps the keyboard
    // Return without an active control must not move the focus into a field. The Tab after it then
    // starts at Edit1 and selects its whole text.
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    QTest::keyClick(focused, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->selectedText(), Edit(1)->text());
}

INSTANTIATE_TEST_SUITE_P(Rows3And4, HiddenFocusTest, testing::Values(3, 4));

// The counterpart of the test above: Edit2 stays visible in EMISJA, so it has to keep the focus.
TEST_F(ModesTest, HidingAFieldWithoutTheFocusChangesNothingOfTheFocus) {
    Edit(2)->setFocus(Qt::MouseFocusReason);
    Item("EMISJA")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
}

// The layouts are looked up by the mode they show; a mode outside 1 to 4 is a programming error.
TEST(ModeLayoutOf, EachModeItsOwnLayoutAndNoOther) {
    for (const std::int32_t mode : {kModeSuma, kModeSrednia, kModeEmisja, kModePropagacja}) {
        // Compares the mode stored in the returned layout, which would expose a lookup that is off
        // by one row.
        EXPECT_EQ(ModeLayoutOf(mode).mode, mode);
    }
    for (const std::int32_t mode : {kModeNone, 5, -1}) {
        EXPECT_THROW(ModeLayoutOf(mode), std::invalid_argument) << mode;
    }
}

}  // namespace
}  // namespace decybel
