#include "ui/error_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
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

// Up to this many characters a message sits in the box's own label, wrapped as the box sees fit.
// A longer one (a pasted page of digits, say) would be laid out in that label many times over
// while the box finds its size, each pass over the whole text, and it could not be read anyway.
constexpr qsizetype kLongestLabelText = 2000;

// Shows a long message in a read-only view of fixed size that wraps anywhere and scrolls, in the
// place of the box's label: the text is laid out at one width only, and all of it can be read
// and selected. The label keeps the text (it is the box's text), hidden, so that the box never
// lays it out.
void ShowInScrollingView(QMessageBox& box, QLabel* label, const QString& text) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = grid ? grid->indexOf(label) : -1;
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);

    // Wrapping anywhere, not at word boundaries: a run of digits has no boundary, and looking for
    // one again on every line would take time that grows with the square of its length. The
    // wrapping width is fixed and the scroll bar always there, so that the text is not laid out
    // afresh when the box settles its size.
    auto* view = new QTextEdit(&box);
    view->setObjectName(QStringLiteral("decybel_long_message"));
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);  // Enter and Esc still reach the box's button
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(view->font());
    int width = 60 * metrics.averageCharWidth();
    if (const QScreen* screen = box.screen()) width = qMin(width, screen->availableGeometry().width() / 3);
    view->setFixedSize(width, 12 * metrics.lineSpacing());
    view->setLineWrapMode(QTextEdit::FixedPixelWidth);
    view->setLineWrapColumnOrWidth(width - view->verticalScrollBar()->sizeHint().width() -
                                   2 * view->frameWidth() - 8);
    view->setPlainText(text);

    label->hide();
    grid->addWidget(view, row, column, rows, columns);
}

}  // namespace

QString IsolateQuotedText(const QString& message) {
    const qsizetype open = message.indexOf(u'\'');
    const qsizetype close = message.lastIndexOf(u'\'');
    if (open < 0 || close <= open) return message;
    const QStringView quoted = QStringView(message).mid(open + 1, close - open - 1);
    bool needed = false;
    int depth = 0, stray = 0;
    for (const QChar c : quoted) {
        switch (c.direction()) {
        case QChar::DirR: case QChar::DirAL: case QChar::DirAN:
        case QChar::DirLRE: case QChar::DirLRO: case QChar::DirRLE: case QChar::DirRLO:
        case QChar::DirPDF:
            needed = true;
            break;
        case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI:
            needed = true;
            ++depth;
            break;
        case QChar::DirPDI:
            needed = true;
            if (depth > 0) --depth; else ++stray;
            break;
        default:
            break;
        }
    }
    if (!needed) return message;
    constexpr QChar kFsi(0x2068), kPdi(0x2069);
    QString isolated = message.left(open + 1);
    isolated += QString(1 + stray, kFsi);
    isolated += quoted;
    isolated += QString(depth + 1, kPdi);
    isolated += QStringView(message).mid(close);
    return isolated;
}

void ShowErrorBox(QWidget* window, const QString& title, const QString& message) {
    const QString text = IsolateQuotedText(message);
    CancelMouseModes();
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
    const FieldState field = FieldState::Of(focusedBefore);

    QMessageBox box(window);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    QLabel* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const bool longText = label && qobject_cast<QGridLayout*>(box.layout()) &&
                          text.size() > kLongestLabelText;
    // A selectable label keeps a document of its text and lays it out on every change: the
    // hidden label needs none.
    if (longText) label->setTextInteractionFlags(Qt::NoTextInteraction);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    if (longText) ShowInScrollingView(box, label, text);
    box.exec();

    if (activeBefore) activeBefore->activateWindow();
    if (focusedBefore && focusedBefore->isVisible()) {
        focusedBefore->setFocus(Qt::ActiveWindowFocusReason);
    }
    field.Restore();
}

}  // namespace decybel
