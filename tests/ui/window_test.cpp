// The Qt window Form1 as Qt shows it: the fixed yellow window at its place, the controls' focus
// policies and fitted sizes, the menu by keyboard, the real error box, the locale change, closing
// the window and the fields' own fonts. What the window does is the behaviour suite's
// (tests/form/window_behaviour_suite.cpp, run here as qt_behaviour_test).
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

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

// Qt's side of the window: fixed in size, with the designed place on the tests' screen, the
// flags of a single border, the yellow client area and the colours of the captions.
TEST_F(WindowTest, TheWindowIsFixedYellowAndAtItsPlace) {
    Show();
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

// Qt's side of the form's controls (their places, fonts and texts are the behaviour suite's):
// which take the focus by Tab, by a click or never, the length a field holds, the face that
// stands in for Arial, and labels fitted to their captions as Qt measures them.
TEST_F(WindowTest, ControlsTakeTheirFocusPoliciesAndFittedSizes) {
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(Edit(n)->focusPolicy(), n <= 4 ? Qt::StrongFocus : Qt::ClickFocus) << n;
        EXPECT_EQ(Edit(n)->maxLength(), static_cast<int>(kLongestFieldText)) << n;
        EXPECT_FALSE(Edit(n)->isReadOnly()) << n;
    }
    EXPECT_EQ(Button()->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(QFontInfo(Edit(1)->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(Label(22)->font()).family(), QStringLiteral("Liberation Sans"));
    for (int n = 1; n <= 22; ++n) {
        EXPECT_EQ(Label(n)->size(), Label(n)->sizeHint()) << n;
        EXPECT_EQ(Label(n)->focusPolicy(), Qt::NoFocus) << n;
    }
}

TEST_F(WindowTest, TheMenuHasASeparatorLineAndNoShortcuts) {
    QMenu* menu = Control<QMenu>(QStringLiteral("Funkcja1"));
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

// The window's own box, standard or long, is the window's: over it, centred on it (not on the
// screen), and transient for it, so that a window manager keeps it above the window and moves
// and minimizes it with the window.
TEST_F(WindowTest, TheErrorBoxStandsOverItsWindowAndBelongsToIt) {
    TForm1 own;  // with the box it shows by itself, no recorder
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    own.move(60, 80);  // far from the screen's centre
    QLineEdit* field = own.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (const QString& typed : {QStringLiteral("x"), QString(2'500, u'x')}) {
        const std::string what = std::to_string(typed.size()) + " characters typed";
        struct {
            bool shown = false;
            QWidget* parent = nullptr;
            bool transient = false;
            QPoint centre;
        } seen;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen.shown = true;
            seen.parent = box->parentWidget();
            seen.transient =
                box->windowHandle() && box->windowHandle()->transientParent() == own.windowHandle();
            seen.centre = box->frameGeometry().center();
            box->close();
        });
        field->setText(typed);
        ASSERT_TRUE(seen.shown) << what;
        EXPECT_EQ(seen.parent, &own) << what;
        EXPECT_TRUE(seen.transient) << what;
        const QPoint centre = own.frameGeometry().center();
        EXPECT_LE(std::abs(seen.centre.x() - centre.x()), 8) << what << " " << seen.centre.x();
        EXPECT_LE(std::abs(seen.centre.y() - centre.y()), 40) << what << " " << seen.centre.y();
    }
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

// Closing the window ends the event loop with 0, at once and without a question (the button and
// the menu are the behaviour suite's).
TEST_F(WindowTest, ClosingTheWindowEndsTheLoopWithZero) {
    Show();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QTimer::singleShot(0, [this] { form->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(errors.empty());
}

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
