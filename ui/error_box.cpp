#include "ui/error_box.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

#include "form/error_text.h"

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

// Up to this many characters a message sits in the label of a standard message box, wrapped as
// the box sees fit. A longer one (a pasted page of digits, say) would be laid out in that label
// many times over while the box finds its size, each pass over the whole text, and it could not
// be read anyway.
constexpr qsizetype kLongestLabelText = 2000;

constexpr char16_t kLeftToRightMark = u'\u200E';

// A long message gets a box of the same look built from public parts only: the style's error
// icon, a read-only view of fixed size that wraps anywhere and scrolls, and one OK button. The
// text is laid out at one width only, and all of it can be read and selected.
void ExecLongMessageBox(QWidget* window, const QString& title, const QString& text) {
    QDialog box(window);
    box.setWindowTitle(title);
    box.setModal(true);

    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                        .pixmap(iconSize, iconSize));

    // Wrapping anywhere, not at word boundaries: a run of digits has no boundary, and looking for
    // one again on every line would take time that grows with the square of its length. The size
    // is fixed and the scroll bar always there, so that the text is not laid out afresh when the
    // box settles its size.
    auto* view = new QTextEdit(&box);
    view->setObjectName(QStringLiteral("decybel_long_message"));
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);  // Enter and Esc still reach the box's button
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(view->font());
    int width = 60 * metrics.averageCharWidth();
    if (const QScreen* screen = box.screen()) {
        width = qMin(width, screen->availableGeometry().width() / 3);
    }
    view->setFixedSize(width, 12 * metrics.lineSpacing());
    view->setLineWrapMode(QTextEdit::FixedPixelWidth);
    view->setLineWrapColumnOrWidth(width - view->verticalScrollBar()->sizeHint().width() -
                                   2 * view->frameWidth() - 8);
    QTextOption leftToRight = view->document()->defaultTextOption();
    leftToRight.setTextDirection(Qt::LeftToRight);
    view->document()->setDefaultTextOption(leftToRight);
    view->setPlainText(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* grid = new QGridLayout(&box);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(view, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
}

void ExecMessageBox(QWidget* window, const QString& title, const QString& text) {
    QMessageBox box(window);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    // The label takes its direction from the first letter of its text, inside an isolate or
    // not: a left-to-right mark in front keeps a quoted Hebrew text from turning the message.
    box.setText(QChar(kLeftToRightMark) + text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* window, const QString& title, const QString& message) {
    const QString text = QString::fromStdString(IsolateQuotedText(message.toStdString()));
    CancelMouseModes();
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
    const FieldState field = FieldState::Of(focusedBefore);

    if (text.size() > kLongestLabelText) {
        ExecLongMessageBox(window, title, text);
    } else {
        ExecMessageBox(window, title, text);
    }

    if (activeBefore) activeBefore->activateWindow();
    if (focusedBefore && focusedBefore->isVisible()) {
        focusedBefore->setFocus(Qt::ActiveWindowFocusReason);
    }
    field.Restore();
}

}  // namespace decybel
