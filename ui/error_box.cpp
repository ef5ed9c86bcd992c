#include "ui/error_box.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QTimer>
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

// A box holds the window while it is shown, so it is never out of sight: it offers the window
// manager no minimize function, and should one minimize it all the same (openbox does, and with
// the window under it the box too), it is shown again at once.
class KeptInSight : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) return false;
        auto* box = static_cast<QWidget*>(watched);
        if (box->windowState() & Qt::WindowMinimized) {
            QTimer::singleShot(0, box, [box] {
                box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->show();
                box->raise();
                box->activateWindow();
            });
        }
        return false;
    }
};

void KeepInSight(QDialog& box) {
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    box.installEventFilter(new KeptInSight(&box));
}

constexpr char16_t kLeftToRightMark = u'\u200E';

// Whether the standard box shows `text` whole. Its label wraps at the places where a line may
// break only, up to a width that the box takes from the screen (at most 1,000 px less the icon):
// a run without such a place that is wider (a few hundred digits) is cut at the label's edge.
// Such a text goes to the long box, which wraps anywhere.
bool FitsTheStandardBox(const QString& text, const QFont& font, const QScreen* screen) {
    if (static_cast<std::size_t>(text.size()) > kLongestStandardBoxText) return false;
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int widest = qMax(200, qMin(screenWidth - 480, 1000) - 100);
    const QFontMetrics metrics(font);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end >= 0; end = breaks.toNextBoundary()) {
        if (metrics.horizontalAdvance(text.mid(start, end - start)) > widest) return false;
        start = end;
    }
    return true;
}

// A long message gets a box of the same look built from public parts only: the style's error
// icon, a read-only view of fixed size that wraps anywhere and scrolls, and one OK button. The
// text is laid out at one width only, and all of it can be read and selected.
void ExecLongMessageBox(QWidget* window, const QString& title, const QString& text) {
    QDialog box(window);
    KeepInSight(box);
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
    KeepInSight(box);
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

    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!FitsTheStandardBox(text, QApplication::font("QMessageBox"), screen)) {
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
