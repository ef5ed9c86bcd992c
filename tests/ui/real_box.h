// The Qt window's real error box, read as the user sees it: shown, looked at from inside its own
// loop and closed.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include "ui/error_box.h"

namespace decybel {

// Shows the real box with `message` and returns the text that its label or long view holds.
// `direction` gets the base direction that the box lays its text out in: the label and the view
// each lay it out as a text document, which takes it from the first strong character unless the
// document is given one.
inline QString ShownInTheRealBox(QWidget* window, const QString& message, QFont* font = nullptr,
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

// Whether `shown`, laid out on one line in `font` and `direction` as the box lays it out, runs
// left to right from its last "'" on, that quote right of the first.
inline bool ReadsLeftToRightAfterTheQuote(const QString& shown, const QFont& font,
                                          Qt::LayoutDirection direction) {
    const qsizetype open = shown.indexOf(u'\'');
    const qsizetype close = shown.lastIndexOf(u'\'');
    if (open < 0) return false;
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1'000'000);
    layout.endLayout();
    const auto x = [&](qsizetype i) { return line.cursorToX(static_cast<int>(i)); };
    bool leftToRight = x(open) <= x(close);
    for (qsizetype i = close; i < shown.size(); ++i) {
        if (x(i) >= x(i + 1)) leftToRight = false;
    }
    return leftToRight;
}

}  // namespace decybel
