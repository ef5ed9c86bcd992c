#include "ui/field_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>

#include <utility>

namespace decybel {

namespace {

// A field as a screen reader reads it: an editable text, read through the text the field shows,
// with the caret and the selection of the field. Its text changes go to the window.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {
        // A field controls what reacts to its text: the relation a screen reader follows.
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text which) const override {
        QString shown = which == QAccessible::Value ? Field()->displayText() : QString();
        if (shown.isEmpty()) shown = QAccessibleWidget::text(which);
        if (shown.isEmpty() && which == QAccessible::Description) {
            shown = Field()->placeholderText();
        }
        return shown;
    }

    void setText(QAccessible::Text which, const QString& text) override {
        if (which != QAccessible::Value) {
            QAccessibleWidget::setText(which, text);
            return;
        }
        Post([text](const QString&) { return text; });
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = Field()->isReadOnly();
        state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface: the field's one selection, its caret and the text it shows.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *start = Field()->selectionStart();
        *end = *start + Field()->selectionLength();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (start > end) return {};
        return Field()->displayText().mid(start, end - start);
    }
    // An offset of -2 names the caret's.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
    }
    int characterCount() const override { return static_cast<int>(Field()->displayText().size()); }
    // Where the character at `offset` is, on the screen: measured along the text laid out on
    // one line in the field's font and direction, from the field's corner, as Qt's own line
    // edit tells it (neither counts the frame or a scrolled text).
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) return {};
        QTextLayout layout(Field()->displayText(), Field()->font());
        QTextOption option = layout.textOption();
        option.setTextDirection(Field()->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QFontMetrics metrics(Field()->font());
        QRect box(static_cast<int>(line.cursorToX(offset)), Field()->textMargins().top(),
                  metrics.horizontalAdvance(character), metrics.height());
        box.moveTo(Field()->mapToGlobal(box.topLeft()));
        return box;
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        Field()->setCursorPosition(end);
        Field()->setCursorPosition(start);
    }
    // A field has no text attributes.
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // QAccessibleEditableTextInterface: each change goes to the window after the request.
    void deleteText(int start, int end) override {
        Post(
            [start, end](const QString& text) { return QString(text).remove(start, end - start); });
    }
    void insertText(int offset, const QString& inserted) override {
        Post([offset, inserted](const QString& text) {
            return QString(text).insert(offset, inserted);
        });
    }
    void replaceText(int start, int end, const QString& replacement) override {
        Post([start, end, replacement](const QString& text) {
            return QString(text).replace(start, end - start, replacement);
        });
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    // Queued to the field, the change runs after the request has been answered, and not at all
    // should the field be gone by then. It is taken from the text the field has when it runs,
    // as the keystrokes of a quick typist are.
    void Post(AssistiveEdit edit) {
        QLineEdit* field = Field();
        QMetaObject::invokeMethod(
            field,
            [field, edit = std::move(edit)] {
                if (auto* taker = dynamic_cast<AssistiveEditTaker*>(field->window())) {
                    taker->TakeAssistiveEdit(field, edit);
                }
            },
            Qt::QueuedConnection);
    }
};

QAccessibleInterface* FieldInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* field = qobject_cast<QLineEdit*>(object);
    if (!field || !dynamic_cast<AssistiveEditTaker*>(field->window())) return nullptr;
    return new FieldAccessible(field);
}

}  // namespace

void ServeFieldsToAssistiveTechnologies() {
    static const bool installed = [] {
        QAccessible::installFactory(&FieldInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace decybel
