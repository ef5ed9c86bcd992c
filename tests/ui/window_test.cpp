// The window Form1: its form, start-up, the Enter and Tab rules, the error box, the one-time
// activation and the ways out.
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <climits>
#include <cmath>

#include "core/errors.h"
#include "core/number_text.h"
#include "form/field_input.h"
#include "tests/ui/form_fixture.h"
#include "ui/application_title.h"
#include "ui/error_box.h"

namespace decybel {
namespace {

using WindowTest = FormTest;

TEST_F(WindowTest, StartsWithTheFormsTextsAndComputesNothing) {
    // Loading the form's "0"s must not run the change handling, which would store them.
    InputValue1 = InputValue2 = InputValue3 = InputValue4 = 7.0;
    form = std::make_unique<TForm1>();
    EXPECT_EQ(CalcMode, 0);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Edit(n)->text(), QStringLiteral("0")) << n;
    EXPECT_TRUE(Item("SUMA")->isChecked());
    for (const char* item : {"SREDNIA", "EMISJA", "PROPAGACJA", "Koniec1"}) {
        EXPECT_FALSE(Item(item)->isChecked()) << item;
    }
    for (QWidget* control : form->centralWidget()->findChildren<QWidget*>()) {
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    }

    Show();
    EXPECT_EQ(CalcMode, 1);
    EXPECT_EQ(InputValue1, 7.0);
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->selectedText(), QStringLiteral("0"));
    for (int n = 5; n <= 9; ++n) EXPECT_EQ(Edit(n)->text(), QStringLiteral("0")) << n;

    QTest::keyClick(Edit(1), Qt::Key_5);
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("5"));
    EXPECT_EQ(InputValue1, 5.0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, WindowIsFixedYellowAndPlacedAsDesigned) {
    Show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tonvarek - Brezlak  - v.1"));
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
    EXPECT_EQ(form->pos(), QPoint(769, 289));
    QWidget* client = form->centralWidget();
    EXPECT_EQ(client->geometry(), QRect(0, form->menuBar()->height(), 410, 279));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->size(), QSize(410, 279 + form->menuBar()->height()));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->menuBar()->isNativeMenuBar());

    // The yellow is the window's own: the fields keep their white.
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(client->autoFillBackground());
    EXPECT_EQ(Edit(1)->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Label(22)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Label(1)->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
}

TEST_F(WindowTest, ControlsArePlacedSizedAndFontedAsDesigned) {
    struct FontKey {
        int pixels;
        bool bold;
    };
    const FontKey A{16, true}, B{16, false}, C{21, true}, D{19, true}, E{11, false};
    struct Field {
        const char* name;
        QRect geometry;
        FontKey font;
        bool tabStop;
    };
    const Field fields[] = {
        {"Edit1", {144, 80, 73, 27}, A, true},   {"Edit2", {144, 110, 73, 27}, A, true},
        {"Edit3", {144, 140, 73, 27}, A, true},  {"Edit4", {144, 170, 73, 27}, A, true},
        {"Edit5", {144, 210, 73, 30}, D, false}, {"Edit6", {264, 80, 41, 27}, A, false},
        {"Edit7", {264, 110, 41, 27}, A, false}, {"Edit8", {264, 140, 41, 27}, A, false},
        {"Edit9", {264, 170, 41, 27}, A, false}, {"Button_koniec", {328, 248, 73, 25}, E, false},
    };
    for (const Field& f : fields) {
        QWidget* control = Control(QString::fromLatin1(f.name));
        EXPECT_EQ(control->geometry(), f.geometry) << f.name;
        EXPECT_EQ(control->font().pixelSize(), f.font.pixels) << f.name;
        EXPECT_EQ(control->font().bold(), f.font.bold) << f.name;
        EXPECT_EQ(control->focusPolicy(), f.tabStop ? Qt::StrongFocus : Qt::ClickFocus) << f.name;
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(edit->maxLength(), static_cast<int>(kLongestFieldText)) << f.name;
            EXPECT_FALSE(edit->isReadOnly()) << f.name;
        }
    }
    EXPECT_EQ(QFontInfo(Edit(1)->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(Label(22)->font()).family(), QStringLiteral("Liberation Sans"));

    struct Caption {
        int label;
        QPoint topLeft;
        FontKey font;
        const char* text;
    };
    const Caption captions[] = {
        {22, {8, 16}, E, "Obliczenie sumy poziomów dźwięku od kilku źródeł: "},
        {21, {144, 50}, B, "dane"},
        {15, {264, 50}, B, "udziały"},
        {1, {8, 83}, A, "1"},
        {4, {24, 82}, B, "- udział źródła 1"},
        {8, {224, 82}, B, "dB"},
        {17, {312, 82}, B, "%"},
        {2, {8, 114}, A, "2"},
        {5, {24, 112}, B, "- udział źródła 2"},
        {9, {224, 112}, B, "dB"},
        {18, {312, 112}, B, "%"},
        {3, {8, 142}, A, "3"},
        {6, {24, 142}, B, "- udział źródła 3"},
        {10, {224, 142}, B, "dB"},
        {19, {312, 142}, B, "%"},
        {12, {8, 172}, A, "4"},
        {13, {24, 172}, B, "- udział źródła 4"},
        {14, {224, 172}, B, "dB"},
        {20, {312, 172}, B, "%"},
        {7, {24, 212}, C, "suma"},
        {11, {224, 212}, C, "dB"},
        {16, {264, 212}, C, "100%"},
    };
    for (const Caption& c : captions) {
        QLabel* label = Label(c.label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.label;
        EXPECT_EQ(label->pos(), c.topLeft) << c.label;
        EXPECT_EQ(label->size(), label->sizeHint()) << c.label;  // fitted to its caption
        EXPECT_EQ(label->font().pixelSize(), c.font.pixels) << c.label;
        EXPECT_EQ(label->font().bold(), c.font.bold) << c.label;
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << c.label;
    }
}

TEST_F(WindowTest, MenuItemsCarryTheirAccessKeys) {
    QMenu* menu = Control<QMenu>(QStringLiteral("Funkcja1"));
    EXPECT_EQ(menu->title(), QStringLiteral("&Funkcja"));
    QStringList texts;
    for (QAction* item : menu->actions()) texts.push_back(item->isSeparator() ? "|" : item->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&SUMA poziomów dźwięku "),
                                  QStringLiteral("Ś&REDNIA logarytmiczna"),
                                  QStringLiteral("&EMISJA = IMISJA skorygowana względem TŁA"),
                                  QStringLiteral("&PROPAGACJA hałasu (model uproszczony)"),
                                  QStringLiteral("|"), QStringLiteral("&Koniec")}));
    EXPECT_TRUE(Item("N1")->isSeparator());
    EXPECT_TRUE(Item("N1")->text().isEmpty());  // drawn as a line, not as a section title
    for (QAction* item : menu->actions()) EXPECT_TRUE(item->shortcut().isEmpty());
}

TEST_F(WindowTest, TheMenuByKeyboardLeavesTheFieldAsItWas) {
    Show();
    QTest::keyClick(Edit(1), Qt::Key_F, Qt::AltModifier);  // opens "Funkcja"
    QWidget* dropDown = QApplication::activePopupWidget();
    ASSERT_NE(dropDown, nullptr);
    QTest::keyClick(dropDown, Qt::Key_Escape);
    if (QApplication::focusWidget() != Edit(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // leaves the menu bar
    }
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->selectedText(), QStringLiteral("0"));
    QTest::keyClick(Edit(1), Qt::Key_7);
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("7"));

    // Choosing a calculation by its access key leaves the selection too.
    Edit(1)->selectAll();
    QTest::keyClick(Edit(1), Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    EXPECT_EQ(CalcMode, 2);
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->selectedText(), QStringLiteral("7"));
    EXPECT_TRUE(errors.empty());
}

// Enter, Shift+Enter, Tab and Shift+Tab over the fields, with rows 3 and 4 shown or hidden, from
// a field, from the button and from no control: the focus search on the real window.
TEST_F(WindowTest, EnterAndTabMoveByTheFocusSearch) {
    Show();
    for (int n = 1; n <= 9; ++n) Edit(n)->setText(QString::number(n * 11));
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                pad = Qt::KeypadModifier;
    constexpr int kNoControl = 0, kButton = 10;  // besides the fields 1 to 9
    struct Case {
        bool rowsHidden;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    const Case cases[] = {
        {false, 1, Qt::Key_Return, none, 2},
        {false, 2, Qt::Key_Return, none, 3},
        {false, 3, Qt::Key_Return, none, 4},
        {false, 4, Qt::Key_Return, none, 1},  // wraps round
        {false, 1, Qt::Key_Return, shift, 4},
        {false, 3, Qt::Key_Return, shift, 2},
        {false, 2, Qt::Key_Enter, pad, 3},
        {false, 2, Qt::Key_Enter, pad | shift, 1},
        {false, 2, Qt::Key_Return, ctrl, 3},
        {false, 2, Qt::Key_Return, alt, 3},
        {false, 2, Qt::Key_Return, ctrl | shift, 3},
        {false, 2, Qt::Key_Return, alt | shift, 3},
        {false, 2, Qt::Key_Enter, pad | ctrl | shift, 3},
        {false, 5, Qt::Key_Return, none, 1},  // from the result field
        {false, 5, Qt::Key_Return, shift, 4},
        {false, 8, Qt::Key_Enter, pad, 1},  // from a share field
        {false, 8, Qt::Key_Return, shift, 4},
        {false, 4, Qt::Key_Tab, none, 1},
        {false, 1, Qt::Key_Backtab, shift, 4},
        {false, 6, Qt::Key_Tab, none, 1},
        {false, kButton, Qt::Key_Tab, none, 1},
        {false, kButton, Qt::Key_Backtab, shift, 4},
        {false, kNoControl, Qt::Key_Tab, none, 1},
        {false, kNoControl, Qt::Key_Backtab, shift, 4},
        {false, kNoControl, Qt::Key_Return, none, kNoControl},  // Enter moves only from a field
        {false, 2, Qt::Key_Tab, ctrl, 2},  // Ctrl+Tab and Alt+Tab are no navigation
        {false, 2, Qt::Key_Tab, alt, 2},
        {false, kButton, Qt::Key_Return, shift, kButton},  // neither a press nor a move
        {true, 2, Qt::Key_Return, none, 1},
        {true, 1, Qt::Key_Return, shift, 2},
        {true, 1, Qt::Key_Return, alt | shift, 2},
        {true, 5, Qt::Key_Return, shift, 2},
        {true, 2, Qt::Key_Tab, none, 1},
        {true, 1, Qt::Key_Backtab, shift, 2},
        {true, kNoControl, Qt::Key_Backtab, shift, 2},
        {true, kButton, Qt::Key_Backtab, shift, 2},
    };
    auto controlAt = [this](int place) -> QWidget* {
        if (place == kNoControl) return form->centralWidget();
        if (place == kButton) return Button();
        return Edit(place);
    };
    QSignalSpy clicks(Button(), &QPushButton::clicked);
    bool rowsHidden = false;
    for (const Case& c : cases) {
        if (c.rowsHidden != rowsHidden) {
            Item(c.rowsHidden ? "EMISJA" : "SUMA")->trigger();
            rowsHidden = c.rowsHidden;
        }
        QWidget* from = controlAt(c.from);
        from->setFocus(Qt::MouseFocusReason);
        auto* fromField = qobject_cast<QLineEdit*>(from);
        if (fromField) fromField->setCursorPosition(1);
        const QString before = fromField ? fromField->text() : QString();
        const QString result = Edit(5)->text();
        QTest::keyClick(from, c.key, c.modifiers);
        const std::string what = "from place " + std::to_string(c.from) + " key " +
                                 std::to_string(c.key) + " modifiers " +
                                 std::to_string(c.modifiers.toInt()) +
                                 (c.rowsHidden ? " rows hidden" : "");
        if (c.to == kNoControl) {
            EXPECT_EQ(form->ActiveControl(), nullptr) << what;
        } else {
            EXPECT_EQ(QApplication::focusWidget(), controlAt(c.to)) << what;
        }
        if (auto* toField = qobject_cast<QLineEdit*>(controlAt(c.to)); toField && toField != from) {
            EXPECT_EQ(toField->selectedText(), toField->text()) << what;
        }
        if (fromField) {
            EXPECT_EQ(fromField->text(), before) << what;
        }
        EXPECT_EQ(Edit(5)->text(), result) << what;  // nothing recomputed
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, OutputFieldsTakeTypingWithoutRecomputing) {
    Show();
    Edit(6)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(Edit(6), "9");
    EXPECT_EQ(Edit(6)->text(), QStringLiteral("09"));
    EXPECT_EQ(Edit(5)->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit(7)->text(), QStringLiteral("0"));
    Item("SUMA")->trigger();  // the next sum overwrites what was typed
    EXPECT_EQ(Edit(6)->text(), QStringLiteral(" 25"));
}

TEST_F(WindowTest, ATextThatIsNoNumberIsReportedAndKept) {
    Show();
    const double before = InputValue1;
    QTest::keyClick(Edit(1), Qt::Key_X);  // replaces the selected "0"
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, ApplicationTitle());
    EXPECT_EQ(errors[0].title, QStringLiteral("window_test"));
    EXPECT_EQ(errors[0].text, QStringLiteral("'x' is not a valid floating point value."));
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("x"));
    EXPECT_EQ(InputValue1, before);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));

    // Erasing it all is no number either; a digit then is accepted and recomputes.
    QTest::keyClick(Edit(1), Qt::Key_Backspace);
    QTest::keyClick(Edit(1), Qt::Key_6);
    QTest::keyClick(Edit(1), Qt::Key_0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].text, QStringLiteral("'' is not a valid floating point value."));
    EXPECT_EQ(InputValue1, 60.0);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 60.0"));

    Edit(2)->setText(QStringLiteral("1e400"));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2].text, QStringLiteral("Floating point overflow."));
    EXPECT_EQ(InputValue2, 0.0);

    // A NUL pasted into a field does not cut the message short.
    Edit(3)->setText(QString::fromUtf8("1\0x", 3));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[3].text, QStringLiteral("'1") + QChar(u'\0') +
                                  QStringLiteral("x' is not a valid floating point value."));
}

// The real box, closed by a timer that runs inside its own event loop.
TEST_F(WindowTest, ErrorBoxIsModalPlainAndGivesTheFocusBack) {
    struct Seen {
        bool box = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format = Qt::AutoText;
        QString title, text;
        bool modal = false;
    } seen;
    // Every box of this test is looked at and closed from inside its own loop: none can hang.
    form->SetErrorPresenter([this, &seen](const QString& title, const QString& text) {
        errors.push_back({title, text});
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.box = true;
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.format = box->textFormat();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.modal = box->isModal();
            box->button(QMessageBox::Ok)->click();
        });
        ShowErrorBox(form.get(), title, text);
    });
    Show();
    Item("EMISJA")->trigger();
    Edit(2)->setText(QStringLiteral("0.125"));
    Edit(2)->setFocus(Qt::MouseFocusReason);
    Edit(2)->setSelection(4, -3);  // ".12", the caret at its left end
    ASSERT_TRUE(errors.empty());

    Edit(1)->setText(QStringLiteral("<b>1</b>"));

    ASSERT_EQ(errors.size(), 1u);
    ASSERT_TRUE(seen.box);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, ApplicationTitle());
    // As typed, isolated from the fixed words, after a left-to-right mark.
    EXPECT_EQ(seen.text, QString::fromUtf16(u"\u200E'\u2068<b>1</b>\u2069' is not a valid "
                                            u"floating point value."));
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
    EXPECT_EQ(Edit(2)->selectionStart(), 1);
    EXPECT_EQ(Edit(2)->selectedText(), QStringLiteral(".12"));
    EXPECT_EQ(Edit(2)->cursorPosition(), 1);
    EXPECT_EQ(CalcMode, 3);  // coming back from the box is no first activation
}

TEST_F(WindowTest, OnlyTheFirstActivationSetsTheMode) {
    Show();
    EXPECT_EQ(CalcMode, 1);
    Item("EMISJA")->trigger();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->showMinimized();
    form->showNormal();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(CalcMode, 3);
}

// Which character each regional setting gives is entry_separator_test's; here, that the window
// reads the setting again when the system announces a change.
TEST_F(WindowTest, DecimalSeparatorIsReadAgainOnALocaleChange) {
    const char fromTheSystem = DecimalSeparator;
    DecimalSeparator = '#';
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(DecimalSeparator, fromTheSystem);
}

// Each way out ends the event loop with 0, at once and without a question.
enum class WayOut { ButtonClicked, KoniecChosen, WindowClosed, EnterOnTheFocusedButton };

class WayOutTest : public WindowTest, public testing::WithParamInterface<WayOut> {
protected:
    void Leave(WayOut way) {
        switch (way) {
            case WayOut::ButtonClicked: QTest::mouseClick(Button(), Qt::LeftButton); break;
            case WayOut::KoniecChosen: Item("Koniec1")->trigger(); break;
            case WayOut::WindowClosed: form->close(); break;
            case WayOut::EnterOnTheFocusedButton:
                Button()->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(Button(), Qt::Key_Enter, Qt::KeypadModifier);
                break;
        }
    }
};

TEST_P(WayOutTest, EndsTheLoopWithZero) {
    Show();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QTimer::singleShot(0, [this] { Leave(GetParam()); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WayOutTest,
                         testing::Values(WayOut::ButtonClicked, WayOut::KoniecChosen,
                                         WayOut::WindowClosed, WayOut::EnterOnTheFocusedButton));

TEST_F(WindowTest, FieldsLayOutTheirTextInTheirOwnFont) {
    // A field lays its text out in a font of its own, apart from the font it reports: the two
    // must agree, or the caret and the text stand where the field's font does not put them.
    Show();
    const QString text = QStringLiteral("80");
    for (int n = 1; n <= 9; ++n) {
        QLineEdit* edit = Edit(n);
        edit->setText(text);
        edit->setCursorPosition(0);
        const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(static_cast<int>(text.size()));
        const int laidOut =
            edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - start;
        EXPECT_NEAR(laidOut, QFontMetrics(edit->font()).horizontalAdvance(text), 1) << n;
    }
}

}  // namespace
}  // namespace decybel
