#include "ui/error_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace decybel {

namespace {

// What the user had in the field that held the focus: restored when the box is gone, so that
// typing goes on exactly where it was.
struct FieldState {
    QPointer<QLineEdit> field;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    static FieldState Of(QWidget* focused) {
        FieldState state;
        state.field = qobject_cast<QLineEdit*>(focused);
        if (state.field) {
            state.cursor = state.field->cursorPosition();
            state.selectionStart = state.field->selectionStart();
            state.selectionLength = state.field->selectionLength();
        }
        return state;
    }

    void Restore() const {
        if (!field) return;
        if (selectionStart < 0 || selectionLength == 0) {
            field->setCursorPosition(cursor);
        } else if (cursor == selectionStart) {
            // Selected from right to left: the caret stays at the left end.
            field->setSelection(selectionStart + selectionLength, -selectionLength);
        } else {
            field->setSelection(selectionStart, selectionLength);
        }
    }
};

// A pending mouse press or menu drag ends before the box takes the input.
void CancelMouseModes() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        popup->close();
    }
}

}  // namespace

void ShowErrorBox(QWidget* window, const QString& title, const QString& text) {
    CancelMouseModes();
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
    const FieldState field = FieldState::Of(focusedBefore);

    QMessageBox box(window);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();

    if (activeBefore) activeBefore->activateWindow();
    if (focusedBefore && focusedBefore->isVisible()) {
        focusedBefore->setFocus(Qt::ActiveWindowFocusReason);
    }
    field.Restore();
}

}  // namespace decybel
