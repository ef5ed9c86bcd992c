// Faults that the window once had, shown offscreen, each as a table of cases: keys with Alt or
// Meta, pastes with line breaks, the mode items' check marks, captions over fields, right-to-left
// texts in the real error box, long messages with markup in it.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include "core/calculator.h"
#include "tests/ui/form_fixture.h"
#include "ui/error_box.h"

namespace decybel {
namespace {

using WindowFaults = FormTest;

TEST_F(WindowFaults, AltOrMetaWithAPrintableKeyTypesNothingIntoAnyField) {
    Show();
    const Qt::KeyboardModifiers alt = Qt::AltModifier, shift = Qt::ShiftModifier,
                                meta = Qt::MetaModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {Qt::Key_S, alt},         {Qt::Key_5, alt},     {Qt::Key_R, alt},
        {Qt::Key_E, alt},         {Qt::Key_P, alt},     {Qt::Key_K, alt},
        {Qt::Key_S, alt | shift}, {Qt::Key_S, meta},    {Qt::Key_0, meta | shift},
        {Qt::Key_Period, alt},    {Qt::Key_Minus, alt},
    };
    for (int n = 1; n <= 9; ++n) {
        QLineEdit* edit = Edit(n);
        for (const auto& r : rows) {
            const std::string what = "field " + std::to_string(n) + " key " +
                                     QKeySequence(r.key | r.modifiers).toString().toStdString();
            edit->setFocus(Qt::OtherFocusReason);
            edit->setText(QStringLiteral("60"));
            edit->selectAll();
            errors.clear();
            QTest::keyClick(edit, r.key, r.modifiers);
            EXPECT_EQ(edit->text(), QStringLiteral("60")) << what;
            EXPECT_EQ(edit->selectedText(), QStringLiteral("60")) << what;
            EXPECT_TRUE(errors.empty()) << what;
            if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        }
    }
    // The keys that do type: plain, with Shift, and AltGr as Windows reports it (Ctrl+Alt).
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString result;
    } typing[] = {
        {Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), QStringLiteral("605")},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("ą"),
         QStringLiteral("60ą")},
        {Qt::Key_A, Qt::GroupSwitchModifier, QStringLiteral("ą"), QStringLiteral("60ą")},
    };
    for (const auto& t : typing) {
        Edit(1)->setFocus(Qt::OtherFocusReason);
        Edit(1)->setText(QStringLiteral("60"));
        Edit(1)->end(false);
        QKeyEvent press(QEvent::KeyPress, t.key, t.modifiers, t.text);
        QApplication::sendEvent(Edit(1), &press);
        EXPECT_EQ(Edit(1)->text(), t.result) << t.result.toStdString();
    }
    // The menu's own keys still work: Alt+F opens it, R chooses ŚREDNIA.
    Edit(1)->setText(QStringLiteral("60"));
    Edit(1)->selectAll();
    QTest::keyClick(Edit(1), Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    EXPECT_EQ(CalcMode, 2);
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("60"));
}

TEST_F(WindowFaults, APasteKeepsTheFirstLineOnly) {
    Show();
    const struct {
        const char* pasted;
        const char* field;
    } rows[] = {
        {"61.5\n", "61.5"}, {"61.5\r\n", "61.5"}, {"61.5\r", "61.5"},
        {"12\n34", "12"},   {"\n61.5", ""},       {"61.5", "61.5"},
    };
    enum Way { CtrlV, ShiftInsert, ContextMenu };
    for (const Way way : {CtrlV, ShiftInsert, ContextMenu}) {
        for (const auto& r : rows) {
            const std::string what = std::string(r.pasted) + " by way " + std::to_string(way);
            QLineEdit* edit = Edit(1);
            edit->setFocus(Qt::OtherFocusReason);
            edit->setText(QStringLiteral("60"));
            edit->selectAll();
            errors.clear();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(r.pasted));
            if (way == CtrlV) {
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else if (way == ShiftInsert) {
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                            edit->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(edit, &menuEvent);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << what;
                const QList<QAction*> items = menu->actions();
                auto paste = std::find_if(items.begin(), items.end(), [](QAction* a) {
                    return a->text().startsWith(QStringLiteral("&Paste"));
                });
                ASSERT_NE(paste, items.end()) << what;
                (*paste)->trigger();
                menu->close();
            }
            EXPECT_EQ(edit->text(), QString::fromLatin1(r.field)) << what;
            if (*r.field) {
                EXPECT_TRUE(errors.empty()) << what;
                EXPECT_EQ(InputValue1, QString::fromLatin1(r.field).toDouble()) << what;
            } else {
                ASSERT_EQ(errors.size(), 1u) << what;  // an empty field is no number
                EXPECT_EQ(errors[0].text,
                          QStringLiteral("'' is not a valid floating point value."));
            }
        }
    }
}

// QMenu gives an item a check column exactly when the item is checkable (QMenu::initStyleOption):
// a checkable item that is not checked shows an empty box.
TEST_F(WindowFaults, OnlyTheChosenModeItemShowsACheckAndTheOthersNothing) {
    Show();
    const char* items[] = {"SUMA", "SREDNIA", "EMISJA", "PROPAGACJA"};
    for (int chosen = -1; chosen < 4; ++chosen) {
        if (chosen >= 0) Item(items[chosen])->trigger();
        const int mode = chosen < 0 ? 0 : chosen;  // at start SUMA is the chosen one
        for (int i = 0; i < 4; ++i) {
            if (i == mode) {
                EXPECT_TRUE(Item(items[i])->isCheckable()) << items[i];
                EXPECT_TRUE(Item(items[i])->isChecked()) << items[i];
            } else {
                EXPECT_FALSE(Item(items[i])->isCheckable())
                    << items[i] << " shows an empty box with " << mode + 1 << " chosen";
                EXPECT_FALSE(Item(items[i])->isChecked()) << items[i];
            }
        }
        EXPECT_EQ(CalcMode, mode + 1);
    }
}

TEST_F(WindowFaults, CaptionsWiderThanDrawnNeverTakeAFieldsClick) {
    Show();
    // Fields 1 to 4 with their captions "- udział źródła N", grown as another font grows them.
    const struct {
        int field;
        int caption;
    } rows[] = {{1, 4}, {2, 5}, {3, 6}, {4, 13}, {5, 7}};
    for (const auto& r : rows) {
        QLabel* caption = Label(r.caption);
        caption->resize(Edit(r.field)->x() + 30 - caption->x(), caption->height() + 6);
    }
    for (const auto& r : rows) {
        QLineEdit* edit = Edit(r.field);
        Edit(r.field == 1 ? 2 : 1)->setFocus(Qt::OtherFocusReason);
        const QPoint inField = edit->geometry().topLeft() + QPoint(4, edit->height() / 2);
        EXPECT_EQ(form->centralWidget()->childAt(inField), edit) << r.field;
        const QPoint inWindow = form->centralWidget()->mapTo(form.get(), inField);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        EXPECT_EQ(QApplication::focusWidget(), edit) << r.field;
    }
}

// Shows the real box with `message` and returns the text that its label or long view holds.
// `direction` gets the base direction that the box lays its text out in: the label and the view
// each lay it out as a text document, which takes it from the first strong character unless the
// document is given one.
QString ShownInTheRealBox(QWidget* window, const QString& message, QFont* font = nullptr,
                          Qt::LayoutDirection* direction = nullptr) {
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        if (auto* view = box->findChild<QTextEdit*>(QStringLiteral("decybel_long_message"));
            view && view->isVisible()) {
            shown = view->toPlainText();
            if (font) *font = view->font();
            if (direction) *direction = view->document()->firstBlock().textDirection();
        } else if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
            shown = messageBox->text();
            if (font) *font = messageBox->font();
            if (direction) {
                QTextDocument asLaidOut;
                asLaidOut.setPlainText(shown);
                *direction = asLaidOut.firstBlock().textDirection();
            }
        }
        box->done(QDialog::Accepted);
    });
    ShowErrorBox(window, QStringLiteral("decybel"), message);
    return shown;
}

// Lays `shown` out on one line in the box's font and direction, as the box does, and expects the
// opening quote at the left and the fixed words after the typed text running left to right.
void ExpectFixedWordsLeftToRight(const QString& shown, const QString& typed, const QString& fixed,
                                 const QFont& font, Qt::LayoutDirection direction,
                                 const std::string& what) {
    ASSERT_TRUE(shown.endsWith(fixed)) << what;
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1'000'000);
    layout.endLayout();
    const int start = static_cast<int>(shown.size() - fixed.size());
    bool leftToRight = true;
    for (int i = start; i < shown.size(); ++i) {
        if (line.cursorToX(i) >= line.cursorToX(i + 1)) leftToRight = false;
    }
    const int quote = static_cast<int>(shown.indexOf(u'\''));
    EXPECT_LE(line.cursorToX(quote), line.cursorToX(start)) << what;
    EXPECT_TRUE(leftToRight) << "the fixed words run right to left after " << what;
    // The typed text itself is in the box whole.
    EXPECT_TRUE(shown.contains(typed)) << what;
}

TEST_F(WindowFaults, TheFixedWordsOfTheBoxReadLeftToRightWhateverWasTyped) {
    Show();
    const QString fixed = QStringLiteral("' is not a valid floating point value.");
    const char16_t* rows[] = {
        u"\u202E12",                  // right-to-left override
        u"\u202B12",                  // right-to-left embedding
        u"\u206712",                  // right-to-left isolate, never closed
        u"\u200F12",                  // right-to-left mark
        u"\u05E9\u05DC\u05D5\u05DD",  // Hebrew
        u"\u0661\u0662.\u0665",       // Arabic-Indic digits
        u"\u2069\u202E12",            // a stray isolate end, then an override
        u"12",
    };
    for (const char16_t* row : rows) {
        const QString typed = QString::fromUtf16(row);
        const QString message = QChar(u'\'') + typed + fixed;
        errors.clear();
        Edit(1)->setText(typed);
        if (typed != QStringLiteral("12")) {
            ASSERT_EQ(errors.size(), 1u) << typed.toStdString();
            ASSERT_EQ(errors[0].text, message);
        }
        for (const qsizetype length : {0, 2'500}) {  // the standard box and the long one
            const QString padded = message + QString(length, u' ');
            const std::string what = typed.toStdString() + " in a message of " +
                                     std::to_string(padded.size()) + " characters";
            QFont font;
            Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
            const QString shown = ShownInTheRealBox(form.get(), padded, &font, &direction);
            EXPECT_EQ(direction, Qt::LeftToRight) << what;
            ExpectFixedWordsLeftToRight(shown.trimmed(), typed, fixed, font, direction, what);
        }
    }
}

TEST_F(WindowFaults, ALongMessageShowsItsMarkupAsText) {
    Show();
    const QString filler(2'500, QChar(u'7'));
    const QString rows[] = {
        QStringLiteral("<b>bold</b>") + filler,
        filler + QStringLiteral("<b>bold</b>") + filler,
        filler + QStringLiteral("<i>x</i>&amp;<br/>"),
        QStringLiteral("<h1>") + filler + QStringLiteral("</h1>"),
    };
    for (const QString& quoted : rows) {
        const QString message =
            QChar(u'\'') + quoted + QStringLiteral("' is not a valid floating point value.");
        const QString isolated = QStringLiteral("'") + QChar(0x2068) + quoted + QChar(0x2069) +
                                 QStringLiteral("' is not a valid floating point value.");
        EXPECT_EQ(ShownInTheRealBox(form.get(), message), isolated)
            << quoted.left(40).toStdString();
    }
}

}  // namespace
}  // namespace decybel
