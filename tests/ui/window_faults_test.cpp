// Faults that the window once had, shown offscreen, each as a table of cases: keys with Alt or
// Meta, pastes with line breaks, the mode items' check marks, captions over fields, right-to-left
// texts in the real error box, long messages with markup in it.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <string>

#include "core/calculator.h"
#include "form/field_input.h"
#include "tests/support/first_line_pastes.h"
#include "tests/ui/form_fixture.h"
#include "tests/ui/real_box.h"
#include "ui/error_box.h"

namespace decybel {
namespace {

using WindowFaults = FormTest;

// Alt with a key types nothing on every edition (the behaviour suite's AltWithAKeyTypesNothing);
// here the keys that Qt alone reports: Meta (Super) types nothing either, and AltGr types.
TEST_F(WindowFaults, MetaWithAPrintableKeyTypesNothingAndAltGrTypes) {
    Show();
    const Qt::KeyboardModifiers alt = Qt::AltModifier, shift = Qt::ShiftModifier,
                                meta = Qt::MetaModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {Qt::Key_S, meta},
        {Qt::Key_0, meta | shift},
        {Qt::Key_E, meta | alt},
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
    // Ctrl+V is the behaviour suite's APasteKeepsTheFirstLineOnly; here Qt's other two ways.
    enum Way { ShiftInsert, ContextMenu };
    for (const Way way : {ShiftInsert, ContextMenu}) {
        for (const auto& r : testing_support::kFirstLinePastes) {
            const std::string what = std::string(r.pasted) + " by way " + std::to_string(way);
            QLineEdit* edit = Edit(1);
            edit->setFocus(Qt::OtherFocusReason);
            edit->setText(QStringLiteral("60"));
            edit->selectAll();
            errors.clear();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(r.pasted));
            if (way == ShiftInsert) {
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
            EXPECT_EQ(edit->text(), QString::fromLatin1(r.kept)) << what;
            if (*r.kept) {
                EXPECT_TRUE(errors.empty()) << what;
                EXPECT_EQ(InputValue1, QString::fromLatin1(r.kept).toDouble()) << what;
            } else {
                ASSERT_EQ(errors.size(), 1u) << what;  // an empty field is no number
                EXPECT_EQ(errors[0].text,
                          QStringLiteral("'' is not a valid floating point value."));
            }
        }
    }
}

// A text that a field cannot take whole is refused with a box by every way in, and the field
// keeps its text: cut to what fits, "0" x 40,000 and "61.5" would be 0 and "0.615", 40,000
// zeros and "e2" would be 0.615. What fits is taken whole.
TEST_F(WindowFaults, ATextAFieldCannotTakeWholeIsRefusedAndTheFieldKept) {
    Show();
    const qsizetype full = static_cast<qsizetype>(kLongestFieldText);
    const QString zeros(40'000, u'0');
    const struct {
        QString text;
        bool taken;
    } rows[] = {
        {zeros + QStringLiteral("61.5"), false},
        {QStringLiteral("0.615") + zeros + QStringLiteral("e2"), false},
        {QString(full - 3, u'0') + QStringLiteral("61.5"), false},    // one beyond
        {QString(full - 4, u'0') + QStringLiteral("61.5"), true},     // exactly full
        {QString(full - 4, u'0') + QStringLiteral("61.5\n7"), true},  // the first line fits
    };
    // Ctrl+V and a typed key are the behaviour suite's AFieldTakesATextWholeOrRefusesIt; here
    // the ways in that Qt alone has.
    enum Way { ShiftInsert, ContextMenu, MiddleButton, Drop };
    for (const Way way : {ShiftInsert, ContextMenu, MiddleButton, Drop}) {
        for (const auto& r : rows) {
            const std::string what =
                std::to_string(r.text.size()) + " characters by way " + std::to_string(way);
            QLineEdit* edit = Edit(1);
            edit->setFocus(Qt::OtherFocusReason);
            edit->setText(QStringLiteral("60"));
            edit->selectAll();
            errors.clear();
            const QPoint inField(5, edit->height() / 2);
            if (way == ShiftInsert || way == ContextMenu) {
                QGuiApplication::clipboard()->setText(r.text);
            }
            if (way == ShiftInsert) {
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == ContextMenu) {
                QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inField,
                                            edit->mapToGlobal(inField));
                QApplication::sendEvent(edit, &menuEvent);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << what;
                for (QAction* item : menu->actions()) {
                    if (item->text().startsWith(QStringLiteral("&Paste"))) item->trigger();
                }
                menu->close();
            } else if (way == MiddleButton) {
                if (!QGuiApplication::clipboard()->supportsSelection()) continue;
                QGuiApplication::clipboard()->setText(r.text, QClipboard::Selection);
                const QSignalBlocker quiet(edit);  // it goes in at the mouse, beside the text
                edit->clear();
                QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, inField);
            } else {
                const QSignalBlocker quiet(edit);  // it goes in at the mouse, beside the text
                edit->clear();
                QMimeData data;
                data.setText(r.text);
                QDragEnterEvent enter(inField, Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(edit, &enter);
                QDropEvent drop(QPointF(inField), Qt::CopyAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
                QApplication::sendEvent(edit, &drop);
                // A refusal is shown once the drop is over.
                (void)QTest::qWaitFor([&] { return !errors.empty(); }, r.taken ? 20 : 1'000);
            }
            const bool intoEmpty = way == Drop || way == MiddleButton;
            if (r.taken) {
                EXPECT_TRUE(errors.empty()) << what;
                EXPECT_EQ(edit->text(), r.text.section(u'\n', 0, 0)) << what;
            } else {
                ASSERT_EQ(errors.size(), 1u) << what;
                EXPECT_TRUE(errors[0].text.startsWith(
                    QStringLiteral("A field holds at most 32768 characters, not ")))
                    << what << " " << errors[0].text.left(80).toStdString();
                EXPECT_EQ(edit->text(), intoEmpty ? QString() : QStringLiteral("60")) << what;
                EXPECT_EQ(InputValue1, 60.0) << what;
            }
        }
    }
}

// An input method commits its text in one piece, in place of the selection and of what it says
// it replaces: taken whole, or refused in the box with the field kept. Cut to what fits, 32,766
// blanks and "61.5" would be 61, 32,767 zeros and "61.5" would be 6, and a letter composed into a
// full field would go without a word.
TEST_F(WindowFaults, AnInputMethodsTextIsTakenWholeOrRefused) {
    Show();
    const qsizetype full = static_cast<qsizetype>(kLongestFieldText);
    const QString zeros(full - 4, u'0');
    const struct {
        QString before;
        qsizetype selected;  // selected at the end of the text
        int replaced;        // characters before the caret that the commit replaces
        QString commit;
        QString after;  // empty: refused, the field kept
    } rows[] = {
        {QString(full - 2, u' '), 0, 0, QStringLiteral("61.5"), QString()},
        {QString(full - 1, u'0'), 0, 0, QStringLiteral("61.5"), QString()},
        {QString(full, u'0'), 0, 0, QStringLiteral("ą"), QString()},
        {zeros + QStringLiteral("6"), 0, 0, QStringLiteral("1.5"), zeros + QStringLiteral("61.5")},
        {zeros + QStringLiteral("6789"), 3, 0, QStringLiteral("1.5"),
         zeros + QStringLiteral("61.5")},
        {zeros + QStringLiteral("6789"), 0, 3, QStringLiteral("1.5"),
         zeros + QStringLiteral("61.5")},
        {zeros + QStringLiteral("6789"), 0, 2, QStringLiteral("1.5"), QString()},
    };
    QLineEdit* edit = Edit(1);
    for (const auto& r : rows) {
        const std::string what = std::to_string(r.before.size()) + " characters, " +
                                 std::to_string(r.selected) + " selected, " +
                                 std::to_string(r.replaced) + " replaced, " +
                                 r.commit.toStdString() + " committed";
        edit->setFocus(Qt::OtherFocusReason);
        {
            const QSignalBlocker quiet(edit);
            edit->setText(r.before);
        }
        InputValue1 = 60.0;
        edit->end(false);
        if (r.selected > 0) edit->cursorBackward(true, static_cast<int>(r.selected));
        errors.clear();
        QInputMethodEvent composing(QStringLiteral("61"), {});
        QApplication::sendEvent(edit, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(r.commit, -r.replaced, r.replaced);
        QApplication::sendEvent(edit, &committed);
        if (!r.after.isEmpty()) {
            EXPECT_TRUE(errors.empty()) << what;
            EXPECT_EQ(edit->text(), r.after) << what;
            EXPECT_EQ(InputValue1, 61.5) << what;
        } else {
            ASSERT_EQ(errors.size(), 1u) << what;
            EXPECT_TRUE(errors[0].text.startsWith(
                QStringLiteral("A field holds at most 32768 characters, not ")))
                << what << ": " << errors[0].text.toStdString();
            EXPECT_EQ(edit->text(), r.before) << what;
            EXPECT_EQ(InputValue1, 60.0) << what;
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

// Expects the opening quote at the left and the fixed words after the typed text running left to
// right in `shown`, as the box lays it out.
void ExpectFixedWordsLeftToRight(const QString& shown, const QString& typed, const QString& fixed,
                                 const QFont& font, Qt::LayoutDirection direction,
                                 const std::string& what) {
    ASSERT_TRUE(shown.endsWith(fixed)) << what;
    EXPECT_TRUE(ReadsLeftToRightAfterTheQuote(shown, font, direction)) << what;
    // The typed text itself is in the box whole.
    EXPECT_TRUE(shown.contains(typed)) << what;
}

// The standard box is the behaviour suite's TheBoxReadsLeftToRightWhateverWasTyped; the long
// box, which Qt lays out in a view of its own, reads left to right as well.
TEST_F(WindowFaults, TheFixedWordsOfTheLongBoxReadLeftToRightWhateverWasTyped) {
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
        const QString padded = message + QString(2'500, u' ');  // long enough for the long box
        const std::string what = typed.toStdString() + " in a message of " +
                                 std::to_string(padded.size()) + " characters";
        QFont font;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        const QString shown = ShownInTheRealBox(form.get(), padded, &font, &direction);
        EXPECT_EQ(direction, Qt::LeftToRight) << what;
        ExpectFixedWordsLeftToRight(shown.trimmed(), typed, fixed, font, direction, what);
    }
}

// Up to 2,000 characters a message stands in the standard box; from 2,001 on, up to the longest a
// field's text makes, it opens the scrolling box, whole.
TEST_F(WindowFaults, ALongMessageOpensTheScrollingBox) {
    Show();
    for (const qsizetype length : {40, 2'000, 2'001, 2'002, 5'000, 20'000, 32'809}) {
        // Words with blanks between them: the standard box can wrap them. (Between numbers a
        // blank is no place to break a line.)
        QString message;
        while (message.size() < length) message += QStringLiteral("abcdefg ");
        message.truncate(length);
        bool scrolling = false, standard = false;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* view = box->findChild<QTextEdit*>(QStringLiteral("decybel_long_message"));
            scrolling = view && view->isVisible();
            if (scrolling) shown = view->toPlainText();
            standard = qobject_cast<QMessageBox*>(box) != nullptr;
            box->done(QDialog::Accepted);
        });
        ShowErrorBox(form.get(), QStringLiteral("decybel"), message);
        EXPECT_EQ(scrolling, length > 2'000) << length;
        EXPECT_EQ(standard, length <= 2'000) << length;
        if (scrolling) {
            EXPECT_EQ(shown, message) << length;
        }
    }
}

// Every message is readable whole: a quoted text without blanks, too long for one line of the
// standard box's label, goes to the box that wraps anywhere; a short one, or words, stay in the
// standard box, whose label then has the width its text wants.
TEST_F(WindowFaults, ALongUnbrokenTextIsShownWhole) {
    Show();
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    // Whether 130 digits still fit the standard box's label depends on the width of the face the
    // system gives it (they do in Liberation Sans, not in DejaVu Sans): either way it is whole.
    const struct {
        QString quoted;
        std::optional<bool> scrolling;
    } rows[] = {
        {QString(20, u'7'), false},
        {QString(130, u'7'), std::nullopt},
        {QString(300, u'7'), true},
        {QString(1'950, u'7'), true},
        {QStringLiteral("0.") + QString(20, u'5') + QStringLiteral("e-x"), false},
        {QString(240, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("abcd ")), false},
    };
    for (const auto& r : rows) {
        const QString message = QChar(u'\'') + r.quoted + tail;
        bool scrolling = false, whole = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* view = box->findChild<QTextEdit*>(QStringLiteral("decybel_long_message"));
            scrolling = view && view->isVisible();
            if (scrolling) {
                whole = view->toPlainText().contains(r.quoted);
            } else if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                whole = label->minimumSizeHint().width() <= label->width() &&
                        label->text().contains(r.quoted);
            }
            box->done(QDialog::Accepted);
        });
        ShowErrorBox(form.get(), QStringLiteral("decybel"), message);
        const std::string what = std::to_string(r.quoted.size()) + " characters quoted";
        if (r.scrolling) {
            EXPECT_EQ(scrolling, *r.scrolling) << what;
        }
        EXPECT_TRUE(whole) << what;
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
