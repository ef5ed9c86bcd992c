// The fields as an assistive technology reaches them through their accessible interfaces (what
// Qt's AT-SPI bridge calls): they read as a standard line edit reads, and a text change asked for
// through them returns at once and is taken afterwards, as an input event of its own.
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <cstring>
#include <string>

#include "core/calculator.h"
#include "form/field_input.h"
#include "tests/ui/form_fixture.h"

namespace decybel {
namespace {

using FieldAccessibility = FormTest;

QAccessibleEditableTextInterface* EditableText(QLineEdit* field) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    return accessible ? accessible->editableTextInterface() : nullptr;
}

quint64 Bits(QAccessible::State state) {
    quint64 bits = 0;
    static_assert(sizeof state <= sizeof bits);
    std::memcpy(&bits, &state, sizeof state);
    return bits;
}

// Compared with a standard line edit of the same font, size, name and text, a field tells a
// screen reader the same role, states, texts, caret, selection and places of characters.
TEST_F(FieldAccessibility, ReadsAsAStandardLineEditReads) {
    Show();
    QWidget other;
    auto* standard = new QLineEdit(&other);
    other.show();
    for (int n : {1, 5, 9}) {
        QLineEdit* field = Edit(n);
        const std::string what = "Edit" + std::to_string(n);
        field->setText(QStringLiteral("61.5 dB 7"));
        field->setFocus(Qt::TabFocusReason);
        field->setSelection(2, 3);
        standard->setFont(field->font());
        standard->setGeometry(field->geometry());
        standard->setText(field->text());
        standard->setAccessibleName(field->accessibleName());
        standard->setSelection(2, 3);
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(field);
        QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(standard);
        ASSERT_TRUE(ours && theirs) << what;
        EXPECT_EQ(ours->role(), theirs->role()) << what;
        QAccessible::State ourState = ours->state(), theirState = theirs->state();
        // The standard field is in a window that is not active: only its focus tells that.
        ourState.focused = theirState.focused = false;
        ourState.active = theirState.active = false;
        EXPECT_EQ(Bits(ourState), Bits(theirState)) << what;
        for (auto which : {QAccessible::Name, QAccessible::Value, QAccessible::Description,
                           QAccessible::Help, QAccessible::Accelerator}) {
            EXPECT_EQ(ours->text(which), theirs->text(which)) << what << " text " << which;
        }
        EXPECT_EQ(ours->actionInterface()->actionNames(), theirs->actionInterface()->actionNames())
            << what;
        QAccessibleTextInterface* ourText = ours->textInterface();
        QAccessibleTextInterface* theirText = theirs->textInterface();
        ASSERT_TRUE(ourText && theirText && ours->editableTextInterface()) << what;
        EXPECT_EQ(ourText->characterCount(), theirText->characterCount()) << what;
        EXPECT_EQ(ourText->cursorPosition(), theirText->cursorPosition()) << what;
        EXPECT_EQ(ourText->selectionCount(), theirText->selectionCount()) << what;
        int ourStart = 0, ourEnd = 0, theirStart = 0, theirEnd = 0;
        ourText->selection(0, &ourStart, &ourEnd);
        theirText->selection(0, &theirStart, &theirEnd);
        EXPECT_EQ(std::pair(ourStart, ourEnd), std::pair(theirStart, theirEnd)) << what;
        const QPoint shift = field->mapToGlobal(QPoint()) - standard->mapToGlobal(QPoint());
        for (int offset = -2; offset <= 10; ++offset) {
            const std::string at = what + " offset " + std::to_string(offset);
            EXPECT_EQ(ourText->text(offset, offset + 3), theirText->text(offset, offset + 3)) << at;
            // Past the text Qt's own search for a boundary does not end.
            if (offset == -1 || offset >= field->text().size()) continue;
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::LineBoundary}) {
                EXPECT_EQ(ourText->textAtOffset(offset, boundary, &ourStart, &ourEnd),
                          theirText->textAtOffset(offset, boundary, &theirStart, &theirEnd))
                    << at;
                EXPECT_EQ(ourText->textBeforeOffset(offset, boundary, &ourStart, &ourEnd),
                          theirText->textBeforeOffset(offset, boundary, &theirStart, &theirEnd))
                    << at;
                EXPECT_EQ(ourText->textAfterOffset(offset, boundary, &ourStart, &ourEnd),
                          theirText->textAfterOffset(offset, boundary, &theirStart, &theirEnd))
                    << at;
            }
            if (offset == -2) continue;
            const QRect ourBox = ourText->characterRect(offset);
            EXPECT_EQ(ourBox.translated(-shift), theirText->characterRect(offset)) << at;
            if (!ourBox.isEmpty()) {
                EXPECT_EQ(ourText->offsetAtPoint(ourBox.center()),
                          theirText->offsetAtPoint(ourBox.center() - shift))
                    << at;
            }
        }
    }
}

// A text set, inserted or deleted through the accessible editable text is not in the field when
// the call returns; it is taken in the next event, with the change handling and the error box of
// a typed text, and the field and result then stand as after typing.
TEST_F(FieldAccessibility, ATextChangeAskedForIsTakenAfterTheCallAsTypingTakesIt) {
    Show();
    Type(Edit(1), QStringLiteral("70"));
    Type(Edit(2), QStringLiteral("70"));
    ASSERT_EQ(Edit(5)->text(), QStringLiteral(" 73.0"));
    errors.clear();
    const struct {
        int field;
        const char* how;
        int from, to;
        const char16_t* text;
        const char16_t* after;
        const char16_t* result;
        bool rejected;
    } rows[] = {
        {1, "replace", 0, 2, u"70x", u"70x", u" 73.0", true},
        {1, "delete", 2, 3, nullptr, u"70", u" 73.0", false},
        {2, "insert", 0, 0, u"6", u"670", u"670.0", false},
        {2, "replace", 0, 3, u"60", u"60", u" 70.4", false},
        {2, "insert", 0, 0, u"x", u"x60", u" 70.4", true},
        {1, "replace", 0, 2, u"60", u"60", u" 63.0", false},
    };
    for (const auto& r : rows) {
        QLineEdit* field = Edit(r.field);
        const std::string what = std::string(r.how) + " Edit" + std::to_string(r.field) + " " +
                                 QString::fromUtf16(r.after).toStdString();
        const QString before = field->text(), resultBefore = Edit(5)->text();
        QAccessibleEditableTextInterface* editable = EditableText(field);
        ASSERT_NE(editable, nullptr) << what;
        const QString text = r.text ? QString::fromUtf16(r.text) : QString();
        if (std::string(r.how) == "replace") editable->replaceText(r.from, r.to, text);
        if (std::string(r.how) == "insert") editable->insertText(r.from, text);
        if (std::string(r.how) == "delete") editable->deleteText(r.from, r.to);
        EXPECT_EQ(field->text(), before) << what << ": changed inside the call";
        EXPECT_EQ(Edit(5)->text(), resultBefore) << what << ": handled inside the call";
        EXPECT_TRUE(errors.empty()) << what << ": a box opened inside the call";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(field->text(), QString::fromUtf16(r.after)) << what;
        EXPECT_EQ(Edit(5)->text(), QString::fromUtf16(r.result)) << what;
        ASSERT_EQ(errors.size(), r.rejected ? 1u : 0u) << what;
        if (r.rejected) {
            EXPECT_TRUE(
                errors[0].text.endsWith(QStringLiteral("is not a valid floating point value.")))
                << what << ": " << errors[0].text.toStdString();
        }
        errors.clear();
    }
}

// While the box holds the window, a text set through a field's accessible interface reaches no
// field, as a key pressed then reaches none: the field would show a number that nothing took in.
TEST_F(FieldAccessibility, WhileTheBoxIsShownATextChangeAskedForReachesNoField) {
    Show();
    Type(Edit(1), QStringLiteral("70"));
    Type(Edit(2), QStringLiteral("70"));
    errors.clear();
    onError = [this] {
        EditableText(Edit(2))->replaceText(0, 2, QStringLiteral("80"));
        EditableText(Edit(1))->insertText(0, QStringLiteral("1"));
        QCoreApplication::sendPostedEvents();  // as the box's own loop runs them
    };
    EditableText(Edit(1))->replaceText(0, 2, QStringLiteral("70x"));
    QCoreApplication::sendPostedEvents();
    onError = nullptr;
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("70x"));
    EXPECT_EQ(Edit(2)->text(), QStringLiteral("70"));
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 73.0"));
}

// A text longer than a field can hold is refused with a word, as a paste is, and the field keeps
// its text: cut to what fits, "0" x 40,000 followed by "61.5" would be another number, 0.
TEST_F(FieldAccessibility, ATextTooLongForTheFieldIsRefusedAndTheFieldKeepsItsText) {
    Show();
    Type(Edit(1), QStringLiteral("70"));
    errors.clear();
    const QString tooLong = QString(40'000, u'0') + QStringLiteral("61.5");
    EditableText(Edit(1))->replaceText(0, 2, tooLong);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Edit(1)->text(), QStringLiteral("70"));
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 70.0"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.startsWith(
        QString::fromStdString(TooLongForFieldMessage(static_cast<std::size_t>(tooLong.size())))))
        << errors[0].text.toStdString();
    // What fits is taken whole.
    const QString longest =
        QString(static_cast<qsizetype>(kLongestFieldText) - 4, u'0') + QStringLiteral("61.5");
    errors.clear();
    EditableText(Edit(1))->replaceText(0, 2, longest);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Edit(1)->text(), longest);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 61.5"));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace decybel
